#pragma once
// A colour field: the hue runs from left to right; from the top down each hue goes from white through
// its full colour (half-way) to black. Pressing or dragging on the field picks the colour under the
// pointer, marks it and reports 27; letting go reports 2 with the colour picked last. SetSelectColor
// marks the nearest place of the field and keeps the colour exactly as given; it reports nothing.

#include "dui/Color.h"
#include "dui/MControl.h"

namespace DUI {

class MPalette : public MControl {
public:
    static constexpr const char* kClassName = "MPalette";
    MPalette(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    void SetSelectColor(ColorRef color);
    ColorRef GetSelectColor() const { return color_; }

    // The colour at a place of the field given as fractions of its width and height (0 to 1 each).
    static ColorRef ColorAt(double x, double y);
    // Picks the colour at that place as the user would: selects it and reports 27 (tests).
    void PickAt(double x, double y);
    // Lets go of the field as the user would: reports 2 with the selected colour (tests).
    void Release();

private:
    void Paint(QPainter& painter);
    void PickAtPoint(const QPointF& point);
    // The place of the field that shows the colour nearest to `color` (fractions).
    static QPointF PlaceOf(ColorRef color);

    ColorRef color_ = 0;
    QPointF mark_{0, 0.5};
    bool picking_ = false;
};

}  // namespace DUI

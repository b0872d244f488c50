#pragma once
// Common base of the clickable controls: a button widget with hover and pressed states that paints its
// skin frames or the theme's look, and reports a click as code 2.

#include <QRectF>

#include "dui/MControl.h"

class QPainter;

namespace DUI {

class MButtonBase : public MControl {
public:
    // Performs a click as the user would: what the control does on a click, then code 2.
    void Click();

protected:
    MButtonBase(int id, MContainer* parent);
    // Paints the button in the state given.
    virtual void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) = 0;
    // What a click does before it is reported (check buttons toggle, radios check).
    virtual void OnClicked() {}
    // The parameter reported with the click.
    virtual std::intptr_t ClickParam() const { return 0; }

    // The skin frame of the present state when the skin has the image; false otherwise.
    bool PaintSkinFrame(QPainter& painter, const QRectF& box, bool hover, bool pressed) const;
    // The theme's push-button face; `accent` for a primary or checked button.
    void PaintFace(QPainter& painter, const QRectF& box, bool hover, bool pressed, bool accent) const;
    void PaintTitle(QPainter& painter, const QRectF& box, const QColor& color) const;
};

}  // namespace DUI

#pragma once
// A colour swatch button (the presets of a colour chooser): a click reports 2. A checked swatch
// (SetCheck; one of its group at a time) wears a ring.

#include "dui/Color.h"
#include "dui/MButtonBase.h"

namespace DUI {

class CColorButton : public MButtonBase {
public:
    static constexpr const char* kClassName = "CColorButton";
    CColorButton(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    void SetColor(ColorRef color);
    ColorRef GetColor() const { return color_; }

protected:
    void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) override;

private:
    ColorRef color_ = 0;
};

}  // namespace DUI

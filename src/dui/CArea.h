#pragma once
// A filled rectangle: colour preview, separator line. Lets mouse presses through.

#include "dui/Color.h"
#include "dui/MControl.h"

namespace DUI {

class CArea : public MControl {
public:
    static constexpr const char* kClassName = "CArea";
    CArea(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    void SetColor(ColorRef color);
    // The fill colour; the first two numbers are kept for the callers' form and unused.
    void SetTransparent(int alpha, int mode, ColorRef color);
    ColorRef GetColor() const { return color_; }

private:
    ColorRef color_ = 0x2B231F;
};

}  // namespace DUI

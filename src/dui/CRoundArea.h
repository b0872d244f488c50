#pragma once
// A round marker (a dot in the accent colour, or the colour given). Lets mouse presses through.

#include "dui/Color.h"
#include "dui/MControl.h"

namespace DUI {

class CRoundArea : public MControl {
public:
    static constexpr const char* kClassName = "CRoundArea";
    CRoundArea(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    void SetColor(ColorRef color);
    ColorRef GetColor() const { return color_; }

private:
    bool hasColor_ = false;
    ColorRef color_ = 0;
};

}  // namespace DUI

#pragma once
// The slider of a lighting value (brightness, speed): a few positions, 0 to its range. It behaves as
// the DPI slider does: pressing or dragging reports 8 with each new position, letting go reports 2
// with the final one, the arrow and page keys move it and report 2. It shows no range texts unless
// given.

#include "dui/DPISlider.h"

namespace DUI {

class LightSlider : public DPISlider {
public:
    static constexpr const char* kClassName = "LightSlider";
    LightSlider(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }
};

}  // namespace DUI

/*
 * A DPI slider whose range starts at 4, giving positions 0 to 4.
 */
#include "dui/LightSlider.h"

namespace DUI {

LightSlider::LightSlider(int id, MContainer* parent) : DPISlider(id, parent) {
    SetRange(4);
}

}  // namespace DUI

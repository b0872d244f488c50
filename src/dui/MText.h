#pragma once
// A text: aligned, wrapped when it does not fit on one line, in the control's font and colour. Lets
// mouse presses through to its window.

#include "dui/MControl.h"

namespace DUI {

class MText : public MControl {
public:
    static constexpr const char* kClassName = "MText";
    MText(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

private:
    void Paint(QPainter& painter);
};

}  // namespace DUI

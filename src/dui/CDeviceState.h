#pragma once
// The connection title of the window: a rounded label with a status dot and the title text (no
// device, mouse by cable, mouse through the receiver). Lets mouse presses through.

#include "dui/MControl.h"

namespace DUI {

class CDeviceState : public MControl {
public:
    static constexpr const char* kClassName = "CDeviceState";
    CDeviceState(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // The dot is green while online, grey otherwise.
    void SetOnline(bool online);
    bool IsOnline() const { return online_; }

private:
    void Paint(QPainter& painter);

    bool online_ = false;
};

}  // namespace DUI

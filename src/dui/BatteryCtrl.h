#pragma once
// The battery of the current mouse: a battery outline filled to the level, with the level in percent,
// a bolt and a rising fill while charging. SetBatteryInfo(first, second) takes the two battery bytes in
// the order the device procedures hand them: `second` is the level in percent (0–100, higher values
// read as 100), `first` is the charge state (exactly 1: charging). A mouse that reports neither (both
// 0) has no battery reading: it runs on its cable and is shown full, as before its bytes were read.
// Nothing is drawn before the first SetBatteryInfo. The charging animation runs on the dialog's
// control timer (AddMTimer).

#include "dui/MControl.h"
#include "dui/SkinImage.h"

namespace DUI {

class BatteryCtrl : public MControl {
public:
    static constexpr const char* kClassName = "BatteryCtrl";
    BatteryCtrl(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    void SetBatteryInfo(int first, int second);
    bool HasInfo() const { return hasInfo_; }
    int GetLevel() const { return level_; }
    bool IsCharging() const { return charging_; }
    // Skin images: the outline (the control's own image), the charge bolt and the level fill.
    void SetIcons(const std::string& chargeIcon, const std::string& valueIcon);

protected:
    bool OnMTimer() override;

private:
    void Paint(QPainter& painter);

    bool hasInfo_ = false;
    int level_ = 0;
    bool charging_ = false;
    int animationStep_ = 0;
    SkinImage chargeIcon_;
    SkinImage valueIcon_;
};

// Draws a battery symbol with `level` percent filled into `box` (shared by BatteryCtrl and the device
// list).
void DrawBattery(QPainter& painter, const QRectF& box, int level, bool charging, double chargeFill);

}  // namespace DUI

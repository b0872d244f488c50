#pragma once
// Page 55, device settings: the firmware lines of the mouse and of its receiver with their update
// checks, the factory reset (handled by the window) and the button that opens the desktop's own mouse
// settings. The lines are filled from the connection on ShowVersions and from the firmware check.

#include <string>

#include "ui/MainPage.h"
#include "ui/MainPages.h"

namespace DUI {
class MControl;
}

namespace vellomir {

enum DeviceSettingsControl : int {
    kIdDeviceBackground = 192,
    kIdDeviceTitle = 194,
    kIdMouseFirmwareLine = 243,
    kIdReceiverFirmwareLine = 244,
    kIdFactoryResetLine = 245,
    kIdMouseFirmwareStatus = 246,
    kIdReceiverFirmwareStatus = 247,
    kIdMouseFirmwareCheck = 248,
    kIdReceiverFirmwareCheck = 249,
    // kIdDeviceSettingsReset (250) is the window's.
    kIdDeviceMouseSettings = 251,
};

// "<label>: V<x>.<yy>" for a firmware version as the connection reports it ("105" -> "V1.05"); the
// label alone when there is no version.
std::string FirmwareLine(const std::string& label, const std::string& version);

class DeviceSettingsPage : public MainPage {
public:
    explicit DeviceSettingsPage(PageContext& context) : context_(context) {}

    int PageId() const override;
    void Build(DUI::MTabLayout& page) override;
    void Layout(const DUI::Rect& client, double scale) override;
    bool OnMessage(int id, int code, std::intptr_t param) override;

    void ShowVersions() override;
    void ShowReceiverVersion(const std::string& version) override;
    void ShowFirmwareVersion(const VersionLabel& label) override;

private:
    void ShowLines();
    void OnMouseFirmwareCheck();

    PageContext& context_;
    DUI::MTabLayout* page_ = nullptr;
    // What the lines show; kept so a language change re-texts them.
    bool throughReceiver_ = false;
    std::string mouseVersion_;
    std::string receiverVersion_;
    VersionLabel firmwareStatus_;  // the firmware check's last word; text 0 before
    bool versionsKnown_ = false;
};

}  // namespace vellomir

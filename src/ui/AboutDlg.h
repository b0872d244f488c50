#pragma once
// The about box: the logo, the firmware version of a cabled mouse, the program's version and the
// web site line, closed by its close button. Modal, 500 x 300, centred over the main window.

#include <cstdint>
#include <optional>
#include <string>

#include "dui/MDialog.h"

namespace vellomir {

// "<label>: v<first>.<last two>" of the release number written in lower-case hex ("%x"): 0x105 gives
// "v1.05", 0x1234 "v1.34", 0x5 "v5.5"; no number counts as 0 ("v0.0").
std::string AboutFirmwareLine(const std::string& label, std::optional<std::uint32_t> release);

class AboutDlg : public DUI::MDialog {
public:
    static constexpr const char* kWindowText = "About Window";
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 300;
    enum Control : int { kClose = 30, kLogo = 32, kProgramLine = 33, kFirmwareLine = 34, kWebsiteLine = 35 };

    explicit AboutDlg(std::string programVersion) : programVersion_(std::move(programVersion)) {}

protected:
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;
    std::intptr_t OnMessage(int id, int code, std::intptr_t param) override;

private:
    std::string programVersion_;
};

// Opens the about box over `owner` and waits until it is closed. UI thread only.
void ShowAboutDlg(DUI::MWindow* owner, const std::string& programVersion);

}  // namespace vellomir

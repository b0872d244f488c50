/*
 * Builds the about box: a close button, a centred logo and three grey, centred text lines for the
 * cabled mouse's firmware, the program version and the web site, all placed once in InitUI.
 * AboutFirmwareLine formats the firmware number. ShowAboutDlg creates the dialog on its own stack
 * frame and blocks in ShowModal until the close button calls DoOK.
 */
#include "ui/AboutDlg.h"

#include "common/Text.h"
#include "device/DeviceManager.h"
#include "device/DeviceRecord.h"
#include "dui/Align.h"
#include "dui/CImageButton.h"
#include "dui/MPicture.h"
#include "dui/MText.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

constexpr std::uint32_t kGrey = 0xFF969696;
constexpr int kFontSize = 16;

}  // namespace

std::string AboutFirmwareLine(const std::string& label, std::optional<std::uint32_t> release) {
    // The version is the first hex digit plus the last two, so a two-digit number repeats a digit:
    // 0x21 gives "21", hence "v2.21".
    const std::string hex = StrFormat("%x", release.value_or(0));
    const std::string last = hex.size() < 2 ? hex : hex.substr(hex.size() - 2);
    return StrFormat("%s: v%s.%s", label.c_str(), hex.substr(0, 1).c_str(), last.c_str());
}

void AboutDlg::InitUI() {
    const DUI::Rect client = GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    if (auto* close = CreateControl<DUI::CImageButton>(kClose, {w - 40, 15, w - 21, 34})) {
        close->SetImage("sysbtn_close.png", 4);
        close->SetTooltip(GetText(kTextCloseTip));
    }
    // Centred and 260 wide: in the 500-wide box it spans x 120 to 380.
    if (auto* logo = CreateControl<DUI::MPicture>(kLogo, {(w - 260) / 2, 80, (w - 260) / 2 + 260, 120}))
        logo->SetImage("logo.png", 1);
    // The firmware of a mouse on its own cable; the line does not follow a mouse plugged in later.
    const std::string firmware = AboutFirmwareLine(
        GetText(kTextAboutFirmware), DeviceManager::Instance().GetReleaseNumber(kConnectionCable));
    // With no version string the program line is still created, only empty.
    const std::string program =
        programVersion_.empty()
            ? std::string()
            : StrFormat("%s: v%s", GetText(kTextVersionPrefix).c_str(), programVersion_.c_str());
    const struct {
        int id;
        DUI::Rect rect;
        std::string text;
    } lines[] = {
        {kFirmwareLine, {w / 2 - 150, 150, w / 2 + 150, 185}, firmware},
        {kProgramLine, {w / 2 - 150, 185, w / 2 + 150, 220}, program},
        {kWebsiteLine, {10, h - 40, w - 10, h - 5}, GetText(kTextWebsiteLink)},
    };
    for (const auto& line : lines) {
        if (auto* text = CreateControl<DUI::MText>(line.id, line.rect, line.text)) {
            text->SetFont(kFontSize);
            text->SetTextColor(kGrey);
            text->SetAlignment(DUI::Align::kCenter);
        }
    }
}

// The controls keep the places they were created at.
void AboutDlg::UISize(const DUI::Rect&) {}

// Every click counts as handled (1), though only the close button acts on it; other notifications
// return 0.
std::intptr_t AboutDlg::OnMessage(int id, int code, std::intptr_t) {
    if (code != DUI::kNotifyClick) return 0;
    if (id == kClose) DoOK();
    return 1;
}

void ShowAboutDlg(DUI::MWindow* owner, const std::string& programVersion) {
    AboutDlg about(programVersion);
    about.SetBackColor(0xFF1A1A1A, kGrey);
    const std::uint32_t style =
        DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    // If the window cannot be created, the box is not shown and the call returns at once.
    if (!about.DUI::MWindow::Create(owner, AboutDlg::kWindowText, style, 0,
                                    {0, 0, AboutDlg::kWidth, AboutDlg::kHeight}))
        return;
    about.CenterWindow();
    // Blocks until DoOK ends the dialog; `about` lives on this stack frame until then.
    about.ShowModal();
}

}  // namespace vellomir

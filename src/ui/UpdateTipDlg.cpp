#include "ui/UpdateTipDlg.h"

#include <algorithm>

#include "common/Text.h"
#include "dui/MProgress.h"
#include "dui/MText.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

constexpr int kRange = 100;
constexpr int kHeadingFontSize = 16;
constexpr int kStatusFontSize = 14;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

bool UpdateTipDlg::CreateOver(DUI::MWindow* owner) {
    LoadBKImage("img_upgrade_bkg.png");
    const std::uint32_t style =
        DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    if (!DUI::MWindow::Create(owner, kWindowText, style, DUI::ExStyle::kToolWindow, {0, 0, kWidth, kHeight}))
        return false;
    CenterWindow();
    return true;
}

void UpdateTipDlg::InitUI() {
    SetLayeredWindow(true);
    const int right = GetClientRect().Width() - 20;
    if (auto* heading =
            CreateControl<DUI::MText>(kHeading, {20, 10, right, 56}, GetText(kTextFirmwareUpdateHeading))) {
        heading->SetFont(kHeadingFontSize, true);
        heading->SetTextColor(kWhite);
    }
    if (auto* status = CreateControl<DUI::MText>(kStatus, {20, 58, right, 80})) {
        status->SetFont(kStatusFontSize);
        status->SetTextColor(kWhite);
    }
    if (auto* progress = CreateControl<DUI::MProgress>(kProgress, {20, 86, right, 110}))
        progress->SetRange(kRange);
}

bool UpdateTipDlg::OnInitDialog() {
    const bool done = DUI::MDialog::OnInitDialog();
    ShowWindow(true);
    return done;
}

// The controls keep the places they were created at.
void UpdateTipDlg::UISize(const DUI::Rect&) {}

void UpdateTipDlg::SetStatus(int percent, const std::string& text) {
    percent = std::clamp(percent, 0, kRange);
    status_ = StrFormat("%s: %d%%", text.c_str(), percent);
    if (DUI::MControl* line = GetControl(kStatus)) line->SetTitle(status_);
    if (auto* progress = dynamic_cast<DUI::MProgress*>(GetControl(kProgress))) progress->SetPos(percent);
}

int UpdateTipDlg::Progress() const {
    const auto* progress = dynamic_cast<const DUI::MProgress*>(GetControl(kProgress));
    return progress != nullptr ? progress->GetPos() : 0;
}

}  // namespace vellomir

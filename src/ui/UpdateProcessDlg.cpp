#include "ui/UpdateProcessDlg.h"

#include <algorithm>

#include "common/Text.h"
#include "dui/Align.h"
#include "dui/CImageButton.h"
#include "dui/MProgress.h"
#include "dui/MText.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

constexpr int kRange = 100;
constexpr int kFontSize = 14;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

bool UpdateProcessDlg::CreateOver(DUI::MWindow* owner) {
    LoadBKImage("img_area_content.png");
    const std::uint32_t style =
        DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    if (!DUI::MWindow::Create(owner, kWindowText, style, DUI::ExStyle::kToolWindow, {0, 0, kWidth, kHeight}))
        return false;
    CenterWindow();
    return true;
}

void UpdateProcessDlg::InitUI() {
    SetLayeredWindow(true);
    const int right = GetClientRect().Width() - 20;
    if (auto* text = CreateControl<DUI::MText>(kProgressText, {10, 30, right, 50})) {
        text->SetFont(kFontSize);
        text->SetTextColor(kWhite);
    }
    if (auto* progress = CreateControl<DUI::MProgress>(kProgress, {10, 60, right, 80}))
        progress->SetRange(kRange);
    if (auto* cancel = CreateControl<DUI::CImageButton>(kCancel, {right - 2, 6, right + 17, 25})) {
        cancel->SetImage("sysbtn_close.png", 4);
        cancel->SetTooltip(GetText(kTextQuestionCancel));
    }
}

bool UpdateProcessDlg::OnInitDialog() {
    const bool done = DUI::MDialog::OnInitDialog();
    ShowWindow(true);
    return done;
}

// The controls keep the places they were created at.
void UpdateProcessDlg::UISize(const DUI::Rect&) {}

void UpdateProcessDlg::SetDownloadProgress(int percent) {
    percent = std::clamp(percent, 0, kRange);
    if (auto* progress = dynamic_cast<DUI::MProgress*>(GetControl(kProgress))) progress->SetPos(percent);
    if (DUI::MControl* text = GetControl(kProgressText))
        text->SetTitle(StrFormat("下载文件中: %d%%", percent));
}

int UpdateProcessDlg::Progress() const {
    const auto* progress = dynamic_cast<const DUI::MProgress*>(GetControl(kProgress));
    return progress != nullptr ? progress->GetPos() : 0;
}

std::intptr_t UpdateProcessDlg::OnMessage(int id, int code, std::intptr_t) {
    if (id != kCancel || code != DUI::kNotifyClick) return 0;
    if (cancel_) cancel_();
    DoCancel();
    return 1;
}

}  // namespace vellomir

/*
 * Lays out the download box and answers its cancel button: a text line and a progress bar span the
 * same width, and a close button sits just past their right edge. SetDownloadProgress moves the
 * bar and rewrites the line from the clamped percentage.
 */
#include "ui/UpdateProcessDlg.h"

#include "common/Text.h"
#include "dui/CImageButton.h"
#include "dui/MText.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

constexpr int kFontSize = 14;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

void UpdateProcessDlg::InitUI() {
    const int right = BeginControls();
    if (auto* text = CreateControl<DUI::MText>(kProgressText, {10, 30, right, 50})) {
        text->SetFont(kFontSize);
        text->SetTextColor(kWhite);
    }
    AddProgress({10, 60, right, 80});
    // The button runs from two pixels left of the controls' right edge to 17 pixels past it, so it
    // sits in the top-right corner.
    if (auto* cancel = CreateControl<DUI::CImageButton>(kCancel, {right - 2, 6, right + 17, 25})) {
        cancel->SetImage("sysbtn_close.png", 4);
        cancel->SetTooltip(GetText(kTextQuestionCancel));
    }
}

void UpdateProcessDlg::SetDownloadProgress(int percent) {
    // The clamped value is used, so 120 reads as 100% in the line as well as on the bar.
    percent = SetProgress(percent);
    if (DUI::MControl* text = GetControl(kProgressText))
        text->SetTitle(StrFormat("下载文件中: %d%%", percent));
}

std::intptr_t UpdateProcessDlg::OnMessage(int id, int code, std::intptr_t) {
    // Only a click on the cancel button is handled (returns 1); every other message returns 0.
    if (id != kCancel || code != DUI::kNotifyClick) return 0;
    // The caller's cancel runs before DoCancel ends the modal loop, so the download is told to
    // stop before the dialog goes away.
    if (cancel_) cancel_();
    DoCancel();
    return 1;
}

}  // namespace vellomir

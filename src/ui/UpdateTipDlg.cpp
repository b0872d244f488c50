/*
 * Lays out the firmware box as a heading, a status line and a progress bar, stacked at the same
 * left margin. SetStatus keeps the composed line so that Status() answers even when the status
 * control is missing.
 */
#include "ui/UpdateTipDlg.h"

#include "common/Text.h"
#include "dui/MText.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

constexpr int kHeadingFontSize = 16;
constexpr int kStatusFontSize = 14;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

void UpdateTipDlg::InitUI() {
    const int right = BeginControls();
    // The heading takes its text at creation; the status line starts empty until the first
    // SetStatus.
    if (auto* heading =
            CreateControl<DUI::MText>(kHeading, {20, 10, right, 56}, GetText(kTextFirmwareUpdateHeading))) {
        heading->SetFont(kHeadingFontSize, true);
        heading->SetTextColor(kWhite);
    }
    if (auto* status = CreateControl<DUI::MText>(kStatus, {20, 58, right, 80})) {
        status->SetFont(kStatusFontSize);
        status->SetTextColor(kWhite);
    }
    AddProgress({20, 86, right, 110});
}

void UpdateTipDlg::SetStatus(int percent, const std::string& text) {
    percent = SetProgress(percent);
    // For example, percent 150 with the step "Writing" gives "Writing: 100%".
    status_ = StrFormat("%s: %d%%", text.c_str(), percent);
    if (DUI::MControl* line = GetControl(kStatus)) line->SetTitle(status_);
}

}  // namespace vellomir

/*
 * Implements the save tip. ShowSaveTip creates the one tip on first use and calls Restart, which
 * creates the window once, refreshes the text, restarts the bar from 0 and rearms the hide timer.
 * OnInitDialog shows the window and starts the hide timer and the control timer. When the hide
 * timer fires, OnTimer stops the bar and hides the window, which stays for the next Restart.
 */
#include "ui/SaveWaitDlg.h"

#include "dui/Align.h"
#include "dui/MPicture.h"
#include "dui/MProgress2.h"
#include "dui/MText.h"
#include "dui/Manager.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

enum Control : int { kLogo = 31, kSavingText = 32, kProgress = 33 };

constexpr int kTextSize = 20;
constexpr int kProgressRange = 100;
// Period asked of the control timer while the bar runs.
constexpr int kAnimationPeriod = 2;

}  // namespace

SaveWaitDlg::SaveWaitDlg(DUI::MWindow* owner) : owner_(owner) {}

SaveWaitDlg::~SaveWaitDlg() = default;

void SaveWaitDlg::InitUI() {
    const DUI::Rect client = GetClientRect();
    const int w = client.Width();
    // The logo is created with an empty rectangle and then sized to its image, so it shows at its
    // own size with its corner at 10,10.
    if (auto* logo = CreateControl<DUI::MPicture>(kLogo, {10, 10, 10, 10})) {
        logo->SetImage("logo.png", 1);
        const QSize size = logo->ImageSize();
        logo->SetRect({10, 10, 10 + size.width(), 10 + size.height()});
    }
    if (auto* text = CreateControl<DUI::MText>(kSavingText, {10, 100, w - 10, 130}, GetText(kTextSaving))) {
        text->SetFont(kTextSize);
        text->SetTextColor(DUI::Manager::SelectColor().rgba());
        text->SetAlignment(DUI::Align::kCenter);
    }
    // The bar gets a range of 100 and joins the control timer that OnInitDialog starts.
    if (auto* progress = CreateControl<DUI::MProgress2>(kProgress, {10, 130, w - 20, 150})) {
        progress->SetRange(kProgressRange);
        progress->AddMTimer();
    }
}

bool SaveWaitDlg::OnInitDialog() {
    const bool done = DUI::MDialog::OnInitDialog();
    ShowWindow(true);
    SetTimer(kHideTimer, kShowMilliseconds);
    SetMTimer(kAnimationPeriod);
    return done;
}

// The controls keep the places they were created at.
void SaveWaitDlg::UISize(const DUI::Rect&) {}

void SaveWaitDlg::Restart() {
    // The window is created only once; later calls reuse it, whether it is hidden or showing.
    if (!IsWindow()) {
        const std::uint32_t style =
            DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
        if (!DUI::MWindow::Create(owner_, kWindowText, style, DUI::ExStyle::kToolWindow,
                                  {0, 0, kWidth, kHeight}))
            return;
        CenterWindow();
    }
    // The text is looked up at every tip, so a language switch in between shows.
    if (DUI::MControl* text = GetControl(kSavingText)) text->SetTitle(GetText(kTextSaving));
    if (auto* progress = dynamic_cast<DUI::MProgress2*>(GetControl(kProgress))) {
        progress->SetRun(1, -1);
        progress->SetPos(0);
    }
    // Killing the timer first drops any count still running, so a tip restarted within two seconds
    // stays for two full seconds from this call.
    KillTimer(kHideTimer);
    SetTimer(kHideTimer, kShowMilliseconds);
    ShowWindow(true);
}

bool SaveWaitDlg::IsRunning() const {
    const auto* progress = dynamic_cast<const DUI::MProgress2*>(GetControl(kProgress));
    return progress != nullptr && progress->IsRunning();
}

void SaveWaitDlg::OnTimer(int id) {
    // Any timer id other than the hide timer goes to the base dialog.
    if (id != kHideTimer) {
        DUI::MDialog::OnTimer(id);
        return;
    }
    KillTimer(kHideTimer);
    // A hidden tip keeps no animation running: the program stays quiet between tips.
    if (auto* progress = dynamic_cast<DUI::MProgress2*>(GetControl(kProgress))) progress->SetRun(0, 0);
    // The window is hidden, not destroyed, so the next Restart reuses it.
    ShowWindow(false);
}

void ShowSaveTip(DUI::MWindow* owner, std::unique_ptr<SaveWaitDlg>& tip, bool showSaveTips) {
    if (!showSaveTips) return;
    // When tips are off nothing is created; otherwise the tip is made once and then reused through
    // the caller's pointer.
    if (!tip) tip = std::make_unique<SaveWaitDlg>(owner);
    tip->Restart();
}

}  // namespace vellomir

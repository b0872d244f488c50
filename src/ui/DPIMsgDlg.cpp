/*
 * Shows the DPI tip: a topmost tool window, hidden at first, pinned to the corner of the primary
 * screen's work area, whose value text and progress bar are refreshed by ShowDpiValue. Each show
 * moves the window back to that corner and restarts one timer. The timer's tick or the close
 * button hides the window again without destroying it, so the same controls serve the next value.
 */
#include "ui/DPIMsgDlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <string>

#include "dui/Align.h"
#include "dui/CImageButton.h"
#include "dui/MProgress.h"
#include "dui/MText.h"
#include "dui/Manager.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

enum Control : int { kCloseButton = 30, kValueText = 31, kUnitText = 32, kBar = 33 };

constexpr int kValueSize = 36;
constexpr int kUnitSize = 20;
constexpr std::uint32_t kUnitColor = 0xFFC8C8C8;
// The tip's distance from the work area's right and bottom edges.
constexpr int kCornerGap = 2;

}  // namespace

DPIMsgDlg::DPIMsgDlg(DUI::MWindow* owner) : owner_(owner) {}

DPIMsgDlg::~DPIMsgDlg() = default;

// Repeated calls keep the existing window. Without kVisible in the style the window starts hidden.
bool DPIMsgDlg::CreateHidden() {
    if (IsWindow()) return true;
    const std::uint32_t style = DUI::Style::kPopup | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    return DUI::MWindow::Create(owner_, kWindowText, style,
                                DUI::ExStyle::kToolWindow | DUI::ExStyle::kTopmost, CornerRect());
}

void DPIMsgDlg::InitUI() {
    const DUI::Rect client = GetClientRect();
    const int w = client.Width();
    if (auto* close = CreateControl<DUI::CImageButton>(kCloseButton, {w - 36, 10, w - 6, 40})) {
        close->SetImage("sysbtn_close.png", 4);
        close->SetTooltip(GetText(kTextCloseTip));
    }
    // Built from value_, which is 1600 until a value arrives; ShowDpiValue sets the texts
    // afterwards.
    if (auto* value = CreateControl<DUI::MText>(kValueText, {10, 30, 170, 80}, std::to_string(value_))) {
        value->SetFont(kValueSize);
        value->SetTextColor(DUI::Manager::SelectColor().rgba());
        // Value and label share their bottom edge, so they stand on one line.
        value->SetVAlignment(DUI::Align::kBottom);
    }
    if (auto* unit = CreateControl<DUI::MText>(kUnitText, {170, 50, 310, 80}, "DPI")) {
        unit->SetFont(kUnitSize);
        unit->SetTextColor(kUnitColor);
        unit->SetVAlignment(DUI::Align::kBottom);
    }
    if (auto* bar = CreateControl<DUI::MProgress>(kBar, {10, 80, w - 20, 100})) {
        bar->SetRange(kBarRange);
        bar->SetPos(value_);
    }
}

// The corner position is applied again after the base initialisation has run.
bool DPIMsgDlg::OnInitDialog() {
    const bool done = DUI::MDialog::OnInitDialog();
    SetTopmost(true);
    MoveWindow(CornerRect());
    return done;
}

// The controls keep the places they were created at.
void DPIMsgDlg::UISize(const DUI::Rect&) {}

// Example: a work area at 0,0 of 1920 x 1040 gives right 1920 and bottom 1040, so {1618, 908,
// 1918, 1038}. Without a primary screen the tip sits at the top-left.
DUI::Rect DPIMsgDlg::CornerRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {0, 0, kWidth, kHeight};
    const QRect area = screen->availableGeometry();
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    return {right - kWidth - kCornerGap, bottom - kHeight - kCornerGap, right - kCornerGap,
            bottom - kCornerGap};
}

void DPIMsgDlg::ShowDpiValue(int dpi) {
    // If creation fails the value is dropped and value_ stays unchanged.
    if (!CreateHidden()) return;
    value_ = dpi;
    if (DUI::MControl* value = GetControl(kValueText)) value->SetTitle(std::to_string(dpi));
    if (auto* bar = dynamic_cast<DUI::MProgress*>(GetControl(kBar))) bar->SetPos(dpi);
    // The tooltip is read again so a language change since the last tip shows.
    if (DUI::MControl* close = GetControl(kCloseButton)) close->SetTooltip(GetText(kTextCloseTip));
    // The work area may have changed since the last tip (a panel moved).
    MoveWindow(CornerRect());
    ShowWindow(true);
    SetTimer(kHideTimer, kShowMilliseconds);
}

// Hides early and stops the timer so a later tick has nothing to do; the window stays for reuse.
std::intptr_t DPIMsgDlg::OnMessage(int id, int code, std::intptr_t) {
    if (id == kCloseButton && code == DUI::kNotifyClick) {
        KillTimer(kHideTimer);
        ShowWindow(false);
    }
    return 0;
}

void DPIMsgDlg::OnTimer(int id) {
    // Timers other than the hide timer go to the base dialog.
    if (id != kHideTimer) {
        DUI::MDialog::OnTimer(id);
        return;
    }
    KillTimer(kHideTimer);
    ShowWindow(false);
}

}  // namespace vellomir

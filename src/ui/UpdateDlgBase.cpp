/*
 * Builds the shared update dialog window and its progress bar. CreateOver loads the backdrop and
 * makes a centred popup tool window. The subclasses' InitUI calls BeginControls first to get the
 * right edge, creates its own controls and calls AddProgress. Later calls move the bar through
 * SetProgress, found again by its control id each time.
 */
#include "ui/UpdateDlgBase.h"

#include <algorithm>

#include "dui/MProgress.h"

namespace vellomir {

namespace {

constexpr int kRange = 100;

}  // namespace

bool UpdateDlgBase::CreateOver(DUI::MWindow* owner) {
    // The backdrop is loaded before the window exists, so it is in place when the window first
    // paints.
    LoadBKImage(frame_.backdrop);
    const std::uint32_t style =
        DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    // On failure the window is neither centred nor shown, and the caller skips ShowModal.
    if (!DUI::MWindow::Create(owner, frame_.windowText, style, DUI::ExStyle::kToolWindow,
                              {0, 0, frame_.width, frame_.height}))
        return false;
    CenterWindow();
    return true;
}

int UpdateDlgBase::Progress() const {
    // The cast yields null when the control is missing or is not a progress bar, and both cases
    // read as 0.
    const auto* progress = dynamic_cast<const DUI::MProgress*>(GetControl(kProgress));
    return progress != nullptr ? progress->GetPos() : 0;
}

bool UpdateDlgBase::OnInitDialog() {
    // The base initialises first and the window is shown afterwards; the base's result is passed
    // on unchanged.
    const bool done = DUI::MDialog::OnInitDialog();
    ShowWindow(true);
    return done;
}

// The controls keep the places they were created at.
void UpdateDlgBase::UISize(const DUI::Rect&) {}

int UpdateDlgBase::BeginControls() {
    SetLayeredWindow(true);
    // For example, a client area 360 wide gives a right edge of 340.
    return GetClientRect().Width() - 20;
}

void UpdateDlgBase::AddProgress(const DUI::Rect& rect) {
    if (auto* progress = CreateControl<DUI::MProgress>(kProgress, rect)) progress->SetRange(kRange);
}

int UpdateDlgBase::SetProgress(int percent) {
    // For example, 130 becomes 100 and -5 becomes 0. The clamped value is returned so that the
    // caller's text shows what the bar shows.
    percent = std::clamp(percent, 0, kRange);
    if (auto* progress = dynamic_cast<DUI::MProgress*>(GetControl(kProgress))) progress->SetPos(percent);
    return percent;
}

}  // namespace vellomir

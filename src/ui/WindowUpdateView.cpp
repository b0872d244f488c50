/*
 * Carries the update calls out on the main window. Version labels and update buttons go to every
 * page through ForEachPage. The offer is handed to OnUpdateAvailable along with the session's
 * update state and a job queue. The two progress dialogs live on the stack of the Open calls for
 * as long as ShowModal runs. download_ and firmware_ point at them only for that time, so progress
 * calls made when no dialog is showing do nothing.
 */
#include "ui/WindowUpdateView.h"

#include "ui/CUIMessageBox.h"
#include "ui/DeviceMainDlg.h"
#include "ui/MainSession.h"
#include "ui/UpdateProcessDlg.h"
#include "ui/UpdateTipDlg.h"
#include "update/UpdatePrompt.h"

namespace vellomir {

WindowUpdateView::WindowUpdateView(DeviceMainDlg& window) : window_(window) {}

WindowUpdateView::~WindowUpdateView() = default;

void WindowUpdateView::ShowSoftwareVersion(const VersionLabel& label) {
    window_.ForEachPage([&](MainPage& page) { page.ShowSoftwareVersion(label); });
}

void WindowUpdateView::EnableSoftwareUpdate(bool enabled) {
    window_.ForEachPage([&](MainPage& page) { page.EnableSoftwareUpdate(enabled); });
}

void WindowUpdateView::ShowFirmwareVersion(const VersionLabel& label) {
    window_.ForEachPage([&](MainPage& page) { page.ShowFirmwareVersion(label); });
}

void WindowUpdateView::EnableFirmwareUpdate(bool enabled) {
    window_.ForEachPage([&](MainPage& page) { page.EnableFirmwareUpdate(enabled); });
}

void WindowUpdateView::UpdateAvailable(int kind) {
    MainSession& session = window_.session();
    // Each lookup goes through the window's texts, so it uses the language in force when the text
    // is asked for.
    const TextLookup text = [this](int id) { return window_.texts().Text(id); };
    // The prompt asks through the bridge, which passes the question straight back here.
    OnUpdateAvailable(kind, session.updates().state().Snapshot(), session.bridge(), text,
                      [&session](JobCode job) { session.QueueJob(job); });
}

void WindowUpdateView::SetDownloadProgress(int percent) {
    if (download_ != nullptr) download_->SetDownloadProgress(percent);
}

void WindowUpdateView::SetStatus(int percent, const std::string& text) {
    if (firmware_ != nullptr) firmware_->SetStatus(percent, text);
}

int WindowUpdateView::AskQuestion(const std::string& title, const std::string& body, int style) {
    // The offer's title is a composed text, so the box is made here with both texts as they are.
    CUIMessageBox box(title, body, style);
    const std::uint32_t windowStyle =
        DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    if (!box.Create(&window_, CUIMessageBox::kWindowText, windowStyle, DUI::ExStyle::kToolWindow,
                    {0, 0, CUIMessageBox::kWidth, CUIMessageBox::kHeight})) {
        // A box that cannot be made counts as a refusal, and so does any close other than OK.
        return kMessageBoxRefused;
    }
    box.CenterWindow();
    return box.ShowModal() == DUI::kModalOK ? kMessageBoxAccepted : kMessageBoxRefused;
}

void WindowUpdateView::OpenDownloadDialog() {
    if (download_ != nullptr) return;  // one download at a time
    MainSession& session = window_.session();
    // The cancel callback stops the session's update job; the dialog's own close button triggers
    // it.
    UpdateProcessDlg dialog([&session] { session.updates().Cancel(); });
    if (!dialog.CreateOver(&window_)) return;
    // download_ is set only after creation succeeds and is cleared as soon as ShowModal returns,
    // so it never points at a dialog that has gone.
    download_ = &dialog;
    dialog.ShowModal();
    download_ = nullptr;
}

void WindowUpdateView::OpenFirmwareDialog() {
    // A previous box still showing ends first; the new one takes its place.
    if (firmware_ != nullptr) firmware_->Close(DUI::kModalOK);
    UpdateTipDlg dialog;
    if (!dialog.CreateOver(&window_)) return;
    firmware_ = &dialog;
    dialog.ShowModal();
    // When another call has already put a newer dialog here, the pointer is left to that dialog.
    if (firmware_ == &dialog) firmware_ = nullptr;
}

void WindowUpdateView::CloseFirmwareDialog() {
    // DoOK ends ShowModal in OpenFirmwareDialog, which then clears firmware_. A dialog that is not
    // modal is left alone.
    if (firmware_ != nullptr && firmware_->IsModal()) firmware_->DoOK();
}

}  // namespace vellomir

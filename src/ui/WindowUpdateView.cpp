#include "ui/WindowUpdateView.h"

#include "ui/CUIMessageBox.h"
#include "ui/DeviceMainDlg.h"
#include "ui/MainSession.h"
#include "update/UpdatePrompt.h"

namespace vellomir {

void WindowUpdateView::ShowSoftwareVersion(const std::string& label) {
    window_.ForEachPage([&](MainPage& page) { page.ShowSoftwareVersion(label); });
}

void WindowUpdateView::EnableSoftwareUpdate(bool enabled) {
    window_.ForEachPage([&](MainPage& page) { page.EnableSoftwareUpdate(enabled); });
}

void WindowUpdateView::ShowFirmwareVersion(const std::string& label) {
    window_.ForEachPage([&](MainPage& page) { page.ShowFirmwareVersion(label); });
}

void WindowUpdateView::EnableFirmwareUpdate(bool enabled) {
    window_.ForEachPage([&](MainPage& page) { page.EnableFirmwareUpdate(enabled); });
}

void WindowUpdateView::UpdateAvailable(int kind) {
    MainSession& session = window_.session();
    const TextLookup text = [this](int id) { return window_.texts().Text(id); };
    // The prompt asks through the bridge, which passes the question straight back here.
    OnUpdateAvailable(kind, session.updates().state().Snapshot(), session.bridge(), text,
                      [&session](JobCode job) { session.QueueJob(job); });
}

void WindowUpdateView::SetDownloadProgress(int) {}

void WindowUpdateView::SetStatus(int, const std::string&) {}

int WindowUpdateView::AskQuestion(const std::string& title, const std::string& body, int style) {
    // The offer's title is a composed text, so the box is made here with both texts as they are.
    CUIMessageBox box(title, body, style);
    const std::uint32_t windowStyle =
        DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    if (!box.Create(&window_, CUIMessageBox::kWindowText, windowStyle, DUI::ExStyle::kToolWindow,
                    {0, 0, CUIMessageBox::kWidth, CUIMessageBox::kHeight})) {
        return kMessageBoxRefused;
    }
    box.CenterWindow();
    return box.ShowModal() == DUI::kModalOK ? kMessageBoxAccepted : kMessageBoxRefused;
}

void WindowUpdateView::OpenDownloadDialog() {}

void WindowUpdateView::OpenFirmwareDialog() {}

void WindowUpdateView::CloseFirmwareDialog() {}

}  // namespace vellomir

#pragma once
// The main window's own side of the update calls, on the UI thread: the settings pages' version labels
// and update buttons, the update offer (message 1692: ask, then queue the download or flash job) and
// the question box, and the two progress dialogs: UpdateProcessDlg for the program download (its
// close button cancels the download) and UpdateTipDlg for the firmware update (closed by the worker).
// Both run modally in a nested event loop, so the window keeps painting and the worker's calls keep
// arriving while they show.

#include <memory>

#include "update/UpdateView.h"

namespace vellomir {

class DeviceMainDlg;
class UpdateProcessDlg;
class UpdateTipDlg;

class WindowUpdateView final : public UpdateView {
public:
    explicit WindowUpdateView(DeviceMainDlg& window);
    ~WindowUpdateView() override;

    // The dialogs while they show (tests and the screenshot tool); null otherwise.
    UpdateProcessDlg* DownloadDialog() const { return download_; }
    UpdateTipDlg* FirmwareDialog() const { return firmware_; }

    void ShowSoftwareVersion(const VersionLabel& label) override;
    void EnableSoftwareUpdate(bool enabled) override;
    void ShowFirmwareVersion(const VersionLabel& label) override;
    void EnableFirmwareUpdate(bool enabled) override;
    void UpdateAvailable(int kind) override;
    void SetDownloadProgress(int percent) override;
    void SetStatus(int percent, const std::string& text) override;
    int AskQuestion(const std::string& title, const std::string& body, int style) override;
    void OpenDownloadDialog() override;
    void OpenFirmwareDialog() override;
    void CloseFirmwareDialog() override;

private:
    DeviceMainDlg& window_;
    UpdateProcessDlg* download_ = nullptr;
    UpdateTipDlg* firmware_ = nullptr;
};

}  // namespace vellomir

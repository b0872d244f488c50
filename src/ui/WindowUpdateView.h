#pragma once
// The main window's own side of the update calls, on the UI thread: the settings pages' version labels
// and update buttons, the update offer (message 1692: ask, then queue the download or flash job) and
// the question box. The download and firmware progress dialogs are not part of the window yet: until
// they are, the jobs run without a dialog and their progress is not shown.

#include "update/UpdateView.h"

namespace vellomir {

class DeviceMainDlg;

class WindowUpdateView final : public UpdateView {
public:
    explicit WindowUpdateView(DeviceMainDlg& window) : window_(window) {}

    void ShowSoftwareVersion(const std::string& label) override;
    void EnableSoftwareUpdate(bool enabled) override;
    void ShowFirmwareVersion(const std::string& label) override;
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
};

}  // namespace vellomir

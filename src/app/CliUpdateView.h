#pragma once
// The update code's window for the command line: it keeps what the checks show and hands the
// firmware update's progress to a sink as lines ("Updating firmware: 40%"). No dialog is opened and no
// question asked; the verbs decide themselves.

#include <functional>
#include <mutex>
#include <string>

#include "update/UpdateView.h"

namespace vellomir {

class CliUpdateView final : public UpdateView {
public:
    using Sink = std::function<void(const std::string& line)>;
    void SetSink(Sink sink);

    void ShowSoftwareVersion(const VersionLabel&) override {}
    void EnableSoftwareUpdate(bool) override {}
    void ShowFirmwareVersion(const VersionLabel&) override {}
    void EnableFirmwareUpdate(bool) override {}
    void UpdateAvailable(int) override {}
    void SetDownloadProgress(int) override {}
    void SetStatus(int percent, const std::string& text) override;
    int AskQuestion(const std::string&, const std::string&, int) override { return 0; }
    void OpenDownloadDialog() override {}
    void OpenFirmwareDialog() override {}
    void CloseFirmwareDialog() override {}

private:
    std::mutex mutex_;
    Sink sink_;
    int lastPercent_ = -1;
};

}  // namespace vellomir

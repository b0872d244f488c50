#pragma once
// The online update jobs as the worker runs them (kJobCheckSoftwareUpdate, kJobCheckFirmwareUpdate,
// kJobDownloadSoftware: program download and installer start, kJobUpdateFirmware: firmware download
// and flashing). Keeps the transfer
// object and the update state, and fills in the versions and addresses they need before each job.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "common/JobCodes.h"
#include "protocol/DeviceState.h"
#include "update/FirmwareUpdateJob.h"
#include "update/HttpTransfer.h"
#include "update/SoftwareUpdateJob.h"
#include "update/UpdateState.h"
#include "update/UpdateView.h"
#include "worker/ModelSession.h"

namespace vellomir {

class UpdateJobs {
public:
    // `downloadFolder` is the user data folder's temp/ folder.
    UpdateJobs(UpdateView& view, TextLookup text, const ModelSession& model, const DeviceState& deviceState,
               std::filesystem::path downloadFolder, InstallerHooks installer = DefaultInstallerHooks());

    // Runs one of the four update jobs on the calling thread (the worker); other codes do nothing. A
    // build without the program's own update (kSelfUpdateBuilt false) does nothing for the program's
    // check and download; the firmware jobs always run.
    void Run(JobCode job);

    // How the last firmware job ended; nothing before the first (any thread).
    std::optional<FirmwareUpdateOutcome> LastFirmwareOutcome() const;

    // Stops a running download after its current block (any thread).
    void Cancel() { http_.CancelTransfer(); }

    UpdateState& state() { return state_; }

    // The firmware version shown for the connected mouse: the release number of a cabled mouse as hex,
    // the receiver's version text through the receiver; empty without a device.
    std::string DeviceFirmwareVersion() const;

private:
    void RefreshAddresses();

    UpdateView& view_;
    TextLookup text_;
    const ModelSession& model_;
    const DeviceState& deviceState_;
    const std::filesystem::path downloadFolder_;
    InstallerHooks installer_;
    HttpTransfer http_;
    UpdateState state_;
    mutable std::mutex outcomeMutex_;
    std::optional<FirmwareUpdateOutcome> firmwareOutcome_;
};

}  // namespace vellomir

/*
 * Runs the online update jobs on the worker thread. The constructor seeds the update state with
 * the catalogue's software version and upgrade folder. Each Run first writes the current firmware
 * address and the mouse's firmware version into that state, then bundles the HTTP transfer, state,
 * view and text lookup into UpdateServices for the chosen job. The firmware job's outcome is kept
 * under its own mutex so that other threads can read it.
 */
#include "worker/UpdateJobs.h"

#include <span>

#include "common/JobCodes.h"
#include "common/Text.h"
#include "device/DeviceManager.h"
#include "protocol/FirmwareFlash.h"
#include "update/FirmwareUpdateJob.h"
#include "update/SelfUpdate.h"
#include "update/UpdateCheck.h"

namespace vellomir {

UpdateJobs::UpdateJobs(UpdateView& view, TextLookup text, const ModelSession& model,
                       const DeviceState& deviceState, std::filesystem::path downloadFolder,
                       InstallerHooks installer)
    : view_(view),
      text_(std::move(text)),
      model_(model),
      deviceState_(deviceState),
      downloadFolder_(std::move(downloadFolder)),
      installer_(std::move(installer)) {
    const SoftwareInfo& software = model_.catalogue().software;
    state_.Modify([&](UpdateStateData& data) {
        data.currentSoftwareVersion = software.version;
        data.updateFolder = software.upgrade;
    });
}

std::string UpdateJobs::DeviceFirmwareVersion() const {
    DeviceManager& manager = DeviceManager::Instance();
    // A cabled mouse gives its release number as upper-case hex (0x105 gives "105"), and a
    // receiver gives its version text. Any other kind, or a cable without a release number, gives
    // an empty string.
    switch (manager.GetConnectionKind()) {
        case kConnectionCable:
            if (auto release = manager.GetReleaseNumber(kConnectionCable)) return StrFormat("%X", *release);
            return {};
        case kConnectionReceiver:
            return deviceState_.ReceiverVersion();
        default:
            return {};
    }
}

void UpdateJobs::RefreshAddresses() {
    std::string location = model_.State().firmware_url;
    std::string version = DeviceFirmwareVersion();
    state_.Modify([&](UpdateStateData& data) {
        data.firmwareLocation = location;
        data.deviceFirmwareVersion = version;
    });
}

std::optional<FirmwareUpdateOutcome> UpdateJobs::LastFirmwareOutcome() const {
    std::lock_guard lock(outcomeMutex_);
    return firmwareOutcome_;
}

void UpdateJobs::Run(JobCode job) {
    // Done before every job, so a mouse swapped since the last job is checked against its current
    // address and version.
    RefreshAddresses();
    UpdateServices services{http_, state_, view_, text_};
    switch (job) {
        case kJobCheckSoftwareUpdate:
            if (kSelfUpdateBuilt) CheckSoftwareUpdate(services);
            break;
        case kJobCheckFirmwareUpdate:
            CheckFirmwareUpdate(services);
            break;
        case kJobDownloadSoftware:
            if (kSelfUpdateBuilt) DownloadSoftware(services, downloadFolder_, installer_);
            break;
        case kJobUpdateFirmware: {
            // A transfer counts as flashed only when the loader took the start and every frame went out.
            const FirmwareUpdateOutcome outcome = UpdateFirmware(
                services, downloadFolder_,
                [](const std::vector<std::uint8_t>& image, const FlashProgress& progress) {
                    const FlashResult result = FlashImage(std::span<const std::uint8_t>(image), progress);
                    return result.started && result.complete;
                });
            // The lock is taken only after the transfer has finished, so LastFirmwareOutcome never
            // waits on a running flash.
            std::lock_guard lock(outcomeMutex_);
            firmwareOutcome_ = outcome;
            break;
        }
        default:
            break;
    }
}

}  // namespace vellomir

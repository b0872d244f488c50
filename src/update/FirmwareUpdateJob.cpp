/*
 * Updates the mouse firmware to the latest version in the update state. It downloads the version's
 * archive, unpacks it into the download folder, reads the image file and passes it to the caller's
 * flash function, reporting stages through the view's SetStatus. UpdateFirmware wraps that
 * sequence and closes the firmware dialog for every outcome, pausing before and after.
 */
#include "update/FirmwareUpdateJob.h"

#include <system_error>
#include <thread>

#include "common/FileIo.h"
#include "common/Trace.h"
#include "texts/TextIds.h"
#include "update/UnzipToFolder.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateFiles.h"
#include "update/VersionText.h"

namespace vellomir {

namespace fs = std::filesystem;

namespace {

// The image of the download folder: a plain, non-empty file of bounded size.
std::vector<std::uint8_t> ReadImage(const fs::path& image) {
    // An empty file also ends up as an empty vector, which Transfer reports as kNoImage.
    if (image.empty() || !IsPlainFile(image)) return {};
    std::optional<std::string> bytes = ReadWholeFile(image, kMaxFirmwareImageBytes);
    if (!bytes) return {};
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

FirmwareUpdateOutcome Transfer(const UpdateServices& services, const fs::path& downloadFolder,
                               const FlashFunction& flash) {
    // The state is copied once, so the version and the firmware location come from the same
    // snapshot.
    const UpdateStateData state = services.state.Snapshot();
    const std::string version = state.latestFirmwareVersion;
    if (!IsOfferableVersion(version)) return FirmwareUpdateOutcome::kNoVersion;
    const fs::path archive = DownloadFolderFile(downloadFolder, FirmwareArchiveName(version));
    const fs::path imagePath = DownloadFolderFile(downloadFolder, FirmwareImageName(version));
    // An empty path from DownloadFolderFile means no usable file name for this version.
    if (archive.empty() || imagePath.empty()) return FirmwareUpdateOutcome::kNoVersion;

    services.view.SetStatus(5, services.text(kTextDownloadingFirmware));
    PrepareDownload(downloadFolder, archive);
    // The download's result is not checked. Whether the archive file exists decides the next step,
    // and the image is looked for even when no archive arrived, so an image already in the folder
    // is still used.
    services.http.DownloadFile(FirmwareArchiveAddress(state.firmwareLocation, version), archive,
                               [&services](int percent) { services.view.SetDownloadProgress(percent); });
    std::error_code ec;
    if (IsPlainFile(archive)) {
        services.view.SetStatus(7, services.text(kTextPreparingFirmware));
        // The archive is removed only after a successful unpack; otherwise it stays in the folder.
        if (UnzipToFolder(archive, downloadFolder)) fs::remove(archive, ec);
    }

    std::vector<std::uint8_t> image = ReadImage(imagePath);
    if (image.empty()) {
        Trace("UpdateFirmware: no usable image %s", imagePath.c_str());
        return FirmwareUpdateOutcome::kNoImage;
    }
    services.view.SetStatus(10, services.text(kTextPreparingFirmware));
    const std::string transferText = services.text(kTextUpdatingFirmware);
    // With an empty flash function, flashed stays false and the outcome is kRefused. The progress
    // lambda captures transferText by reference, which holds because flash runs before this
    // function returns.
    bool flashed =
        flash && flash(image, [&](int percent) { services.view.SetStatus(percent, transferText); });
    // The image is removed whatever the transfer did.
    fs::remove(imagePath, ec);
    // 100 is reported after a refused transfer as well.
    services.view.SetStatus(100, services.text(kTextUpdateComplete));
    return flashed ? FirmwareUpdateOutcome::kFlashed : FirmwareUpdateOutcome::kRefused;
}

}  // namespace

FirmwareUpdateOutcome UpdateFirmware(const UpdateServices& services, const fs::path& downloadFolder,
                                     const FlashFunction& flash, std::chrono::milliseconds settle) {
    FirmwareUpdateOutcome outcome = Transfer(services, downloadFolder, flash);
    // CloseFirmwareDialog runs for every outcome, including kNoVersion and kNoImage.
    std::this_thread::sleep_for(settle);
    services.view.CloseFirmwareDialog();
    std::this_thread::sleep_for(settle);
    return outcome;
}

}  // namespace vellomir

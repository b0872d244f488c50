/*
 * Turns an update-available notice into a question to the user and, on OK, into a queued worker
 * job and its dialog. Both kinds take the same steps and differ only in the texts, the version
 * shown, and which job and dialog are used.
 */
#include "update/UpdatePrompt.h"

#include "common/Text.h"
#include "texts/TextIds.h"
#include "update/VersionText.h"

namespace vellomir {

namespace {

constexpr int kAnswerOk = 1;
constexpr int kStyleOkCancel = 4;

}  // namespace

bool OnUpdateAvailable(int kind, const UpdateStateData& state, UpdateView& view, const TextLookup& text,
                       const JobQueueFunction& queueJob) {
    if (kind == kSoftwareUpdateKind) {
        if (!IsOfferableVersion(state.latestSoftwareVersion)) return false;
        std::string body = StrFormat("%s:V%s, %s", text(kTextNewVersion).c_str(),
                                     state.latestSoftwareVersion.c_str(), text(kTextAskUpdateNow).c_str());
        // Any answer other than OK, including closing the box, ends here with nothing queued.
        if (view.AskQuestion(text(kTextSoftwareUpdate), body, kStyleOkCancel) != kAnswerOk) return false;
        // The job is queued before the dialog opens because the dialog is modal, so the worker
        // already runs the job while it is shown.
        queueJob(kJobDownloadSoftware);
        view.OpenDownloadDialog();
        return true;
    }
    if (kind == kFirmwareUpdateKind) {
        if (!IsOfferableVersion(state.latestFirmwareVersion)) return false;
        std::string body = StrFormat("%s:V%s, %s", text(kTextNewVersion).c_str(),
                                     FirmwareDisplayVersion(state.latestFirmwareVersion).c_str(),
                                     text(kTextAskUpdateNow).c_str());
        if (view.AskQuestion(text(kTextMouseFirmware), body, kStyleOkCancel) != kAnswerOk) return false;
        queueJob(kJobUpdateFirmware);
        view.OpenFirmwareDialog();
        return true;
    }
    return false;
}

}  // namespace vellomir

// The update verbs: the version checks of the program and of the mouse's firmware, and the firmware
// update, run as the worker's update jobs.

#include "app/CliJson.h"
#include "app/CliVerbs.h"
#include "common/Text.h"
#include "update/FirmwareUpdateJob.h"
#include "update/SelfUpdate.h"
#include "update/VersionText.h"

namespace vellomir {

namespace {

// Gives the word used in the JSON "update" field; any state other than these two is "unknown".
const char* StateWord(int state) {
    switch (state) {
        case kUpdateAvailable:
            return "available";
        case kUpToDate:
            return "up-to-date";
        default:
            return "unknown";
    }
}

struct CheckResult {
    bool programChecked = false;
    bool firmwareChecked = false;
    // Cleared only when a check ran, a source was set and the server gave no version.
    bool answered = true;  // every server asked gave a version
    UpdateStateData state;
};

CheckResult RunChecks(CliSession& session, bool program, bool firmware) {
    CheckResult result;
    // Update jobs are off by default, so they are allowed before any check runs; nothing here
    // turns them off again.
    session.AllowUpdates(true);
    // The program check runs only in builds that can update themselves. The firmware check runs
    // only with a reachable mouse; without one, firmwareChecked stays false.
    if (program && kSelfUpdateBuilt) {
        // The job's return value is ignored; the result is judged from the snapshot taken below.
        session.RunJob(kJobCheckSoftwareUpdate);
        result.programChecked = true;
    }
    if (firmware && session.MouseReachable()) {
        session.RunJob(kJobCheckFirmwareUpdate);
        result.firmwareChecked = true;
    }
    // The snapshot is taken after both jobs, so it holds both results.
    result.state = session.updates().state().Snapshot();
    // An empty updateFolder means no server is set. That case counts as "not offered", not as a
    // silent server.
    if (result.programChecked && !result.state.updateFolder.empty() &&
        result.state.latestSoftwareVersion.empty()) {
        result.answered = false;
    }
    if (result.firmwareChecked && !result.state.firmwareLocation.empty() &&
        result.state.latestFirmwareVersion.empty()) {
        result.answered = false;
    }
    return result;
}

}  // namespace

CliOutcome CheckUpdateVerb(CliContext& context) {
    CliSession& session = context.session;
    const CheckResult result = RunChecks(session, true, true);
    const UpdateStateData& state = result.state;
    const std::string model = session.ModelName(session.CurrentType());

    if (context.json()) {
        JsonWriter json;
        json.BeginObject().Key("program").BeginObject();
        json.Field("version", state.currentSoftwareVersion).Field("self_update", kSelfUpdateBuilt);
        json.Key("latest");
        state.latestSoftwareVersion.empty() ? json.Null() : json.String(state.latestSoftwareVersion);
        // Builds without self-update give "not-checked", and an empty updateFolder gives
        // "not-offered"; otherwise the check's state word is used.
        json.Field("update", !result.programChecked       ? "not-checked"
                             : state.updateFolder.empty() ? "not-offered"
                                                          : StateWord(state.softwareState));
        json.EndObject();
        json.Key("firmware");
        // Without a reachable mouse the firmware entry is null rather than an object.
        if (!result.firmwareChecked) {
            json.Null();
        } else {
            json.BeginObject().Field("device", model);
            json.Field("version", FirmwareDisplayVersion(state.deviceFirmwareVersion));
            json.Key("latest");
            state.latestFirmwareVersion.empty()
                ? json.Null()
                : json.String(FirmwareDisplayVersion(state.latestFirmwareVersion));
            json.Field("update",
                       state.firmwareLocation.empty() ? "not-offered" : StateWord(state.firmwareState));
            json.EndObject();
        }
        json.EndObject();
        session.out() << json.Text();
    } else {
        std::string text = "Program " + state.currentSoftwareVersion + ": ";
        // The text checks its cases in the same order as the JSON, so both outputs say the same
        // thing.
        if (!kSelfUpdateBuilt) {
            text += "updates come with the system's packages (this build does not update itself)";
        } else if (state.updateFolder.empty()) {
            // The shipped catalogue names no server; a distributor sets one in config.xml.
            text += "no update server is set";
        } else if (state.latestSoftwareVersion.empty()) {
            text += "the update server did not answer";
        } else if (state.softwareState == kUpdateAvailable) {
            text += "version " + state.latestSoftwareVersion + " is available";
        } else {
            text += "up to date";
        }
        text += "\n";
        if (result.firmwareChecked) {
            text +=
                "Firmware of the " + model + " " + FirmwareDisplayVersion(state.deviceFirmwareVersion) + ": ";
            if (state.firmwareLocation.empty()) {
                text += "no firmware updates are offered for this model";
            } else if (state.latestFirmwareVersion.empty()) {
                text += "the update server did not answer";
            } else if (state.firmwareState == kUpdateAvailable) {
                text += "version " + FirmwareDisplayVersion(state.latestFirmwareVersion) +
                        " is available (vellomir-cli update-firmware installs it)";
            } else {
                text += "up to date";
            }
        } else {
            text += "Firmware: no mouse is connected to compare with";
        }
        session.out() << text << "\n";
    }
    // The report is printed first, so a silent server still shows the versions that are known,
    // then exits with kExitUpdate.
    if (!result.answered) return CliOutcome::Fail(kExitUpdate, "the update server did not answer");
    return CliOutcome::Ok();
}

CliOutcome UpdateFirmwareVerb(CliContext& context) {
    CliSession& session = context.session;
    const std::string model = session.ModelName(session.CurrentType());
    // Only the firmware is checked; without a reachable mouse firmwareChecked is false.
    const CheckResult result = RunChecks(session, false, true);
    const UpdateStateData& state = result.state;
    // The cases are checked in order: nothing offered, then no answer, then already current. Each
    // of them returns before any flashing.
    if (state.firmwareLocation.empty()) {
        return CliOutcome::Fail(kExitUpdate, "no firmware updates are offered for the " + model);
    }
    if (!result.answered) return CliOutcome::Fail(kExitUpdate, "the update server did not answer");
    // An up-to-date mouse is a success, and the message shows the version it runs.
    if (state.firmwareState != kUpdateAvailable) {
        ReportDone(context, "the firmware of the " + model + " is up to date (" +
                                FirmwareDisplayVersion(state.deviceFirmwareVersion) + ")");
        return CliOutcome::Ok();
    }
    // While the job runs, its progress lines go to the error stream, each one flushed by
    // std::endl. The empty sink set afterwards stops the view writing there.
    session.updateView().SetSink([&session](const std::string& line) { session.err() << line << std::endl; });
    // Success is judged from LastFirmwareOutcome, not from RunJob's result.
    session.RunJob(kJobUpdateFirmware);
    session.updateView().SetSink({});
    // When no outcome is recorded, it is treated as kNoVersion, which falls through to the failure
    // after the switch.
    switch (session.updates().LastFirmwareOutcome().value_or(FirmwareUpdateOutcome::kNoVersion)) {
        case FirmwareUpdateOutcome::kFlashed:
            ReportDone(context, "the " + model + " runs firmware " +
                                    FirmwareDisplayVersion(state.latestFirmwareVersion) + " now");
            return CliOutcome::Ok();
        case FirmwareUpdateOutcome::kNoImage:
            return CliOutcome::Fail(kExitUpdate,
                                    "the firmware archive could not be downloaded or holds no image");
        case FirmwareUpdateOutcome::kRefused:
            return CliOutcome::Fail(kExitUpdate, "the mouse's firmware loader did not take the image");
        case FirmwareUpdateOutcome::kNoVersion:
            break;
    }
    return CliOutcome::Fail(kExitUpdate, "no firmware version to install");
}

}  // namespace vellomir

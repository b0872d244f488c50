/*
 * Holds what one vellomir-cli command uses: the catalogue, the chosen language, the HID backend,
 * the worker with its model session, view and update jobs, and the shared DeviceManager and
 * ConfigDatabase singletons, which the destructor puts back. LoadProgram must run before Connect.
 * Connect builds the view, model session, update jobs and worker, saves any requested device type
 * because the startup scan reads it from the settings file, and runs that scan as a job.
 * RequireMouse and RequireProfiles then check what a verb needs, and RequireProfiles falls back to
 * the stored profiles of a model when nothing is connected. RunJob queues one job and waits for
 * the worker to finish it.
 */
#include "app/CliSession.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/Text.h"
#include "device/DeviceManager.h"
#include "hid/InstalledBackend.h"
#include "platform/AppIdentity.h"
#include "platform/AppSettings.h"
#include "platform/Folders.h"
#include "profiles/Profiles.h"
#include "protocol/SettingsCommands.h"
#include "sim/BackendChoice.h"
#include "storage/ConfigDatabase.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "update/VersionText.h"

namespace vellomir {

namespace {

// How long RunJob sleeps between checks of the worker's count of finished jobs.
constexpr auto kJobWaitSlice = std::chrono::microseconds(500);

// The release number is written as upper-case hex before being turned into a display version.
std::string ReleaseText(std::uint32_t releaseNumber) {
    return FirmwareDisplayVersion(StrFormat("%X", releaseNumber));
}

// A cabled record always counts as linked. A receiver record counts only when its link is online
// and its decoded info reports the mouse as linked.
bool IsLinked(const DeviceRecord& record) {
    return record.dev_mode == kModeCable ||
           (record.link_state == kLinkOnline && DecodeDeviceInfo(record.info).linked != 0);
}

}  // namespace

CliSession::CliSession(const CliEnvironment& environment) : environment_(environment) {}

// Teardown runs in order: hotplug stops, then the worker and the update jobs go, then the database
// closes. The device manager is reset to ready with no open devices, no supported list and no
// current type, and the backend is unset only when this session set one.
CliSession::~CliSession() {
    if (backend_) backend_->StopHotplug();
    worker_.reset();  // stops the thread and waits for it
    // The worker's job callback calls into updates_, so the update jobs are released only after
    // the worker has stopped.
    updates_.reset();
    ConfigDatabase::Instance().CloseIfOpen();
    DeviceManager& manager = DeviceManager::Instance();
    manager.SetReady(true);
    manager.CloseAll();
    manager.ClearSupported();
    manager.SetCurrentType(0);
    if (backend_) SetHidBackend(nullptr);
    // Putting the earlier choice back is best effort: when the settings file cannot be written, the
    // choice of this command stays, which the next run shows.
    if (restoreType_) static_cast<void>(WriteDeviceType(*restoreType_));
}

// Uses the environment's program folder when one is given, otherwise the installed one. The
// identity loads first because the offered languages come from it. A default language is chosen,
// and an explicit one then replaces it. The catalogue loads last.
CliOutcome CliSession::LoadProgram(const std::optional<std::string>& language) {
    folder_ = environment_.programFolder.empty() ? GetProgramFolder() : environment_.programFolder;
    if (!LoadAppIdentity(folder_)) {
        return CliOutcome::Fail(kExitFailed, "no usable catalogue at " + CatalogueFile(folder_).string());
    }
    // Qualified so that the free function choosing the default language runs, not this class's
    // member of the same name.
    vellomir::ChooseLanguage();
    if (language) {
        const CliOutcome chosen = ChooseLanguage(*language);
        if (!chosen.ok()) return chosen;
    }
    if (!LoadCatalogue(catalogue_, folder_, DefaultSkinDeviceFolder(folder_), {})) {
        return CliOutcome::Fail(kExitFailed, "no usable catalogue at " + CatalogueFile(folder_).string());
    }
    return CliOutcome::Ok();
}

// Compares the trimmed operand with each offered lcid written in decimal, so " 1033 " matches 1033
// but "01033" does not. On failure the message lists every offered language.
CliOutcome CliSession::ChooseLanguage(std::string_view lcid) {
    std::string offered;
    std::optional<int> chosen;
    for (const LanguageName& entry : OfferedLanguages(AppIdentity::Instance().ListedLanguages())) {
        if (std::to_string(entry.lcid) == TrimAscii(lcid)) chosen = entry.lcid;
        offered += StrFormat("%s%d (%s)", offered.empty() ? "" : ", ", entry.lcid, entry.name);
    }
    if (!chosen) {
        return CliOutcome::Fail(kExitOutOfRange, "language \"" + std::string(lcid) +
                                                     "\" is not offered; choose one of " + offered);
    }
    SetLanguage(*chosen);
    return CliOutcome::Ok();
}

std::string CliSession::Text(int id) const {
    return GetText(id);
}

// Matches the trimmed, lower-cased name against the device type in decimal, the whole model name,
// the description stem, or any single blank-separated word of the model name. Exactly one matching
// model is required: with models "Pro X" and "Pro Y", "pro" matches both and fails, while "x"
// picks the first.
CliOutcome CliSession::FindModel(std::string_view name, int& deviceType) const {
    const std::string wanted = ToLowerAscii(TrimAscii(name));
    std::vector<const CatalogueEntry*> matches;
    for (const CatalogueEntry& model : catalogue_.models) {
        bool match = std::to_string(model.device_type) == wanted || ToLowerAscii(model.name) == wanted ||
                     ToLowerAscii(model.description_stem) == wanted;
        const std::string lowerName = ToLowerAscii(model.name);
        // Walks the words of the name. For "ab cd" it checks "ab" (0 to 2), then "cd" (3 to 5),
        // then start becomes 6 and the loop ends. The length check keeps a word such as "abc" from
        // matching "ab".
        for (std::size_t start = 0; start <= lowerName.size();) {
            const std::size_t blank = std::min(lowerName.find(' ', start), lowerName.size());
            if (lowerName.compare(start, blank - start, wanted) == 0 && blank - start == wanted.size())
                match = true;
            start = blank + 1;
        }
        if (match) matches.push_back(&model);
    }
    if (matches.size() == 1) {
        deviceType = matches[0]->device_type;
        return CliOutcome::Ok();
    }
    std::string models;
    for (const CatalogueEntry& model : catalogue_.models)
        models += StrFormat("\n  %s (%s, device type %d)", model.name.c_str(), model.description_stem.c_str(),
                            model.device_type);
    // An unknown name and an ambiguous one share an exit code and both list every model.
    const char* what = matches.empty() ? "unknown device" : "more than one model is called";
    return CliOutcome::Fail(kExitUnknownDevice, StrFormat("%s \"%s\"; the models are:%s", what,
                                                          std::string(name).c_str(), models.c_str()));
}

// Falls back to naming the number when the catalogue has no such model.
std::string CliSession::ModelName(int deviceType) const {
    if (const CatalogueEntry* model = vellomir::FindModel(catalogue_, deviceType)) return model->name;
    return StrFormat("device type %d", deviceType);
}

// Builds the worker machinery, optionally makes deviceType the saved choice, then runs the startup
// scan and waits for it. The requested model must be current after the scan, otherwise this fails.
CliOutcome CliSession::Connect(std::optional<int> deviceType, bool remember) {
    // The environment's backend factory, as in tests, takes the place of the installed choice.
    backend_ = environment_.backend ? environment_.backend() : ChooseHidBackend();
    SetHidBackend(backend_);

    for (const CatalogueEntry& model : catalogue_.models)
        list_.AddDevice(model.name, model.device_type);
    // The view is built after the device list is filled, since it is given that list.
    view_ = std::make_unique<ConsoleWorkerView>([](int id) { return GetText(id); }, list_);
    model_ = std::make_unique<ModelSession>(catalogue_, folder_, GetUserDataFolder(), *view_);
    updates_ = std::make_unique<UpdateJobs>(
        updateView_, [](int id) { return GetText(id); }, *model_, state_, GetUserDataFolder() / "temp");
    worker_ = std::make_unique<DeviceWorker>(WorkerEnvironment{*model_, state_, *view_,
                                                               [](int id) { return GetText(id); },
                                                               [this](JobCode job) {
                                                                   // Update jobs from the worker run only while
                                                                   // updatesAllowed_ is set.
                                                                   if (updatesAllowed_) updates_->Run(job);
                                                               }});

    if (deviceType) {
        requestedType_ = deviceType;
        const int saved = ReadDeviceType();
        // Without `remember`, the previous choice is kept for the destructor to write back, and
        // only when it differs.
        if (!remember && saved != *deviceType) restoreType_ = saved;
        // The scan takes the saved choice, so the choice must be saved to count.
        if (!WriteDeviceType(*deviceType)) {
            // Nothing was changed, so the destructor must not write the old choice back.
            restoreType_.reset();
            return CliOutcome::Fail(kExitFailed, "the device cannot be chosen: " +
                                                     GetSettingsFile().string() + " cannot be written");
        }
    }
    if (!worker_->StartWorker()) return CliOutcome::Fail(kExitFailed, "the device worker did not start");
    RunJob(kJobStartupScan);

    // When the requested model did not become current and some interface of that type was refused
    // permission, NoMouse reports a refused interface instead of "not connected".
    if (deviceType && CurrentType() != *deviceType) {
        for (const UnopenedInterface& unopened : DeviceManager::Instance().UnopenedInterfaces()) {
            if (unopened.dev_type == *deviceType && unopened.permission_denied) return NoMouse();
        }
        return CliOutcome::Fail(kExitNoDevice, ModelName(*deviceType) + " is not connected");
    }
    return CliOutcome::Ok();
}

// Zero until Connect has built the worker.
int CliSession::CurrentType() const {
    return worker_ ? worker_->connection().CurrentDeviceType() : 0;
}

int CliSession::ConnectionKind() const {
    return DeviceManager::Instance().GetConnectionKind();
}

// A cable is always reachable; a receiver is reachable only while the state reports its mouse
// linked.
bool CliSession::MouseReachable() const {
    const int kind = ConnectionKind();
    return kind == kConnectionCable || (kind == kConnectionReceiver && state_.MouseLinked() != 0);
}

// True only when the mouse is reachable and the state records that the current type's settings
// were read.
bool CliSession::ReadFromMouse() const {
    return MouseReachable() && state_.WasTypeRead(CurrentType());
}

// Reports the first interface refused for permission, with the udev rule command and exit code 7;
// otherwise exit code 5.
CliOutcome CliSession::NoMouse() const {
    for (const UnopenedInterface& unopened : DeviceManager::Instance().UnopenedInterfaces()) {
        if (!unopened.permission_denied) continue;
        return CliOutcome::Fail(
            kExitNoPermission,
            StrFormat("%s (%04X:%04X at %s) is connected but may not be opened: %s.\n"
                      "Install the udev rule once with \"%s\", then replug the mouse.",
                      ModelName(unopened.dev_type).c_str(), unopened.vendor_id, unopened.product_id,
                      unopened.path.c_str(),
                      unopened.message.empty() ? "access denied" : unopened.message.c_str(),
                      UdevRuleCommand().c_str()));
    }
    return CliOutcome::Fail(kExitNoDevice, "no supported mouse is connected");
}

// No connection gives NoMouse's answer, and a receiver whose mouse is absent gives the no-device
// code.
CliOutcome CliSession::RequireMouse() const {
    const int kind = ConnectionKind();
    if (kind == kConnectionNone) return NoMouse();
    if (!MouseReachable()) {
        return CliOutcome::Fail(kExitNoDevice,
                                "the receiver of the " + ModelName(CurrentType()) +
                                    " is connected, but its mouse is switched off or out of range");
    }
    return CliOutcome::Ok();
}

// With a connection, or once the stored model is open, a current profile above 0 is the only test.
// With neither, it opens the stored profiles of the requested model or the saved one, unless a
// permission-refused interface exists, which is reported first.
CliOutcome CliSession::RequireProfiles() {
    if (ConnectionKind() != kConnectionNone || storedModelOpen_) {
        if (state_.CurrentProfile() > 0) return CliOutcome::Ok();
        return CliOutcome::Fail(kExitFailed, "the profiles of the " + ModelName(CurrentType()) +
                                                 " cannot be read from " +
                                                 (GetUserDataFolder() / "db").string());
    }
    // No mouse: the profiles stored for the chosen model, or for the one used last; but a mouse that
    // is there and may not be opened is said first, rather than hidden behind its stored settings.
    for (const UnopenedInterface& unopened : DeviceManager::Instance().UnopenedInterfaces()) {
        if (unopened.permission_denied) return NoMouse();
    }
    // A type with no catalogue model, for example one never saved, ends in NoMouse's answer.
    const int type = requestedType_ ? *requestedType_ : ReadDeviceType();
    if (vellomir::FindModel(catalogue_, type) == nullptr) return NoMouse();
    const ActivationResult activation = model_->Activate(type);
    if (!activation.database_open) {
        return CliOutcome::Fail(kExitFailed, "the profiles of the " + ModelName(type) +
                                                 " cannot be opened in " +
                                                 (GetUserDataFolder() / "db").string());
    }
    const LoadedProfiles loaded = LoadProfiles(Text(kTextProfileWord), model_->Defaults());
    state_.SetCurrentProfile(loaded.current_profile);
    // Set before the profile check, so a repeat call takes the first branch and does not activate
    // the model again.
    storedModelOpen_ = true;
    if (loaded.current_profile <= 0) {
        return CliOutcome::Fail(kExitFailed, "the profiles of the " + ModelName(type) + " cannot be read");
    }
    return CliOutcome::Ok();
}

ModelState CliSession::Model() const {
    return model_ ? model_->State() : ModelState{};
}

std::optional<DeviceDefaults> CliSession::Defaults() const {
    return model_ ? model_->Defaults() : std::nullopt;
}

// Returns one entry per catalogue model in catalogue order. Each entry is filled from a found
// record when there is one, else from the first failed interface of that type, else left not
// present.
std::vector<CliDeviceEntry> CliSession::Devices() const {
    const std::vector<DeviceRecord> records = DeviceManager::Instance().AllRecords();
    const std::vector<UnopenedInterface> unopened = DeviceManager::Instance().UnopenedInterfaces();
    const int current = CurrentType();
    std::vector<CliDeviceEntry> entries;
    for (const CatalogueEntry& model : catalogue_.models) {
        CliDeviceEntry entry;
        entry.name = model.name;
        entry.deviceType = model.device_type;
        // A cabled record wins over a receiver record of the same model, as for the current device.
        const DeviceRecord* chosen = nullptr;
        for (const DeviceRecord& record : records) {
            if (record.dev_type != model.device_type) continue;
            // The first record of the type is taken, and a later cabled record replaces a receiver
            // one, so a mouse found both ways shows as cabled.
            if (chosen == nullptr || (record.dev_mode == kModeCable && chosen->dev_mode != kModeCable)) {
                chosen = &record;
            }
        }
        if (chosen != nullptr) {
            entry.present = true;
            entry.mode = chosen->dev_mode;
            entry.mouseOnline = IsLinked(*chosen);
            entry.firmware = ReleaseText(chosen->release_number);
            const DeviceInfo info = DecodeDeviceInfo(chosen->info);
            entry.batteryA = info.batteryA;
            entry.batteryB = info.batteryB;
            entry.current = model.device_type == current;
            // The current mouse's link as its configuration read found it, which later reports change.
            if (entry.current && entry.mode == kModeReceiver) entry.mouseOnline = MouseReachable();
        } else {
            for (const UnopenedInterface& failed : unopened) {
                if (failed.dev_type != model.device_type) continue;
                entry.unopened = true;
                entry.mode = failed.dev_mode;
                entry.permissionDenied = failed.permission_denied;
                entry.openError = failed.message;
                entry.path = failed.path;
                break;
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Returns the command for the first script that exists as a regular file, prefixed with sudo.
std::string CliSession::UdevRuleCommand() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Installed: the script lies beside the shipped data; built from source: in the source tree.
    for (const fs::path& script : {folder_ / "install-udev-rule.sh",
                                   fs::path(VELLOMIR_SOURCE_DIR) / "scripts" / "install-udev-rule.sh"}) {
        if (fs::is_regular_file(script, ec)) return "sudo " + script.string();
    }
    // With neither script found, the path is given relative to the source tree.
    return "sudo scripts/install-udev-rule.sh";
}

// Marks the mouse as changed before queuing, so even a failed job counts. Returns true when the
// worker recorded no new communication failure during this job.
bool CliSession::RunJob(JobCode code) {
    if (ChangesMouse(code)) changedMouse_ = true;
    const unsigned long before = worker_->JobsRun();
    const unsigned long failuresBefore = worker_->CommunicationFailures();
    worker_->QueueJob(code);
    // A job always runs to its end, so this wait ends too.
    while (worker_->JobsRun() <= before)
        std::this_thread::sleep_for(kJobWaitSlice);
    return worker_->CommunicationFailures() == failuresBefore;
}

}  // namespace vellomir

#pragma once
// What vellomir-cli runs on: the catalogue and texts of the program folder, the HID backend, the
// device worker with its window (a ConsoleWorkerView) and the update jobs. The verbs change the mouse
// only the way the window's pages do: they store values in the current profile and queue the worker's
// jobs, which send them.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CliOutcome.h"
#include "app/CliUpdateView.h"
#include "app/ConsoleWorkerView.h"
#include "catalogue/Catalogue.h"
#include "common/JobCodes.h"
#include "device/DeviceListModel.h"
#include "device/DeviceRecord.h"
#include "hid/HidBackend.h"
#include "protocol/DeviceState.h"
#include "worker/DeviceWorker.h"
#include "worker/ModelSession.h"
#include "worker/UpdateJobs.h"

namespace vellomir {

struct CliEnvironment {
    std::ostream& out;
    std::ostream& err;
    // The HID backend to use; unset: the simulator when VELLOMIR_SIMULATE names devices, else hidapi.
    std::function<std::shared_ptr<HidBackend>()> backend;
    // The folder of the catalogue and shipped data; empty: the program folder (GetProgramFolder).
    std::filesystem::path programFolder;
};

// One model of the catalogue as the device scan found it.
struct CliDeviceEntry {
    std::string name;
    int deviceType = 0;
    bool present = false;      // an interface of it is open
    int mode = kModeCable;     // how it is connected when present
    bool mouseOnline = false;  // cable, or a receiver whose mouse answers
    std::string firmware;      // "1.03": the release number of its interface (cable or receiver)
    int batteryA = 0;          // info bytes 12 and 13 as the mouse reports them
    int batteryB = 0;
    bool current = false;  // the device the verbs work on
    // Found, but its interface could not be opened.
    bool unopened = false;
    bool permissionDenied = false;
    std::string openError;
    std::string path;
};

class CliSession {
public:
    explicit CliSession(const CliEnvironment& environment);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    std::ostream& out() { return environment_.out; }
    std::ostream& err() { return environment_.err; }

    // Reads the program's identity, chooses the language and loads the catalogue. With `language`
    // (an LCID) that language is made current and stored, as the settings page does.
    CliOutcome LoadProgram(const std::optional<std::string>& language);
    // Makes the language of `lcid` (decimal text) current and stores it, as the settings page does;
    // refused when the catalogue does not offer it.
    CliOutcome ChooseLanguage(std::string_view lcid);
    const Catalogue& catalogue() const { return catalogue_; }
    const std::filesystem::path& programFolder() const { return folder_; }
    // Language text `id` of the current language.
    std::string Text(int id) const;

    // The device type of the model named by its name (any letter case), a word of its name, its
    // description's file stem or its device type.
    CliOutcome FindModel(std::string_view name, int& deviceType) const;
    std::string ModelName(int deviceType) const;

    // Starts the worker and runs the start-up scan (job 1). With `deviceType`, that model is the saved
    // choice during the scan, so the scan picks it; `remember` keeps it saved afterwards (otherwise the
    // earlier choice is put back when the session ends). Fails when the chosen model is not there.
    CliOutcome Connect(std::optional<int> deviceType, bool remember);

    // After Connect.
    int CurrentType() const;
    int ConnectionKind() const;
    // Cabled, or behind a receiver whose mouse is linked.
    bool MouseReachable() const;
    // The configuration shown was read from the mouse during this run (not only the stored values).
    bool ReadFromMouse() const;
    // Ok when the mouse can be talked to; otherwise why not (no device, no permission, mouse off).
    CliOutcome RequireMouse() const;
    // Ok when the current model's profiles are open: the connected mouse's, or without a mouse those
    // stored for the chosen (or last used) model.
    CliOutcome RequireProfiles();
    int CurrentProfile() const { return state_.CurrentProfile(); }
    ModelState Model() const;
    // The current model's defaults, when its description can be read.
    std::optional<DeviceDefaults> Defaults() const;
    DeviceState& state() { return state_; }
    std::vector<CliDeviceEntry> Devices() const;
    // The command that installs the udev rule, for messages.
    std::string UdevRuleCommand() const;

    // Queues a job and waits until the worker has run it. False when a transaction of the job failed
    // (the mouse did not answer or refused the command).
    bool RunJob(JobCode code);
    // A job of this run changed what the mouse or its profiles hold (a write, a reset, a firmware
    // update), whether or not the mouse took it: the store holds the change either way.
    bool ChangedMouse() const { return changedMouse_; }
    // Lets the worker contact the update server (the version checks and downloads). Off by default,
    // so that reading the mouse does not check for firmware on every run.
    void AllowUpdates(bool allowed) { updatesAllowed_ = allowed; }
    UpdateJobs& updates() { return *updates_; }
    CliUpdateView& updateView() { return updateView_; }
    ConsoleWorkerView& view() { return *view_; }
    DeviceWorker& worker() { return *worker_; }
    HidBackend& backend() { return *backend_; }

private:
    CliOutcome NoMouse() const;

    const CliEnvironment& environment_;
    std::filesystem::path folder_;
    Catalogue catalogue_;
    std::shared_ptr<HidBackend> backend_;
    DeviceListModel list_;
    std::unique_ptr<ConsoleWorkerView> view_;
    std::unique_ptr<ModelSession> model_;
    DeviceState state_;
    CliUpdateView updateView_;
    std::unique_ptr<UpdateJobs> updates_;
    std::unique_ptr<DeviceWorker> worker_;
    std::atomic<bool> updatesAllowed_{false};
    std::optional<int> requestedType_;
    std::optional<int> restoreType_;
    bool storedModelOpen_ = false;
    bool changedMouse_ = false;
};

}  // namespace vellomir

#pragma once
// What the main window runs besides its controls: the device worker with its model session and
// shared state, the update jobs, the bridge that brings the worker's calls to the UI thread, the
// background thread for the window's own file and database work, and the hot-plug source. Started
// once; stopped in an order that leaves no file half-written (see Stop).

#include <memory>

#include "catalogue/Catalogue.h"
#include "common/JobCodes.h"
#include "device/DeviceListModel.h"
#include "protocol/DeviceState.h"
#include "ui/AppShell.h"
#include "ui/BackgroundTasks.h"
#include "ui/UiTexts.h"
#include "ui/UiThreadQueue.h"
#include "ui/WorkerBridge.h"
#include "worker/DeviceWorker.h"
#include "worker/ModelSession.h"
#include "worker/UpdateJobs.h"

namespace vellomir {

class MainSession {
public:
    // Create on the UI thread. `windowView` and `windowUpdate` are the window's own views (UI thread);
    // `texts` gives the worker the texts it formats (the profile word, the update prompts).
    MainSession(const MainWindowOptions& options, Catalogue catalogue, WorkerView& windowView,
                UpdateView& windowUpdate, const UiTexts& texts);
    // Stops everything that still runs.
    ~MainSession();
    MainSession(const MainSession&) = delete;
    MainSession& operator=(const MainSession&) = delete;

    // Queues jobs 1 and 23, starts the worker and the hot-plug events.
    void Start();
    // Teardown: no more hot-plug events; a running download stops after its block; the background
    // tasks finish; the worker finishes its job and ends; calls still on their way to the window are
    // dropped; the database is closed. Safe to call more than once.
    void Stop();

    void QueueJob(JobCode code) { worker_->QueueJob(code); }
    // The user chose a model in the device list: on the background thread, the connection state
    // checks it is present, makes it current (activating its database and description) and queues
    // job 4; what it shows reaches the window through the bridge.
    void ChooseDevice(int deviceType);
    // The user chose a profile (message 1705, select): on the background thread the profile becomes
    // the active one, its stored name is shown and job 5 writes it to the mouse.
    void SelectProfile(int profile);

    const Catalogue& catalogue() const { return model_->catalogue(); }
    DeviceWorker& worker() { return *worker_; }
    DeviceState& state() { return state_; }
    ModelSession& model() { return *model_; }
    ConnectionState& connection() { return worker_->connection(); }
    UpdateJobs& updates() { return *updates_; }
    WorkerBridge& bridge() { return *bridge_; }
    DeviceListModel& list() { return list_; }
    BackgroundTasks& tasks() { return *tasks_; }
    UiThreadQueue& ui() { return ui_; }

private:
    MainWindowOptions options_;
    UiThreadQueue ui_;
    DeviceListModel list_;
    std::unique_ptr<WorkerBridge> bridge_;
    std::unique_ptr<ModelSession> model_;
    DeviceState state_;
    std::unique_ptr<UpdateJobs> updates_;
    std::unique_ptr<DeviceWorker> worker_;
    std::unique_ptr<BackgroundTasks> tasks_;
    bool hotplugStarted_ = false;
    bool stopped_ = false;
};

}  // namespace vellomir

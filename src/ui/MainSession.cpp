/*
 * Builds and wires the window's background machinery, starts it and tears it down in a fixed
 * order. The constructor creates the parts in dependency order: the bridge before the model
 * session that uses it, then attaches the model back to the bridge, and creates the update jobs
 * before the worker whose callback runs them. User requests run on BackgroundTasks and end in
 * worker jobs, while hot-plug events reach the worker through the UI queue.
 */
#include "ui/MainSession.h"

#include "common/Trace.h"
#include "dui/Manager.h"
#include "storage/ConfigDatabase.h"
#include "storage/ProfileStore.h"

namespace vellomir {

MainSession::MainSession(const MainWindowOptions& options, Catalogue catalogue, WorkerView& windowView,
                         UpdateView& windowUpdate, const UiTexts& texts)
    : options_(options) {
    // The catalogue is read here before it is moved into the model session below.
    for (const CatalogueEntry& model : catalogue.models)
        list_.AddDevice(model.name, model.device_type);
    bridge_ =
        std::make_unique<WorkerBridge>(ui_, windowView, windowUpdate, list_, DUI::Manager::GetSkinFolder());
    model_ = std::make_unique<ModelSession>(std::move(catalogue), options.programFolder,
                                            options.userDataFolder, *bridge_);
    bridge_->AttachModel(model_.get());
    // The lambda captures texts by reference, so the UiTexts must outlive the session.
    const TextLookup text = [&texts](int id) { return texts.Text(id); };
    updates_ = std::make_unique<UpdateJobs>(*bridge_, text, *model_, state_, options.userDataFolder / "temp",
                                           options.installer);
    worker_ = std::make_unique<DeviceWorker>(
        WorkerEnvironment{*model_, state_, *bridge_, text, [this](JobCode job) { updates_->Run(job); }});
    tasks_ = std::make_unique<BackgroundTasks>();
}

MainSession::~MainSession() {
    Stop();
}

void MainSession::Start() {
    worker_->QueueJob(kJobStartupScan);
    worker_->QueueJob(kJobCheckSoftwareUpdate);
    worker_->StartWorker();
    if (options_.backend) {
        // Events arrive on the backend's thread; the worker takes them on the UI thread.
        hotplugStarted_ = options_.backend->StartHotplug(
            [this](const HotplugEvent& event) { ui_.Post([this, event] { worker_->OnHotplug(event); }); });
    }
}

void MainSession::Stop() {
    if (stopped_) return;
    stopped_ = true;
    // Sources of new work stop first and the worker last, so the database is closed only after
    // nothing can still use it.
    if (hotplugStarted_) options_.backend->StopHotplug();
    updates_->Cancel();
    tasks_->Stop();
    worker_->StopWorker();
    worker_->JoinWorker();
    ui_.Close();
    ConfigDatabase::Instance().CloseIfOpen();
}

void MainSession::ChooseDevice(int deviceType) {
    tasks_->Run([this, deviceType] {
        connection().OnDeviceChosen(deviceType, [this](JobCode job) { worker_->QueueJob(job); });
    });
}

void MainSession::SelectProfile(int profile) {
    tasks_->Run([this, profile] {
        state_.SetCurrentProfile(profile);
        // A failed activation is only traced; the name is still shown and the write still queued.
        if (!ActivateProfile(profile)) Trace("Profile %d could not be made the active one", profile);
        std::string name;
        GetProfileName(profile, name);
        bridge_->ShowProfileName(name);
        worker_->QueueJob(kJobWriteAll);
    });
}

}  // namespace vellomir

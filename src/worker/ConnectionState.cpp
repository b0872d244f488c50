/*
 * Keeps the current model in step between the window, the device manager, the saved settings and
 * the model session, and chooses which view the window shows. Rescan rebuilds everything from the
 * manager's records, OnDeviceChosen switches model on the user's pick, and OnCommunicationFailure
 * adjusts the display for a receiver. currentType_ and connected_ are atomics because the worker
 * and the UI thread both reach them.
 */
#include "worker/ConnectionState.h"

#include <vector>

#include "device/DeviceManager.h"
#include "platform/AppSettings.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

// Device list entry of a receiver whose mouse has no device id of its own.
constexpr int kReceiverEntryType = 101;

// Every kind other than the receiver gets the cable title, kConnectionNone included.
int TitleFor(int connectionKind) {
    return connectionKind == kConnectionReceiver ? kTextMouseByReceiver : kTextMouseByCable;
}

}  // namespace

ConnectionState::ConnectionState(DeviceState& state, WorkerView& view, ModelSession& model)
    : state_(state), view_(view), model_(model) {}

void ConnectionState::ChangeCurrentDevice(int deviceType) {
    currentType_ = deviceType;
    DeviceManager::Instance().SetCurrentType(deviceType);  // also drops the cached handle
    WriteDeviceType(deviceType);
    ActivateModel(deviceType);
}

void ConnectionState::ActivateModel(int deviceType) {
    model_.Activate(deviceType);
    state_.SetShowDpiTips(model_.State().show_dpi_tips);
}

void ConnectionState::Rescan() {
    DeviceManager& manager = DeviceManager::Instance();
    // The saved type is read before the rebuild, so it is the user's saved choice that gets
    // restored and preselected below.
    const int saved = ReadDeviceType();

    manager.RebuildRecords();

    std::vector<DeviceRecord> records;
    manager.SetCurrentType(0);
    manager.CollectRecords(false, records);
    manager.SetCurrentType(saved);

    view_.SetAllDeviceState(0);
    bool identified = false;
    for (const DeviceRecord& record : records) {
        // Entries without a positive model type are not listed, but they still count toward
        // connected_ below.
        if (record.dev_type <= 0) continue;
        identified = true;
        view_.SetDeviceState(record.dev_type, record.dev_mode, record.link_state);
        view_.SetDeviceVersion(record.dev_type, record.release_number);
    }

    if (identified) {
        view_.SetSelectDevice(saved);
        // The model is taken back from the window's selection rather than from saved, so the
        // current device matches what the list shows.
        ChangeCurrentDevice(view_.GetSelectDevice());
    }

    if (!records.empty()) {
        connected_ = true;
        const int kind = manager.GetConnectionKind();
        if (kind == kConnectionNone) {
            view_.ShowNoDeviceView();
            view_.SetTitle(kTextNoDevice);
            view_.ShowDeviceList(false);
            state_.SetMouseOnline(false);
        } else {
            view_.ShowDeviceView();
            view_.SetTitle(TitleFor(kind));
            state_.SetMouseOnline(true);
        }
        // With kConnectionNone the mouse was just set offline, so the list stays hidden.
        if (state_.MouseOnline()) view_.ShowDeviceList(true);
    } else {
        connected_ = false;
        state_.SetMouseOnline(false);
        view_.ShowNoDeviceView();
        view_.SetTitle(kTextNoDevice);
        view_.ShowDeviceList(false);
    }

    view_.ClosePopups();
}

bool ConnectionState::OnDeviceChosen(int deviceType, const std::function<void(JobCode)>& queueJob) {
    DeviceManager& manager = DeviceManager::Instance();
    if (!manager.IsTypePresent(deviceType)) {
        view_.ShowMessageBox(kTextNoMouseConnected, kTextNoMouseFound, 0);
        return false;
    }
    // Picking the current model again skips the reactivation but still refreshes the title and
    // queues the selection job.
    if (deviceType != currentType_.load()) ChangeCurrentDevice(deviceType);
    view_.SetTitle(TitleFor(manager.GetConnectionKind()));
    if (queueJob) queueJob(kJobSelectDevice);
    view_.ShowDeviceView();
    return true;
}

void ConnectionState::OnCommunicationFailure() {
    DeviceManager& manager = DeviceManager::Instance();
    if (manager.GetConnectionKind() != kConnectionReceiver) return;
    view_.ClosePopups();
    view_.SetDeviceState(currentType_.load(), 1, 1);
    // When the mouse is already online, only the model's entry is updated. The title and the
    // receiver entry change only on a failure while the mouse is marked offline, and that failure
    // marks it online.
    if (state_.MouseOnline()) return;
    const int kind = manager.GetConnectionKind();
    view_.SetTitle(TitleFor(kind));
    view_.SetDeviceState(kReceiverEntryType, kind == kConnectionReceiver ? 1 : 0, 1);
    state_.SetMouseOnline(true);
}

}  // namespace vellomir

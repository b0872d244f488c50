/*
 * Passes the worker's view calls to the window on the UI thread. Most calls are wrapped in a
 * lambda and posted to the UiThreadQueue, so they run later on the UI thread in the order they
 * were made. Their arguments are copied into the lambda, so the worker's strings may go away
 * afterwards. Device-list calls also update the shared DeviceListModel right away, so the worker's
 * getters answer at once. A copy of the model state, taken at the title and profile calls, is kept
 * under its own mutex for ShownModel.
 */
#include "ui/WorkerBridge.h"

#include <QImageReader>
#include <QString>

#include "ui/UiThreadQueue.h"
#include "worker/ModelSession.h"

namespace vellomir {

WorkerBridge::WorkerBridge(UiThreadQueue& queue, WorkerView& window, UpdateView& update,
                           DeviceListModel& list, std::filesystem::path skinFolder)
    : queue_(queue), window_(window), update_(update), list_(list), skinFolder_(std::move(skinFolder)) {}

ModelState WorkerBridge::ShownModel() const {
    std::lock_guard lock(snapshotMutex_);
    // The copy is returned under the lock, so a reader never sees a half-written state.
    return shownModel_;
}

void WorkerBridge::TakeModelSnapshot() {
    // With no model attached, the previous snapshot is kept.
    if (model_ == nullptr) return;
    // The state is read before the lock is taken, so the mutex guards only the swap.
    ModelState state = model_->State();
    std::lock_guard lock(snapshotMutex_);
    shownModel_ = std::move(state);
}

template <typename Call>
void WorkerBridge::Window(Call call) {
    // The lambda holds a reference to the view and owns the call. It runs only if it is still in
    // the queue when the UI thread drains it.
    queue_.Post([&window = window_, call = std::move(call)] { call(window); });
}

template <typename Call>
void WorkerBridge::Update(Call call) {
    // This is the same as Window, but it targets the update view.
    queue_.Post([&update = update_, call = std::move(call)] { call(update); });
}

void WorkerBridge::SetBatteryInfo(int first, int second) {
    Window([=](WorkerView& w) { w.SetBatteryInfo(first, second); });
}

void WorkerBridge::SetAllDeviceState(int state) {
    // The model is updated before the post, so GetOnlineDevCount and GetSelectDevice reflect this
    // call even before the window does.
    list_.SetAllDeviceState(state);
    Window([=](WorkerView& w) { w.SetAllDeviceState(state); });
}

void WorkerBridge::SetDeviceState(int deviceType, int mode, int linkState) {
    list_.SetDeviceState(deviceType, mode, linkState);
    Window([=](WorkerView& w) { w.SetDeviceState(deviceType, mode, linkState); });
}

void WorkerBridge::SetDeviceVersion(int deviceType, std::uint32_t releaseNumber) {
    list_.SetDeviceVersion(deviceType, releaseNumber);
    Window([=](WorkerView& w) { w.SetDeviceVersion(deviceType, releaseNumber); });
}

void WorkerBridge::SetDeviceBattery(int deviceType, int batteryA, int batteryB) {
    list_.SetDeviceBattery(deviceType, batteryA, batteryB);
    Window([=](WorkerView& w) { w.SetDeviceBattery(deviceType, batteryA, batteryB); });
}

void WorkerBridge::SetSelectDevice(int deviceType) {
    // The list falls back to a present model; the window's list shows the model's choice.
    list_.SetSelectDevice(deviceType);
    // The list may choose another device than the one asked for; the window is given the list's
    // choice, so the two agree.
    const int chosen = list_.GetSelectDevice();
    Window([=](WorkerView& w) { w.SetSelectDevice(chosen); });
}

int WorkerBridge::GetSelectDevice() {
    // This answers from the model on the calling thread, not from the window's list, which may
    // still have posts pending.
    return list_.GetSelectDevice();
}

int WorkerBridge::GetOnlineDevCount() {
    return list_.GetOnlineDevCount();
}

void WorkerBridge::SetTitle(int textId) {
    // The snapshot is taken when the title changes, so ShownModel matches the model of the title
    // that is being posted.
    TakeModelSnapshot();
    Window([=](WorkerView& w) { w.SetTitle(textId); });
}

void WorkerBridge::ShowDeviceView() {
    Window([](WorkerView& w) { w.ShowDeviceView(); });
}

void WorkerBridge::ShowNoDeviceView() {
    Window([](WorkerView& w) { w.ShowNoDeviceView(); });
}

void WorkerBridge::ShowDeviceList(bool shown) {
    Window([=](WorkerView& w) { w.ShowDeviceList(shown); });
}

void WorkerBridge::ShowNoDeviceControls() {
    Window([](WorkerView& w) { w.ShowNoDeviceControls(); });
}

void WorkerBridge::ClosePopups() {
    Window([](WorkerView& w) { w.ClosePopups(); });
}

void WorkerBridge::ClosePopupPanel() {
    Window([](WorkerView& w) { w.ClosePopupPanel(); });
}

void WorkerBridge::RefreshPages() {
    Window([](WorkerView& w) { w.RefreshPages(); });
}

void WorkerBridge::RefreshLightPage() {
    Window([](WorkerView& w) { w.RefreshLightPage(); });
}

void WorkerBridge::ShowVersions() {
    Window([](WorkerView& w) { w.ShowVersions(); });
}

void WorkerBridge::ShowReceiverVersion(const std::string& version) {
    // The string is copied into the lambda, so it outlives the caller's reference.
    Window([=](WorkerView& w) { w.ShowReceiverVersion(version); });
}

void WorkerBridge::ShowDpiRange(const SensorDpiRange& range) {
    Window([=](WorkerView& w) { w.ShowDpiRange(range); });
}

void WorkerBridge::ShowStageCount(int count) {
    Window([=](WorkerView& w) { w.ShowStageCount(count); });
}

void WorkerBridge::ShowSelectedStage(int index, int sliderPosition) {
    Window([=](WorkerView& w) { w.ShowSelectedStage(index, sliderPosition); });
}

void WorkerBridge::ShowDpiTip(int dpi) {
    Window([=](WorkerView& w) { w.ShowDpiTip(dpi); });
}

ModelView::Size WorkerBridge::SetModelPicture(const std::string& skinRelativePath) {
    // The size is read from the file's header here, on the calling thread; the window loads the
    // picture itself when the call reaches it.
    QImageReader reader(QString::fromStdString((skinFolder_ / skinRelativePath).string()));
    // The reader's size is invalid when the file is missing or unreadable; the post is made either
    // way.
    const QSize size = reader.size();
    Window([=](WorkerView& w) { w.SetModelPicture(skinRelativePath); });
    // An invalid size gives an empty result to the caller; otherwise the header's width and height
    // are returned.
    if (!size.isValid()) return {};
    return {size.width(), size.height()};
}

void WorkerBridge::PlaceModelPicture(const PictureRect& rect) {
    Window([=](WorkerView& w) { w.PlaceModelPicture(rect); });
}

void WorkerBridge::ShowLightingTab(bool shown) {
    Window([=](WorkerView& w) { w.ShowLightingTab(shown); });
}

void WorkerBridge::LayoutPages() {
    Window([](WorkerView& w) { w.LayoutPages(); });
}

void WorkerBridge::ClearKeys() {
    Window([](WorkerView& w) { w.ClearKeys(); });
}

void WorkerBridge::AddKeyLabel(int nameText, int keyCode, int direction, KeyPoint from, KeyPoint to) {
    Window([=](WorkerView& w) { w.AddKeyLabel(nameText, keyCode, direction, from, to); });
}

void WorkerBridge::AddKeyItem(int nameText, int functionText, int keyCode) {
    Window([=](WorkerView& w) { w.AddKeyItem(nameText, functionText, keyCode); });
}

void WorkerBridge::FinishKeys(int count) {
    Window([=](WorkerView& w) { w.FinishKeys(count); });
}

void WorkerBridge::ShowProfileName(const std::string& storedName) {
    // A fresh snapshot is taken with each profile name, because the name follows a model's
    // profiles being loaded.
    TakeModelSnapshot();
    Window([=](WorkerView& w) { w.ShowProfileName(storedName); });
}

void WorkerBridge::RefreshPagesWithoutMacroLists() {
    Window([](WorkerView& w) { w.RefreshPagesWithoutMacroLists(); });
}

void WorkerBridge::RefreshDpiPage() {
    Window([](WorkerView& w) { w.RefreshDpiPage(); });
}

void WorkerBridge::ShowMessageBox(int titleText, int bodyText, int style) {
    Window([=](WorkerView& w) { w.ShowMessageBox(titleText, bodyText, style); });
}

void WorkerBridge::ShowSoftwareVersion(const VersionLabel& label) {
    Update([=](UpdateView& u) { u.ShowSoftwareVersion(label); });
}

void WorkerBridge::EnableSoftwareUpdate(bool enabled) {
    Update([=](UpdateView& u) { u.EnableSoftwareUpdate(enabled); });
}

void WorkerBridge::ShowFirmwareVersion(const VersionLabel& label) {
    Update([=](UpdateView& u) { u.ShowFirmwareVersion(label); });
}

void WorkerBridge::EnableFirmwareUpdate(bool enabled) {
    Update([=](UpdateView& u) { u.EnableFirmwareUpdate(enabled); });
}

void WorkerBridge::UpdateAvailable(int kind) {
    Update([=](UpdateView& u) { u.UpdateAvailable(kind); });
}

void WorkerBridge::SetDownloadProgress(int percent) {
    Update([=](UpdateView& u) { u.SetDownloadProgress(percent); });
}

void WorkerBridge::SetStatus(int percent, const std::string& text) {
    Update([=](UpdateView& u) { u.SetStatus(percent, text); });
}

int WorkerBridge::AskQuestion(const std::string& title, const std::string& body, int style) {
    // This is not queued: it calls the update view directly on the calling thread and returns the
    // box's answer once the box closes.
    return update_.AskQuestion(title, body, style);
}

void WorkerBridge::OpenDownloadDialog() {
    // The dialog opens directly rather than through the queue, so this returns only when the
    // dialog's modal loop ends.
    update_.OpenDownloadDialog();
}

void WorkerBridge::OpenFirmwareDialog() {
    update_.OpenFirmwareDialog();
}

void WorkerBridge::CloseFirmwareDialog() {
    // The close is posted, so it runs after every SetStatus posted before it, and the last status
    // is shown before the box closes.
    Update([](UpdateView& u) { u.CloseFirmwareDialog(); });
}

}  // namespace vellomir

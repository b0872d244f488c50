#pragma once
// The window as the device worker sees it. Every call that changes the window is handed to the UI
// thread in the order it was made (UiThreadQueue) and runs there on the window's own view; the calls
// that must answer at once read state kept here, safe for any thread: the device list's selection
// and online count (a DeviceListModel kept in step with the calls), the size of a model picture (read
// from its file) and the client width (set by the window when it is resized).

#include <atomic>
#include <filesystem>
#include <mutex>

#include "catalogue/ModelState.h"
#include "device/DeviceListModel.h"
#include "update/UpdateView.h"
#include "worker/WorkerView.h"

namespace vellomir {

class ModelSession;
class UiThreadQueue;

class WorkerBridge final : public WorkerView, public UpdateView {
public:
    // `window` and `update` run on the UI thread; `list` holds the catalogue's models; `skinFolder`
    // is where the model pictures' relative paths start.
    WorkerBridge(UiThreadQueue& queue, WorkerView& window, UpdateView& update, DeviceListModel& list,
                 std::filesystem::path skinFolder);

    // UI thread: the window's client width changed.
    void SetClientWidth(int width) { clientWidth_.store(width); }

    // The model session whose state ShownModel copies (set once, before the worker starts).
    void AttachModel(const ModelSession* model) { model_ = model; }
    // Any thread, never waiting on an activation: the state of the current model as it was when the
    // last title or profile name was shown (each follows an activation). Empty before the first.
    ModelState ShownModel() const;

    // DeviceView
    void SetBatteryInfo(int first, int second) override;
    void SetAllDeviceState(int state) override;
    void SetDeviceState(int deviceType, int mode, int linkState) override;
    void SetDeviceVersion(int deviceType, std::uint32_t releaseNumber) override;
    void SetDeviceBattery(int deviceType, int batteryA, int batteryB) override;
    void SetSelectDevice(int deviceType) override;
    int GetSelectDevice() override;
    int GetOnlineDevCount() override;
    void SetTitle(int textId) override;
    void ShowDeviceView() override;
    void ShowNoDeviceView() override;
    void ShowDeviceList(bool shown) override;
    void ShowNoDeviceControls() override;
    void ClosePopups() override;
    void ClosePopupPanel() override;
    void RefreshPages() override;
    void RefreshLightPage() override;
    void ShowVersions() override;
    void ShowReceiverVersion(const std::string& version) override;
    void ShowDpiRange(const SensorDpiRange& range) override;
    void ShowStageCount(int count) override;
    void ShowSelectedStage(int index, int sliderPosition) override;
    void ShowDpiTip(int dpi) override;

    // ModelView
    Size SetModelPicture(const std::string& skinRelativePath) override;
    int ClientWidth() const override { return clientWidth_.load(); }
    void PlaceModelPicture(const PictureRect& rect) override;
    void ShowLightingTab(bool shown) override;
    void LayoutPages() override;
    void ClearKeys() override;
    void AddKeyLabel(int nameText, int keyCode, int direction, KeyPoint from, KeyPoint to) override;
    void AddKeyItem(int nameText, int functionText, int keyCode) override;
    void FinishKeys(int count) override;

    // WorkerView
    void ShowProfileName(const std::string& storedName) override;
    void RefreshPagesWithoutMacroLists() override;
    void RefreshDpiPage() override;
    void ShowMessageBox(int titleText, int bodyText, int style) override;

    // UpdateView: the worker's calls are handed over; AskQuestion and the two dialogs are UI-thread
    // calls and go straight through.
    void ShowSoftwareVersion(const VersionLabel& label) override;
    void EnableSoftwareUpdate(bool enabled) override;
    void ShowFirmwareVersion(const VersionLabel& label) override;
    void EnableFirmwareUpdate(bool enabled) override;
    void UpdateAvailable(int kind) override;
    void SetDownloadProgress(int percent) override;
    void SetStatus(int percent, const std::string& text) override;
    int AskQuestion(const std::string& title, const std::string& body, int style) override;
    void OpenDownloadDialog() override;
    void OpenFirmwareDialog() override;
    void CloseFirmwareDialog() override;

private:
    // Copies the model's state; called where no activation holds the session's lock.
    void TakeModelSnapshot();
    template <typename Call>
    void Window(Call call);
    template <typename Call>
    void Update(Call call);

    UiThreadQueue& queue_;
    WorkerView& window_;
    UpdateView& update_;
    DeviceListModel& list_;
    const std::filesystem::path skinFolder_;
    std::atomic<int> clientWidth_{0};
    const ModelSession* model_ = nullptr;
    mutable std::mutex snapshotMutex_;
    ModelState shownModel_;
};

}  // namespace vellomir

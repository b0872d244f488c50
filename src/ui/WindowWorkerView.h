#pragma once
// The main window's own side of the worker's calls, on the UI thread: the device list, battery,
// connection title, views, model picture, tabs and profile name of the window, the pages' refreshes,
// and the transient windows to close before a device change. The WorkerBridge hands every call here in
// the worker's order. When the profiles of a model were loaded, the problems met opening its settings
// file are shown, each once.

#include <string>

#include "worker/WorkerView.h"

namespace vellomir {

class DeviceMainDlg;

class WindowWorkerView final : public WorkerView {
public:
    explicit WindowWorkerView(DeviceMainDlg& window) : window_(window) {}

    // The text id of the connection title, and the stored name of the current profile (for rebinding).
    int TitleText() const { return titleText_; }
    const std::string& StoredProfileName() const { return profileName_; }
    bool HasProfileName() const { return hasProfileName_; }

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
    int ClientWidth() const override;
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

private:
    void ReportDatabaseProblems();

    DeviceMainDlg& window_;
    int titleText_ = 0;
    std::string profileName_;
    bool hasProfileName_ = false;
};

}  // namespace vellomir

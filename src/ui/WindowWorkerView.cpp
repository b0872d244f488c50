/*
 * Applies the worker's calls to the main window's controls, views and pages. Each control is
 * reached through the window's controls_ and is skipped when it was not created, with the getters
 * answering 0. Page-wide calls fan out through ForEachPage. The title text and profile name are
 * remembered for rebinding after a language switch. Problems met opening a settings file are
 * reported from ShowProfileName.
 */
#include "ui/WindowWorkerView.h"

#include "common/Text.h"
#include "dui/BatteryCtrl.h"
#include "dui/CDeviceList.h"
#include "dui/CDeviceState.h"
#include "dui/CIconButton.h"
#include "dui/MPicture.h"
#include "dui/MTabCtrl.h"
#include "dui/MenuWnd.h"
#include "storage/ConfigDatabase.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/DPIMsgDlg.h"
#include "ui/DeviceMainDlg.h"
#include "ui/MainControlIds.h"
#include "ui/SaveWaitDlg.h"

namespace vellomir {

namespace {

// Transient windows that must not outlive a device change, by window text: closed, or only hidden.
constexpr const char* kClosedOnDeviceChange[] = {"CloseWindowTipDlg", "CustomKeyDlg", "WaitDlg"};
// Closing is posted, so those windows go later from the event loop; the hidden ones stay alive and
// can be shown again.
constexpr const char* kHiddenOnDeviceChange[] = {"KeyboardTip Window", "ComboWnd", "PaletteDlg"};

std::string DescribeProblem(const DatabaseProblem& problem, const UiTexts& texts) {
    switch (problem.kind) {
        case DatabaseProblemKind::kSetAside:
            return texts.Text(kTextSettingsFileSetAside) + "\n" + problem.set_aside.string();
        case DatabaseProblemKind::kCannotOpen:
            return texts.Text(kTextSettingsFileCannotOpen) + "\n" + problem.file.string() + "\n" +
                   problem.reason;
        case DatabaseProblemKind::kCannotWrite:
            return texts.Text(kTextSettingsFileCannotWrite) + "\n" + problem.file.string() + "\n" +
                   problem.reason;
    }
    // Reached only for a kind outside the cases above; the message then has no body.
    return {};
}

}  // namespace

void WindowWorkerView::SetBatteryInfo(int first, int second) {
    // Like the other device calls, this does nothing when the window has no battery control.
    if (auto* battery = window_.controls_.battery) battery->SetBatteryInfo(first, second);
}

void WindowWorkerView::SetAllDeviceState(int state) {
    if (auto* list = window_.controls_.deviceList) list->SetAllDeviceState(state);
    // The browse buttons depend on which devices are present, so they are updated after every
    // state change, with or without a list.
    window_.UpdateBrowseButtons();
}

void WindowWorkerView::SetDeviceState(int deviceType, int mode, int linkState) {
    if (auto* list = window_.controls_.deviceList) list->SetDeviceState(deviceType, mode, linkState);
    window_.UpdateBrowseButtons();
}

void WindowWorkerView::SetDeviceVersion(int deviceType, std::uint32_t releaseNumber) {
    if (auto* list = window_.controls_.deviceList) list->SetDeviceVersion(deviceType, releaseNumber);
}

void WindowWorkerView::SetDeviceBattery(int deviceType, int batteryA, int batteryB) {
    if (auto* list = window_.controls_.deviceList) list->SetDeviceBattery(deviceType, batteryA, batteryB);
}

void WindowWorkerView::SetSelectDevice(int deviceType) {
    if (auto* list = window_.controls_.deviceList) list->SetSelectDevice(deviceType);
}

int WindowWorkerView::GetSelectDevice() {
    auto* list = window_.controls_.deviceList;
    // Without a device list, 0 is returned for both the selection and the online count.
    return list != nullptr ? list->GetSelectDevice() : 0;
}

int WindowWorkerView::GetOnlineDevCount() {
    auto* list = window_.controls_.deviceList;
    return list != nullptr ? list->GetOnlineDevCount() : 0;
}

void WindowWorkerView::SetTitle(int textId) {
    // The text id is kept even without a title control, so a later rebind still knows which text
    // to show.
    titleText_ = textId;
    if (auto* title = window_.controls_.connectionTitle) {
        title->SetTitle(window_.texts_.Text(textId));
        // The title shows offline only for kTextNoDevice; every other text counts as online.
        title->SetOnline(textId != kTextNoDevice);
    }
}

void WindowWorkerView::ShowDeviceView() {
    window_.ApplyView(window_.views_.ShowDeviceView());
}

void WindowWorkerView::ShowNoDeviceView() {
    window_.ApplyView(window_.views_.ShowNoDeviceView());
}

void WindowWorkerView::ShowDeviceList(bool shown) {
    window_.ApplyView(window_.views_.ShowDeviceList(shown));
}

void WindowWorkerView::ShowNoDeviceControls() {
    window_.ApplyView(window_.views_.ShowNoDeviceControls());
}

void WindowWorkerView::ClosePopups() {
    // Open message boxes end as refused, so any code waiting on one sees a refusal rather than an
    // answer.
    CUIMessageBox::CloseOpenAsRefused();
    DUI::MenuWnd::CloseAll();
    for (const char* text : kClosedOnDeviceChange) {
        for (DUI::MWindow* found : DUI::MWindow::FindWindows(text))
            found->PostClose(0);
    }
    for (const char* text : kHiddenOnDeviceChange) {
        for (DUI::MWindow* found : DUI::MWindow::FindWindows(text))
            found->ShowWindow(false);
    }
    // The save tip is only hidden, like the windows listed in kHiddenOnDeviceChange.
    if (window_.saveTip_) window_.saveTip_->ShowWindow(false);
    window_.ForEachPage([](MainPage& page) {
        page.ClosePopupPanel();
        page.ClosePopups();
    });
}

void WindowWorkerView::ClosePopupPanel() {
    window_.ForEachPage([](MainPage& page) { page.ClosePopupPanel(); });
}

void WindowWorkerView::RefreshPages() {
    window_.ForEachPage([](MainPage& page) { page.Refresh(true); });
}

void WindowWorkerView::RefreshLightPage() {
    window_.ForEachPage([](MainPage& page) { page.RefreshLights(); });
}

void WindowWorkerView::ShowVersions() {
    window_.ForEachPage([](MainPage& page) { page.ShowVersions(); });
}

void WindowWorkerView::ShowReceiverVersion(const std::string& version) {
    window_.ForEachPage([&](MainPage& page) { page.ShowReceiverVersion(version); });
}

void WindowWorkerView::ShowDpiRange(const SensorDpiRange& range) {
    window_.ForEachPage([&](MainPage& page) { page.ShowDpiRange(range); });
}

void WindowWorkerView::ShowStageCount(int count) {
    window_.ForEachPage([=](MainPage& page) { page.ShowStageCount(count); });
}

void WindowWorkerView::ShowSelectedStage(int index, int sliderPosition) {
    window_.ForEachPage([=](MainPage& page) { page.ShowSelectedStage(index, sliderPosition); });
}

void WindowWorkerView::ShowDpiTip(int dpi) {
    if (window_.dpiTip_) window_.dpiTip_->ShowDpiValue(dpi);
}

ModelView::Size WindowWorkerView::SetModelPicture(const std::string& skinRelativePath) {
    auto* picture = window_.controls_.modelPicture;
    // An empty size is returned when the window has no picture control or the image could not be
    // set.
    if (picture == nullptr || !picture->SetImage(skinRelativePath)) return {};
    const QSize size = picture->ImageSize();
    return {size.width(), size.height()};
}

int WindowWorkerView::ClientWidth() const {
    return window_.GetClientRect().Width();
}

// The picture goes where the window's layout puts it for the present client size, so that it does not
// move when the window is resized later.
void WindowWorkerView::PlaceModelPicture(const PictureRect&) {
    window_.PlaceControls();
}

void WindowWorkerView::ShowLightingTab(bool shown) {
    // The view state is updated even when the tab bar is missing, so the tab's visibility is kept
    // for later.
    if (auto* bar = window_.controls_.tabBar) bar->SetItemVisible(kLightingTabIndex, shown);
    window_.views_.SetTabVisible(kLightingTabIndex, shown);
}

void WindowWorkerView::LayoutPages() {
    window_.LayoutPages();
}

void WindowWorkerView::ClearKeys() {
    window_.ForEachPage([](MainPage& page) { page.ClearKeys(); });
}

void WindowWorkerView::AddKeyLabel(int nameText, int keyCode, int direction, KeyPoint from, KeyPoint to) {
    window_.ForEachPage([&](MainPage& page) { page.AddKeyLabel(nameText, keyCode, direction, from, to); });
}

void WindowWorkerView::AddKeyItem(int nameText, int functionText, int keyCode) {
    window_.ForEachPage([=](MainPage& page) { page.AddKeyItem(nameText, functionText, keyCode); });
}

void WindowWorkerView::FinishKeys(int count) {
    window_.ForEachPage([=](MainPage& page) { page.FinishKeys(count); });
}

void WindowWorkerView::ShowProfileName(const std::string& storedName) {
    // The name and flag are stored before the button is updated, so a rebind can restore the name
    // even when the button is missing.
    profileName_ = storedName;
    hasProfileName_ = true;
    if (auto* button = window_.controls_.profileButton) button->SetTitle(storedName);
    // The profiles are loaded right after a model's settings file was opened, and after the rescan
    // has closed its popups: the moment to tell what went wrong with the file.
    ReportDatabaseProblems();
}

void WindowWorkerView::RefreshPagesWithoutMacroLists() {
    window_.ForEachPage([](MainPage& page) { page.Refresh(false); });
}

void WindowWorkerView::RefreshDpiPage() {
    window_.ForEachPage([](MainPage& page) { page.RefreshDpi(); });
}

void WindowWorkerView::ShowMessageBox(int titleText, int bodyText, int style) {
    // The namespace qualification picks the free function; an unqualified call would find this
    // member first.
    vellomir::ShowMessageBox(&window_, titleText, bodyText, style);
}

void WindowWorkerView::ReportDatabaseProblems() {
    // The core records each problem of a settings file once; every one taken here is shown once.
    for (const DatabaseProblem& problem : ConfigDatabase::Instance().TakeOpenProblems()) {
        vellomir::ShowMessageBox(&window_, kTextSettingsFileTitle, DescribeProblem(problem, window_.texts_),
                                 kMessageBoxNotice);
    }
}

}  // namespace vellomir

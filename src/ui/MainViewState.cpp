/*
 * Tracks which tab and which view (home, device, no device, settings) the main window shows, and
 * turns each request into a ViewChange: a list of (control id, visible) pairs plus the tab to
 * select. Select is the shared step: it leaves the settings view if it is open, remembers the last
 * non-home tab and adds the pairs every tab switch needs. The Show methods append their own pairs
 * after it, so where an id appears twice the later pair decides.
 */
#include "ui/MainViewState.h"

#include "ui/MainControlIds.h"

namespace vellomir {

// The last pair for an id wins, and an id with no pair gives nullopt. For example, SwitchTab(0)
// from the DPI tab adds kIdBattery true, then false, so Shown(kIdBattery) is false.
std::optional<bool> ViewChange::Shown(int id) const {
    std::optional<bool> shown;
    for (const auto& [control, visible] : visibility) {
        if (control == id) shown = visible;
    }
    return shown;
}

MainViewState::MainViewState(std::vector<int> tabItems)
    : tabItems_(std::move(tabItems)),
      tabVisible_(tabItems_.size(), true),
      currentTabId_(tabItems_.empty() ? kTabHome : tabItems_.front()) {}

void MainViewState::SetTabVisible(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(tabVisible_.size())) return;
    tabVisible_[index] = visible;
    // Hiding the remembered tab falls back to kFirstPageTabIndex (1), the first tab after home.
    if (!visible && rememberedIndex_ == index) rememberedIndex_ = kFirstPageTabIndex;
}

void MainViewState::LeaveSettings(ViewChange& change) {
    if (!settingsShown_) return;
    settingsShown_ = false;
    change.visibility.insert(change.visibility.end(), {{kIdPageProgramSettings, false},
                                                       {kIdCloseButton, true},
                                                       {kIdMinimizeButton, true},
                                                       {kIdSettingsButton, true},
                                                       {kIdMaximizeButton, true}});
}

void MainViewState::Select(int index, ViewChange& change) {
    // An out-of-range index changes nothing, not even the settings view.
    if (index < 0 || index >= static_cast<int>(tabItems_.size())) return;
    LeaveSettings(change);
    const int item = tabItems_[index];
    auto& v = change.visibility;
    // Leaving the home tab re-shows the model picture; when the target is home as well, the later
    // false pair overrides it.
    if (currentTabId_ == kTabHome) v.emplace_back(kIdModelPicture, true);
    // Select never remembers home, so ShowDeviceView and ReturnFromSettings go back to the last
    // page tab.
    if (index != kHomeTabIndex) rememberedIndex_ = index;
    v.emplace_back(kIdBattery, true);
    // The home tab hides the tab chrome, the device controls and the battery that was shown just
    // above.
    if (item == kTabHome) {
        v.insert(v.end(), {{kIdModelPicture, false},
                           {kIdTabBackground, false},
                           {kIdTabBar, false},
                           {kIdConnectionTitle, false},
                           {kIdProfileButton, false},
                           {kIdFactoryResetButton, false},
                           {kIdBattery, false}});
    }
    currentTabId_ = item;
    currentIndex_ = index;
    change.selectTab = index;
}

ViewChange MainViewState::SwitchTab(int index) {
    ViewChange change;
    Select(index, change);
    return change;
}

ViewChange MainViewState::ShowNoDeviceView() {
    ViewChange change;
    LeaveSettings(change);
    Select(kHomeTabIndex, change);
    // These pairs come after Select's home pairs, so kIdConnectionTitle, which Select hid, ends up
    // shown.
    change.visibility.insert(change.visibility.end(), {{kIdPageHome, true},
                                                       {kIdNoDevicePicture, true},
                                                       {kIdNoDeviceText, true},
                                                       {kIdConnectionTitle, true},
                                                       {kIdTabBackground, false},
                                                       {kIdTabBar, false},
                                                       {kIdModelPicture, false},
                                                       {kIdDeviceList, false}});
    return change;
}

ViewChange MainViewState::ShowDeviceList(bool shown) {
    ViewChange change;
    // Hiding the list alone selects no tab and leaves the settings view as it is.
    if (!shown) {
        change.visibility.emplace_back(kIdDeviceList, false);
        return change;
    }
    LeaveSettings(change);
    Select(kHomeTabIndex, change);
    change.visibility.insert(
        change.visibility.end(),
        {{kIdPageHome, true}, {kIdDeviceList, true}, {kIdNoDevicePicture, false}, {kIdNoDeviceText, false}});
    return change;
}

ViewChange MainViewState::ShowNoDeviceControls() {
    ViewChange change;
    change.visibility = {{kIdDeviceList, false}, {kIdNoDevicePicture, true}, {kIdNoDeviceText, true}};
    return change;
}

ViewChange MainViewState::ShowDeviceView() {
    ViewChange change;
    LeaveSettings(change);
    // Returns to the remembered page tab, then shows the chrome that the no-device view hid.
    Select(rememberedIndex_, change);
    change.visibility.insert(change.visibility.end(), {{kIdTabBackground, true},
                                                       {kIdTabBar, true},
                                                       {kIdModelPicture, true},
                                                       {kIdConnectionTitle, true},
                                                       {kIdProfileButton, true},
                                                       {kIdFactoryResetButton, true},
                                                       {kIdNoDevicePicture, false},
                                                       {kIdNoDeviceText, false}});
    return change;
}

ViewChange MainViewState::ShowSettingsView() {
    ViewChange change;
    // No tab is selected here. The flag makes the next LeaveSettings restore the buttons hidden
    // here.
    settingsShown_ = true;
    change.visibility = {{kIdTabBackground, false},     {kIdTabBar, false},
                         {kIdModelPicture, false},      {kIdBattery, false},
                         {kIdSettingsButton, false},    {kIdMaximizeButton, false},
                         {kIdPageProgramSettings, true}};
    return change;
}

ViewChange MainViewState::ReturnFromSettings(bool deviceConnected) {
    ViewChange change;
    LeaveSettings(change);
    // currentTabId_ still holds the tab shown before the settings view, because ShowSettingsView
    // does not change it. If no device is connected or that tab was home, the view goes back to
    // the home page.
    if (deviceConnected && currentTabId_ != kTabHome) {
        Select(rememberedIndex_, change);
        change.visibility.insert(
            change.visibility.end(),
            {{kIdTabBackground, true}, {kIdTabBar, true}, {kIdModelPicture, true}, {kIdBattery, true}});
    } else {
        Select(kHomeTabIndex, change);
        change.visibility.emplace_back(kIdPageHome, true);
    }
    return change;
}

}  // namespace vellomir

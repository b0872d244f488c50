#pragma once
// Which controls of the main window each view shows, and the tab bookkeeping: the tab that is
// current, the last non-home tab (restored when the device view comes back) and whether the program
// settings page stands in place of the tab bar. Pure: every operation returns the changes for the
// window to apply, in order.

#include <optional>
#include <utility>
#include <vector>

namespace vellomir {

struct ViewChange {
    // Control id and whether it is shown, in the order to apply.
    std::vector<std::pair<int, bool>> visibility;
    // Tab index to select in the tab bar (the tab switch itself is already in `visibility`).
    std::optional<int> selectTab;

    // The last state given to `id` in this change; nothing when the change does not touch it.
    std::optional<bool> Shown(int id) const;
};

class MainViewState {
public:
    // The tab item id of every tab index, in tab bar order.
    explicit MainViewState(std::vector<int> tabItems);

    int CurrentTabId() const { return currentTabId_; }
    int CurrentTabIndex() const { return currentIndex_; }
    int RememberedTabIndex() const { return rememberedIndex_; }
    bool SettingsShown() const { return settingsShown_; }

    // The user (or a view) selected the tab at `index`.
    ViewChange SwitchTab(int index);
    // A tab was shown or hidden; a hidden tab is no longer restored.
    void SetTabVisible(int index, bool visible);

    // Home page with the no-device picture and text, first tab.
    ViewChange ShowNoDeviceView();
    // Home page with the device list (first tab), or only the list hidden.
    ViewChange ShowDeviceList(bool shown);
    // The no-device picture and text in place of the device list.
    ViewChange ShowNoDeviceControls();
    // The configuration pages on the remembered tab.
    ViewChange ShowDeviceView();
    // The program settings page in place of the tab bar.
    ViewChange ShowSettingsView();
    // The settings page's return button: back to the remembered tab when a device is connected and
    // the home tab was not current, otherwise to the home page.
    ViewChange ReturnFromSettings(bool deviceConnected);

private:
    void LeaveSettings(ViewChange& change);
    void Select(int index, ViewChange& change);

    std::vector<int> tabItems_;
    std::vector<bool> tabVisible_;
    int currentTabId_;
    int currentIndex_ = 0;
    int rememberedIndex_ = 1;
    bool settingsShown_ = false;
};

}  // namespace vellomir

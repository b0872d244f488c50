// The main window's views and tab bookkeeping, as tables of steps: which controls each step shows or
// hides and which tab it selects.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/MainControlIds.h"
#include "ui/MainViewState.h"

namespace vellomir::test {
namespace {

// Tab ids in bar order. A tab's position here is the index that SwitchTab and selectTab use, so
// index 3 is kTabMacros, as the home-and-back test confirms.
MainViewState NewState() {
    return MainViewState({kTabHome, kTabKeys, kTabDpi, kTabMacros, kTabLighting, kTabDevice});
}

// What a step must leave: controls shown, controls hidden, the tab it selects (-1: none).
struct Expect {
    // Controls named in neither vector go unchecked.
    std::vector<int> shown;
    std::vector<int> hidden;
    // A value of -1 demands that the change selects no tab at all; it does not mean any tab is
    // accepted.
    int selectTab = -1;
};

void Check(const ViewChange& change, const Expect& expect, const std::string& step) {
    for (int id : expect.shown)
        EXPECT_EQ(change.Shown(id), true) << step << ": control " << id;
    for (int id : expect.hidden)
        EXPECT_EQ(change.Shown(id), false) << step << ": control " << id;
    // selectTab is optional: an expected index must be present and equal, and -1 requires it to be
    // empty.
    if (expect.selectTab >= 0) {
        EXPECT_EQ(change.selectTab, expect.selectTab) << step;
    } else {
        EXPECT_FALSE(change.selectTab.has_value()) << step;
    }
}

// Each step runs on a fresh state, so the device view selects the first page tab because no tab is
// remembered yet. Steps that only hide the list or show the no-device controls select no tab.
// Entering settings hides the tab bar and battery, along with the settings and maximize buttons.
TEST(MainViewStateTest, ViewsShowTheirControls) {
    struct Case {
        const char* name;
        std::function<ViewChange(MainViewState&)> step;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {"no device",
         [](MainViewState& s) { return s.ShowNoDeviceView(); },
         {{kIdPageHome, kIdNoDevicePicture, kIdNoDeviceText, kIdConnectionTitle},
          {kIdTabBackground, kIdTabBar, kIdModelPicture, kIdDeviceList, kIdBattery},
          kHomeTabIndex}},
        {"device list",
         [](MainViewState& s) { return s.ShowDeviceList(true); },
         {{kIdPageHome, kIdDeviceList},
          {kIdTabBackground, kIdTabBar, kIdModelPicture, kIdConnectionTitle, kIdProfileButton,
           kIdFactoryResetButton, kIdNoDevicePicture, kIdNoDeviceText},
          kHomeTabIndex}},
        {"list hidden", [](MainViewState& s) { return s.ShowDeviceList(false); }, {{}, {kIdDeviceList}}},
        {"no-device controls",
         [](MainViewState& s) { return s.ShowNoDeviceControls(); },
         {{kIdNoDevicePicture, kIdNoDeviceText}, {kIdDeviceList}}},
        {"device",
         [](MainViewState& s) { return s.ShowDeviceView(); },
         {{kIdTabBackground, kIdTabBar, kIdModelPicture, kIdConnectionTitle, kIdProfileButton,
           kIdFactoryResetButton, kIdBattery},
          {kIdNoDevicePicture, kIdNoDeviceText},
          kFirstPageTabIndex}},
        {"settings",
         [](MainViewState& s) { return s.ShowSettingsView(); },
         {{kIdPageProgramSettings},
          {kIdTabBackground, kIdTabBar, kIdModelPicture, kIdBattery, kIdSettingsButton, kIdMaximizeButton}}},
    };
    for (const Case& c : cases) {
        MainViewState state = NewState();
        Check(c.step(state), c.expect, c.name);
    }
}

// Going home hides the device controls but remembers page tab 3. Showing the device view again
// then selects 3 rather than kFirstPageTabIndex, and brings the tab bar and battery back.
TEST(MainViewStateTest, HomeAndBackRestoresTheLastPageTab) {
    MainViewState state = NewState();
    Check(state.ShowDeviceView(), {{kIdModelPicture, kIdBattery}, {}, kFirstPageTabIndex}, "device view");
    Check(state.SwitchTab(3), {{kIdBattery}, {}, 3}, "macro tab");
    Check(state.SwitchTab(kHomeTabIndex),
          {{}, {kIdModelPicture, kIdTabBar, kIdConnectionTitle, kIdProfileButton, kIdBattery}, kHomeTabIndex},
          "home");
    EXPECT_EQ(state.CurrentTabId(), kTabHome);
    EXPECT_EQ(state.RememberedTabIndex(), 3);
    // The battery comes back with the tab.
    Check(state.ShowDeviceView(), {{kIdModelPicture, kIdBattery, kIdTabBar}, {}, 3}, "device again");
    EXPECT_EQ(state.CurrentTabId(), kTabMacros);
}

// Each case reaches settings after selecting tab 2 with a device shown. Tab 2 and the device
// controls come back only when the user stayed on that tab and a device is connected. Otherwise
// the return goes to the home page with the tab bar hidden.
TEST(MainViewStateTest, SettingsReturnRestoresTheTabOnlyWithADeviceAwayFromHome) {
    struct Case {
        const char* name;
        bool onPageTab;
        bool connected;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {"page tab, connected",
         true,
         true,
         {{kIdTabBar, kIdTabBackground, kIdModelPicture, kIdBattery, kIdSettingsButton, kIdMaximizeButton},
          {kIdPageProgramSettings},
          2}},
        {"page tab, no device",
         true,
         false,
         {{kIdPageHome, kIdSettingsButton, kIdMaximizeButton},
          {kIdPageProgramSettings, kIdTabBar},
          kHomeTabIndex}},
        {"home tab, connected",
         false,
         true,
         {{kIdPageHome, kIdSettingsButton}, {kIdPageProgramSettings, kIdTabBar}, kHomeTabIndex}},
    };
    for (const Case& c : cases) {
        MainViewState state = NewState();
        state.ShowDeviceView();
        state.SwitchTab(2);
        // Going home before opening settings makes home the tab that the return selects, even with
        // a device connected.
        if (!c.onPageTab) state.SwitchTab(kHomeTabIndex);
        state.ShowSettingsView();
        EXPECT_TRUE(state.SettingsShown()) << c.name;
        Check(state.ReturnFromSettings(c.connected), c.expect, c.name);
        EXPECT_FALSE(state.SettingsShown()) << c.name;
    }
}

// Whichever step leaves settings, the settings page goes, the two window buttons it hid come back,
// and SettingsShown clears. The message index names the step by its place in the list.
TEST(MainViewStateTest, AnotherViewOrTabLeavesTheSettingsPage) {
    const std::vector<std::function<ViewChange(MainViewState&)>> leaving = {
        [](MainViewState& s) { return s.ShowDeviceView(); },
        [](MainViewState& s) { return s.ShowNoDeviceView(); },
        [](MainViewState& s) { return s.ShowDeviceList(true); },
        [](MainViewState& s) { return s.SwitchTab(2); },
    };
    for (std::size_t i = 0; i < leaving.size(); ++i) {
        MainViewState state = NewState();
        state.ShowSettingsView();
        const ViewChange change = leaving[i](state);
        EXPECT_EQ(change.Shown(kIdPageProgramSettings), false) << i;
        EXPECT_EQ(change.Shown(kIdSettingsButton), true) << i;
        EXPECT_EQ(change.Shown(kIdMaximizeButton), true) << i;
        EXPECT_FALSE(state.SettingsShown()) << i;
    }
}

// Lighting is remembered on the way home. Hiding it before the device view returns makes the view
// fall back to the first page tab instead.
TEST(MainViewStateTest, AHiddenTabIsNotRestored) {
    MainViewState state = NewState();
    state.ShowDeviceView();
    state.SwitchTab(kLightingTabIndex);
    state.SwitchTab(kHomeTabIndex);
    state.SetTabVisible(kLightingTabIndex, false);
    EXPECT_EQ(state.ShowDeviceView().selectTab, kFirstPageTabIndex);
}

}  // namespace
}  // namespace vellomir::test

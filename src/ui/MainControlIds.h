#pragma once
// The control ids of the main window, its page containers and its tab items. Every id is written
// here once; the window, the pages and the tests use the names.

namespace vellomir {

enum MainControlId : int {
    kIdBackground = 30,
    kIdModelPicture = 31,
    kIdTopBar = 32,
    kIdBottomBar = 33,
    kIdLogo = 34,
    kIdWindowTitle = 35,
    kIdVersionText = 36,
    kIdWebsiteLink = 37,
    kIdCloseButton = 38,
    kIdMinimizeButton = 39,
    kIdSettingsButton = 40,
    kIdMaximizeButton = 41,
    kIdBattery = 43,
    kIdConnectionTitle = 44,
    kIdProfileButton = 45,
    kIdFactoryResetButton = 46,
    kIdTabBackground = 47,
    kIdTabBar = 48,
    // Page containers (MTabLayout).
    kIdPageHome = 49,
    kIdPageKeys = 50,
    kIdPageKeyPanel = 51,  // the key page's function panel
    kIdPageDpi = 52,
    kIdPageMacros = 53,
    kIdPageLighting = 54,
    kIdPageDevice = 55,
    kIdPageProgramSettings = 56,
    // On the home page.
    kIdDeviceList = 57,
    kIdNoDevicePicture = 58,
    kIdNoDeviceText = 59,
    kIdPreviousDevice = 60,
    kIdNextDevice = 61,
    // Controls of the settings pages that the window handles itself.
    kIdDeviceSettingsReset = 250,
    kIdSettingsBackground = 272,
    kIdSettingsReturn = 273,
    kIdSettingsFactoryReset = 277,
};

// Tab items (the id each tab reports) and their indices in the tab bar.
enum MainTabItem : int {
    kTabHome = 1,
    kTabKeys = 2,
    kTabDpi = 3,
    kTabMacros = 4,
    kTabLighting = 5,
    kTabDevice = 7,
};
inline constexpr int kHomeTabIndex = 0;
inline constexpr int kLightingTabIndex = 4;
inline constexpr int kFirstPageTabIndex = 1;

// The window's fixed design size; the layout scale is the client height divided by kDesignHeight.
inline constexpr int kDesignWidth = 1300;
inline constexpr int kDesignHeight = 788;

}  // namespace vellomir

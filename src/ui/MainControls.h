#pragma once
// The main window's own controls, created by BuildMainControls in the order they are stacked (later
// ones on top): background, model picture, bars, logo, titles, link, window buttons, battery,
// connection title, profile and reset buttons, tab bar, the page containers and the home page's
// device list, browse buttons and no-device picture and text. Every text comes from the binder.
// The controls belong to the window; these are its pointers to them.

#include <map>

namespace DUI {
class BatteryCtrl;
class CDeviceList;
class CDeviceState;
class CIconButton;
class CImageButton;
class MButton;
class MControl;
class MDialog;
class MPicture;
class MTabCtrl;
class MTabLayout;
class MText;
}  // namespace DUI

namespace vellomir {

class TextBinder;

struct MainControls {
    DUI::MPicture* background = nullptr;
    DUI::MPicture* modelPicture = nullptr;
    DUI::MPicture* logo = nullptr;
    DUI::MText* windowTitle = nullptr;
    DUI::MText* versionText = nullptr;
    DUI::CImageButton* maximizeButton = nullptr;
    DUI::BatteryCtrl* battery = nullptr;
    DUI::CDeviceState* connectionTitle = nullptr;
    DUI::CIconButton* profileButton = nullptr;
    DUI::MTabCtrl* tabBar = nullptr;
    DUI::CDeviceList* deviceList = nullptr;
    // Page containers by id (kIdPageHome … kIdPageProgramSettings).
    std::map<int, DUI::MTabLayout*> pages;
    // Every control the window places or shows and hides, by id.
    std::map<int, DUI::MControl*> byId;

    DUI::MControl* Find(int id) const;
};

// Creates the controls on `window` and registers their texts with `texts`. The tab bar gets one item
// per tab page; the first is selected.
MainControls BuildMainControls(DUI::MDialog& window, TextBinder& texts);

// Skin names of the maximise button's two faces.
inline constexpr const char* kMaximizeImage = "sysbtn_maximize.png";
inline constexpr const char* kRestoreImage = "sysbtn_restore.png";

}  // namespace vellomir

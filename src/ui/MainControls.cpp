/*
 * Creates the main window's fixed controls and the home page's controls, in stacking order, and
 * returns pointers to them in a MainControls. A local Builder makes each control on a container,
 * gives it its skin image and frame count, records it in byId so Find can return it later, and
 * binds titles and tooltips through the TextBinder. Each tab item is tied to its page container,
 * and texts set outside Title and Tooltip are re-applied through TextBinder::Keep callbacks. A
 * failed creation leaves a null pointer, which the steps after it check.
 */
#include "ui/MainControls.h"

#include "dui/Align.h"
#include "dui/BatteryCtrl.h"
#include "dui/CDeviceList.h"
#include "dui/CDeviceState.h"
#include "dui/CIconButton.h"
#include "dui/CImageButton.h"
#include "dui/CTextButton.h"
#include "dui/MButton.h"
#include "dui/MDialog.h"
#include "dui/MPicture.h"
#include "dui/MTabCtrl.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "texts/TextIds.h"
#include "ui/MainControlIds.h"
#include "ui/TextBinder.h"

namespace vellomir {

namespace {

constexpr int kTitleFontPixels = 18;
constexpr int kConnectionFontPixels = 14;
constexpr int kNoDeviceFontPixels = 20;
constexpr int kTabItemWidth = 190;
constexpr int kTabItemHeight = 60;

// Links a page container to the item id its tab reports, the tab's text number and its icon file.
struct TabPage {
    int pageId;
    int itemId;
    int text;
    const char* icon;
};

// The entry order is the tab order: home first, matching kHomeTabIndex 0, and lighting fifth,
// matching kLightingTabIndex 4. The key panel and program settings containers get no tab.
constexpr TabPage kTabPages[] = {
    {kIdPageHome, kTabHome, kTextTabHome, "icon/tab_home.png"},
    {kIdPageKeys, kTabKeys, kTextTabButtons, "icon/tab_key.png"},
    {kIdPageDpi, kTabDpi, kTextTabDpi, "icon/tab_dpi.png"},
    {kIdPageMacros, kTabMacros, kTextTabMacros, "icon/tab_macro.png"},
    {kIdPageLighting, kTabLighting, kTextTabLighting, "icon/tab_light.png"},
    {kIdPageDevice, kTabDevice, kTextTabDevice, "icon/tab_set.png"},
};

// Creation on a container, keeping the pointer by id.
class Builder {
public:
    Builder(MainControls& controls, TextBinder& texts) : controls_(controls), texts_(texts) {}

    template <class T>
    T* Make(DUI::MContainer& on, int id, const char* image = nullptr, int frames = 1) {
        T* control = on.template CreateControl<T>(id, {});
        // A control that could not be created gets no image and no byId entry, so Find returns
        // null for its id.
        if (control == nullptr) return nullptr;
        if (image != nullptr) control->SetImage(image, frames);
        controls_.byId[id] = control;
        return control;
    }
    template <class T>
    T* Button(DUI::MContainer& on, int id, const char* image, int tooltip) {
        // Buttons made here always use a four-frame image; the tooltip is bound only when the
        // button exists.
        T* button = Make<T>(on, id, image, 4);
        if (button != nullptr) texts_.Tooltip(*button, tooltip);
        return button;
    }
    void Title(DUI::MControl* control, int text) {
        if (control != nullptr) texts_.Title(*control, text);
    }

private:
    MainControls& controls_;
    TextBinder& texts_;
};

}  // namespace

DUI::MControl* MainControls::Find(int id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

MainControls BuildMainControls(DUI::MDialog& window, TextBinder& texts) {
    MainControls c;
    Builder b(c, texts);
    c.background = b.Make<DUI::MPicture>(window, kIdBackground, "main_bkg.png");
    c.modelPicture = b.Make<DUI::MPicture>(window, kIdModelPicture);
    // The model picture starts hidden until a view change shows it.
    if (c.modelPicture != nullptr) c.modelPicture->SetVisible(false);
    b.Make<DUI::MPicture>(window, kIdTopBar, "img_area_caption.png");
    b.Make<DUI::MPicture>(window, kIdBottomBar, "img_area_caption.png");
    c.logo = b.Make<DUI::MPicture>(window, kIdLogo, "logo.png");

    c.windowTitle = b.Make<DUI::MText>(window, kIdWindowTitle);
    if (c.windowTitle != nullptr) {
        c.windowTitle->SetFont(kTitleFontPixels, true);
        c.windowTitle->SetAlignment(DUI::Align::kCenter | DUI::Align::kVCenter);
        b.Title(c.windowTitle, kTextWindowTitle);
    }
    c.versionText = b.Make<DUI::MText>(window, kIdVersionText);
    // The website link gets no field of its own and is reachable only through byId.
    b.Title(b.Make<DUI::CTextButton>(window, kIdWebsiteLink), kTextWebsiteLink);
    b.Button<DUI::CImageButton>(window, kIdCloseButton, "sysbtn_close.png", kTextCloseTip);
    b.Button<DUI::CImageButton>(window, kIdMinimizeButton, "sysbtn_min.png", kTextMinimizeTip);
    b.Button<DUI::CImageButton>(window, kIdSettingsButton, "sysbtn_setting.png", kTextSettingsTip);
    // This is the only window button kept in a field; the header names kRestoreImage as its other
    // face.
    c.maximizeButton =
        b.Button<DUI::CImageButton>(window, kIdMaximizeButton, kMaximizeImage, kTextMaximizeTip);

    c.battery = b.Make<DUI::BatteryCtrl>(window, kIdBattery, "icon/icon_battery_bkg.png");
    if (c.battery != nullptr) {
        c.battery->SetIcons("icon/icon_charge.png", "icon/icon_batteryvalue.png");
        c.battery->AddMTimer();
    }
    c.connectionTitle = b.Make<DUI::CDeviceState>(window, kIdConnectionTitle, "img_area.png", 4);
    if (c.connectionTitle != nullptr) {
        c.connectionTitle->SetFont(kConnectionFontPixels);
        // The connection title starts with the no-device text.
        b.Title(c.connectionTitle, kTextNoDevice);
    }
    c.profileButton = b.Make<DUI::CIconButton>(window, kIdProfileButton, "img_button.png", 4);
    if (c.profileButton != nullptr) {
        c.profileButton->SetIcon("icon/icon_arrow_up.png");
        // The profile word is set directly with the current text, not through Builder::Title.
        c.profileButton->SetTitle(texts.Text(kTextProfileWord));
    }
    b.Title(b.Make<DUI::MButton>(window, kIdFactoryResetButton, "img_button.png", 4), kTextFactoryReset);
    b.Make<DUI::MPicture>(window, kIdTabBackground, "img_tab_bkg.png");
    c.tabBar = b.Make<DUI::MTabCtrl>(window, kIdTabBar, "img_tabitem_bkg.png", 4);
    if (c.tabBar != nullptr) c.tabBar->SetItemSize(kTabItemWidth, kTabItemHeight);

    // Relies on the page ids 49 to 56 being consecutive. It also creates the key panel (51) and
    // program settings (56) containers, and a failed creation still stores a null entry, so pages
    // holds all eight ids.
    for (int id = kIdPageHome; id <= kIdPageProgramSettings; ++id) {
        c.pages[id] = b.Make<DUI::MTabLayout>(window, id);
    }
    if (c.pages[kIdPageProgramSettings] != nullptr) c.pages[kIdPageProgramSettings]->SetVisible(false);
    // The key page's function panel opens only on demand.
    if (c.pages[kIdPageKeyPanel] != nullptr) c.pages[kIdPageKeyPanel]->SetVisible(false);
    if (c.tabBar != nullptr) {
        for (const TabPage& tab : kTabPages) {
            // The returned index is captured so that the Keep callback re-sets this same item's
            // text from tab.text.
            const int index =
                c.tabBar->InsertItem(tab.itemId, texts.Text(tab.text), tab.icon, c.pages[tab.pageId]);
            texts.Keep([&texts, bar = c.tabBar, index, text = tab.text] {
                bar->SetItemText(index, texts.Text(text));
            });
        }
        // Index 0, the home tab, is the first one shown.
        c.tabBar->SetSelectItem(kHomeTabIndex);
    }

    DUI::MTabLayout* home = c.pages[kIdPageHome];
    // Without a home container none of the home page's controls are created, and deviceList stays
    // null.
    if (home == nullptr) return c;
    c.deviceList = b.Make<DUI::CDeviceList>(*home, kIdDeviceList, "area_device.png");
    if (c.deviceList != nullptr) {
        // The device list's version label is re-applied through Keep, like the tab texts.
        texts.Keep(
            [&texts, list = c.deviceList] { list->SetVersionLabel(texts.Text(kTextDeviceListVersion)); });
    }
    b.Button<DUI::CImageButton>(*home, kIdPreviousDevice, "img_btn_pre.png", kTextPreviousDeviceTip);
    b.Button<DUI::CImageButton>(*home, kIdNextDevice, "img_btn_next.png", kTextNextDeviceTip);
    auto* noDevicePicture = b.Make<DUI::MPicture>(*home, kIdNoDevicePicture, "img_area3.png");
    auto* noDeviceText = b.Make<DUI::MText>(*home, kIdNoDeviceText);
    if (noDeviceText != nullptr) {
        noDeviceText->SetFont(kNoDeviceFontPixels);
        noDeviceText->SetAlignment(DUI::Align::kCenter | DUI::Align::kVCenter | DUI::Align::kWordBreak);
        b.Title(noDeviceText, kTextNoMouseFound);
    }
    // The casts give the initializer list a single element type, since the picture and the text
    // are different classes.
    for (DUI::MControl* hidden :
         {static_cast<DUI::MControl*>(noDevicePicture), static_cast<DUI::MControl*>(noDeviceText)}) {
        if (hidden != nullptr) hidden->SetVisible(false);
    }
    return c;
}

}  // namespace vellomir

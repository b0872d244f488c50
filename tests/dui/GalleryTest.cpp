// Renders a window holding every control in the theme's own drawing (no skin) to a PNG for a person to
// look at: $VELLOMIR_GALLERY_DIR/dui-gallery.png when that variable names a folder, else into the test
// sandbox. The test itself checks that the picture was made.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QPixmap>

#include "RecordingDialog.h"
#include "TempDir.h"
#include "dui/BatteryCtrl.h"
#include "dui/CArea.h"
#include "dui/CDeviceList.h"
#include "dui/CDeviceState.h"
#include "dui/CHelpButton.h"
#include "dui/CIconButton.h"
#include "dui/CImageButton.h"
#include "dui/CRoundArea.h"
#include "dui/CTextButton.h"
#include "dui/DListBox.h"
#include "dui/MButton.h"
#include "dui/MButton2.h"
#include "dui/MComboBox.h"
#include "dui/MComboBox2.h"
#include "dui/MPicture.h"
#include "dui/MProgress.h"
#include "dui/MProgress2.h"
#include "dui/MTabCtrl.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "dui/Manager.h"
#include "dui/NumberEdit.h"

namespace {

using vellomir::test::RecordingDialog;

void BuildGallery(DUI::MDialog& d) {
    // These sizes match the dialog created at 1300 x 788 in the test and the image size it checks.
    const int W = 1300, H = 788;
    d.CreateControl<DUI::MPicture>(30, {0, 0, W, H})->SetImage("main_bkg.png");
    // Caption strips 50 pixels high run across the top and the bottom, each 1 pixel inside the
    // border.
    d.CreateControl<DUI::MPicture>(32, {1, 1, W - 1, 50})->SetImage("img_area_caption.png");
    d.CreateControl<DUI::MPicture>(33, {1, H - 50, W - 1, H - 1})->SetImage("img_area_caption.png");
    // The title is 260 wide around the middle, from x = 520 to x = 780.
    auto* title = d.CreateControl<DUI::MText>(35, {W / 2 - 130, 10, W / 2 + 130, 40}, "Vellomir");
    title->SetFont(18, true);
    title->SetAlignment(DUI::Align::kCenter | DUI::Align::kVCenter);
    d.CreateControl<DUI::MText>(36, {25, H - 38, 225, H - 12}, "Version: v1.0.3")->SetTextColor(0xFFA3ADBA);
    d.CreateControl<DUI::CTextButton>(37, {W / 2 - 400, H - 38, W / 2 + 400, H - 12}, "www.vellomir.example");
    // The system buttons go from right to left.
    const std::pair<int, const char*> system[] = {{38, "sysbtn_close.png"},
                                                  {39, "sysbtn_min.png"},
                                                  {40, "sysbtn_setting.png"},
                                                  {41, "sysbtn_maximize.png"}};
    int right = W - 20;
    for (const auto& [id, image] : system) {
        // Each button is 30 wide and the next one starts 32 further left. From right = 1280 the
        // close button spans 1250..1280, minimise 1218..1248, setting 1186..1216 and maximise
        // 1154..1184.
        d.CreateControl<DUI::CImageButton>(id, {right - 30, 10, right, 40})->SetImage(image, 4);
        right -= 32;
    }
    auto* battery = d.CreateControl<DUI::BatteryCtrl>(43, {W - 130, 50, W - 35, 80});
    // A first value of 0 with 72 shows a level of 72 that is not charging.
    battery->SetBatteryInfo(0, 72);
    auto* state = d.CreateControl<DUI::CDeviceState>(44, {25, 11, 175, 38}, "Mouse by cable");
    state->SetOnline(true);
    auto* profile = d.CreateControl<DUI::CIconButton>(45, {W - 170, H - 38, W - 20, H - 12}, "Profile 1");
    profile->SetIcon("icon\\icon_arrow_up.png");
    d.CreateControl<DUI::MButton>(46, {W - 330, H - 38, W - 190, H - 12}, "Factory reset");
    d.CreateControl<DUI::MPicture>(47, {1, 50, 201, H - 50})->SetImage("img_tab_bkg.png");

    // The page is created before the tabs so it can be attached to one tab item.
    auto* page = d.CreateControl<DUI::MTabLayout>(50, {200, 80, W - 20, H - 50});
    auto* tabs = d.CreateControl<DUI::MTabCtrl>(48, {1, 120, 191, 480});
    const std::pair<int, const char*> items[] = {{1, "Home"},   {2, "Keys"},     {3, "DPI"},
                                                 {4, "Macros"}, {5, "Lighting"}, {7, "Device"}};
    const char* icons[] = {"icon\\tab_home.png",  "icon\\tab_key.png",   "icon\\tab_dpi.png",
                           "icon\\tab_macro.png", "icon\\tab_light.png", "icon\\tab_set.png"};
    for (int i = 0; i < 6; ++i)
        tabs->InsertItem(items[i].first, items[i].second, icons[i], i == 2 ? page : nullptr);
    tabs->SetSelectItem(2);

    // Left column on the page: panels, texts, buttons of every kind.
    page->CreateControl("MPicture", 192, {230, 80, 730, 700}, "")->SetImage("img_area_bkg.png");
    auto* caption = page->CreateControl<DUI::MText>(194, {250, 92, 710, 122}, "Buttons and selectors");
    caption->SetFont(18, true);
    page->CreateControl<DUI::MButton>(67, {250, 136, 400, 170}, "Reset all keys");
    auto* primary = page->CreateControl<DUI::MButton>(98, {412, 136, 530, 170}, "Apply");
    primary->SetPrimary(true);
    auto* disabled = page->CreateControl<DUI::MButton>(248, {542, 136, 700, 170}, "Check update");
    disabled->SetEnabled(false);
    page->CreateControl<DUI::CImageButton>(71, {250, 182, 280, 212})->SetImage("btn_reset.png", 4);
    page->CreateControl<DUI::CImageButton>(273, {290, 182, 320, 212})->SetImage("img_return.png", 4);
    page->CreateControl<DUI::CImageButton>(60, {330, 182, 360, 212})->SetImage("img_btn_pre.png", 4);
    page->CreateControl<DUI::CImageButton>(61, {370, 182, 400, 212})->SetImage("img_btn_next.png", 4);
    page->CreateControl<DUI::CHelpButton>(300, {410, 185, 434, 209})->SetTooltip("Help");
    for (const auto& [id, text] : {std::pair{94, "Ctrl"}, std::pair{95, "Win"}, std::pair{96, "Alt"}}) {
        auto* toggle =
            page->CreateControl("MButton3", id, {450 + (id - 94) * 78, 182, 520 + (id - 94) * 78, 212}, text);
        toggle->SetCheck(id == 94);
    }
    auto* selector = page->CreateControl<DUI::MComboBox2>(73, {250, 226, 700, 260});
    selector->AddItem("Left button", 1);
    selector->SetCurSel(0);
    selector->SetCheck(true);
    page->CreateControl<DUI::MButton2>(85, {250, 270, 700, 306}, "Key combination")->SetSideText("Settings");
    page->CreateControl<DUI::MButton2>(89, {250, 314, 700, 350}, "Disable key")->SetSideText("Settings");
    auto* check = page->CreateControl("CCheckButton", 143, {250, 366, 470, 392}, "Wake on move");
    check->SetCheck(true);
    page->CreateControl("CCheckButton", 144, {480, 366, 700, 392}, "Light off on move");
    auto* radio1 = page->CreateControl("CRadioButton", 129, {250, 400, 370, 426}, "1.0mm");
    auto* radio2 = page->CreateControl("CRadioButton", 130, {380, 400, 500, 426}, "2.0mm");
    // Both radios get the group name LOD, and radio2 is then checked.
    radio1->SetGroup("LOD");
    radio2->SetGroup("LOD");
    radio2->SetCheck(true);
    page->CreateControl("CCheckButton", 282, {510, 400, 700, 426}, "Start minimised")->SetEnabled(false);
    page->CreateControl<DUI::MText>(278, {250, 440, 370, 470}, "Language");
    auto* combo = page->CreateControl<DUI::MComboBox>(279, {380, 440, 700, 470});
    combo->AddItem("English", 1033);
    // A second item with a colour, so both item kinds are drawn.
    combo->AddItem("1000Hz", 1, {}, 0x20A3FF);
    combo->SetCurSel(0);
    page->CreateControl<DUI::MText>(230, {250, 484, 290, 514}, "R");
    page->CreateControl("MEdit", 231, {290, 484, 360, 514}, "255")->SetAlignment(DUI::Align::kCenter);
    page->CreateControl<DUI::MText>(232, {380, 484, 470, 514}, "Response");
    page->CreateControl<DUI::NumberEdit>(139, {470, 484, 560, 514}, "8");
    page->CreateControl<DUI::CArea>(227, {580, 484, 640, 514})->SetColor(0xD027FB);
    page->CreateControl<DUI::CRoundArea>(237, {650, 492, 664, 506});
    page->CreateControl<DUI::CArea>(283, {250, 528, 700, 529})->SetColor(0x4A4233);
    auto* progress = page->CreateControl<DUI::MProgress>(33, {250, 542, 700, 562});
    progress->SetRange(16000);
    progress->SetPos(6400);
    auto* running = page->CreateControl<DUI::MProgress2>(34, {250, 572, 700, 592});
    running->SetRun(1, -1);
    auto* list = page->CreateControl<DUI::DListBox>(300, {250, 604, 700, 690});
    for (const char* row : {"Key A down", "Delay 20 ms", "Key A up"})
        list->AddString(row);
    list->SetCurSel(1);
    auto* wrapped = page->CreateControl<DUI::MText>(301, {250, 694, 700, 700}, "");
    // The wrapped text is created but hidden.
    wrapped->SetVisible(false);

    // Right column: the device list with two found models.
    auto* devices = page->CreateControl<DUI::CDeviceList>(57, {750, 100, W - 30, 560});
    devices->SetVersionLabel("Firmware");
    devices->AddDevice("Vellomir Arc", 1, "device/arc.png");
    devices->AddDevice("Vellomir Drift", 2, "device/drift.png");
    devices->AddDevice("Vellomir Apex 8K", 3, "device/apex8k.png");
    // SetAllDeviceState(0) clears every model. Only Arc and Drift then get a state, so Apex stays
    // unlisted, as in DeviceListTest.
    devices->SetAllDeviceState(0);
    devices->SetDeviceState(1, 0, 1);
    devices->SetDeviceVersion(1, 0x102);
    devices->SetDeviceState(2, 1, 1);
    devices->SetDeviceVersion(2, 0x105);
    // Drift has its first flag set, a version and a battery reading, so its card shows all three.
    devices->SetDeviceBattery(2, 0x5A, 0);
    devices->SetSelectDevice(2);
    auto* message = page->CreateControl<DUI::MText>(
        59, {750, 580, W - 30, 690},
        "No device found. Connect the mouse by cable or plug in its receiver; "
        "a long message wraps onto the next lines.");
    message->SetFont(16);
    message->SetAlignment(DUI::Align::kCenter | DUI::Align::kVCenter);
}

TEST(Gallery, RendersEveryControlToAPicture) {
    // The current instance path is kept so it can be restored after the grab.
    const std::filesystem::path previous = DUI::Manager::GetInstance();
    vellomir::test::TempDir noSkin;
    // An empty temporary folder as the instance path leaves no skin images to load, so the
    // controls draw with the theme alone.
    DUI::Manager::SetInstance(noSkin.path());
    RecordingDialog dialog(1300, 788, "Gallery");
    BuildGallery(dialog);
    // grab paints the window and its children into a pixmap, which is then turned into an image.
    const QImage image = dialog.GetSafeHwnd()->grab().toImage();
    // The path is restored before the size assertion, so a failure there cannot leave the instance
    // changed.
    DUI::Manager::SetInstance(previous);
    ASSERT_EQ(image.size(), QSize(1300, 788));

    const char* folder = ::getenv("VELLOMIR_GALLERY_DIR");
    const std::filesystem::path out =
        (folder != nullptr && *folder != '\0' ? std::filesystem::path(folder) : noSkin.path()) /
        "dui-gallery.png";
    // save returns false if the file could not be written, and the path is then printed with the
    // failure.
    EXPECT_TRUE(image.save(QString::fromStdString(out.string()), "PNG")) << out;
    EXPECT_TRUE(std::filesystem::is_regular_file(out));
}

}  // namespace

// Pictures of the real main window for a person to look at: every view, every tab of the device view
// and the dialogs the window opens, with the simulated devices. Each case writes PNG files named after
// what they show into the folder VELLOMIR_SCREENSHOTS names (scripts/screenshots.sh sets it, the name
// prefix and the screen size).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "MainWindowRig.h"
#include "dui/CDeviceList.h"
#include "dui/CRecordList.h"
#include "dui/DPIControl.h"
#include "dui/MComboBox.h"
#include "dui/MDialog.h"
#include "dui/MTabCtrl.h"
#include "dui/MouseKeyCtrl.h"
#include "protocol/LightPageRules.h"
#include "sim/SimulatedMouse.h"
#include "storage/LightStore.h"
#include "texts/Languages.h"
#include "ui/DPIMsgDlg.h"
#include "ui/DpiPage.h"
#include "ui/KeyPage.h"
#include "ui/LightPage.h"
#include "ui/LightPageLayout.h"
#include "ui/MacroEventEditor.h"
#include "ui/MacroPage.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"
#include "ui/ProgramSettingsPage.h"
#include "ui/SaveWaitDlg.h"
#include "ui/WindowMessages.h"

namespace vellomir::test {
namespace {

std::filesystem::path OutputFolder() {
    const char* folder = std::getenv("VELLOMIR_SCREENSHOTS");
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::current_path();
}

// VELLOMIR_SCREENSHOT_PREFIX goes in front of every name (the runs on other screen sizes).
std::string Prefix() {
    const char* prefix = std::getenv("VELLOMIR_SCREENSHOT_PREFIX");
    return prefix != nullptr ? prefix : "";
}

void Save(const QPixmap& picture, const std::string& name) {
    const std::filesystem::path file = OutputFolder() / (Prefix() + name + ".png");
    EXPECT_TRUE(picture.save(QString::fromStdString(file.string()))) << file;
}

void SaveWindow(MainWindowRig& rig, const std::string& name) {
    rig.Settle();
    Save(rig.window().Widget()->grab(), name);
}

// The window with a dialog drawn where it stands over it.
void SaveWithDialog(MainWindowRig& rig, DUI::MDialog& dialog, const std::string& name) {
    QPixmap picture = rig.window().Widget()->grab();
    QPainter painter(&picture);
    const DUI::Rect window = rig.window().GetWindowRect();
    const DUI::Rect popup = dialog.GetWindowRect();
    painter.drawPixmap(popup.left - window.left, popup.top - window.top, dialog.GetSafeHwnd()->grab());
    painter.end();
    Save(picture, name);
}

// Answers every modal dialog with `answer` after saving a picture of it over the window.
DUI::MDialog::ModalResponder Picture(MainWindowRig& rig, const std::string& name, std::optional<int> answer) {
    return [&rig, name, answer](DUI::MDialog& dialog) -> std::optional<int> {
        SaveWithDialog(rig, dialog, name);
        return answer;
    };
}

TEST(Screenshots, NoDevice) {
    MainWindowRig rig("");
    ASSERT_TRUE(rig.WaitForStartup());
    SaveWindow(rig, "no-device");
    {
        DUI::ScopedModalResponder responder(Picture(rig, "message-no-mouse", DUI::kModalOK));
        rig.Click(kIdProfileButton);
    }
    rig.Click(kIdSettingsButton);
    SaveWindow(rig, "settings-no-device");
}

TEST(Screenshots, DeviceListTabsAndSettings) {
    MainWindowRig rig("arc,drift-receiver");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.DeviceList().Listed().size() == 2; }));
    SaveWindow(rig, "device-list");

    ASSERT_TRUE(rig.ChooseDevice(1));
    const char* const tabs[] = {"home", "buttons", "dpi", "macros", "lighting", "device"};
    for (int index = 1; index < 6; ++index) {
        rig.TabBar().ChooseItem(index);
        SaveWindow(rig, std::string("device-") + tabs[index]);
    }
    rig.Click(kIdSettingsButton);
    SaveWindow(rig, "settings");
    rig.Click(kIdSettingsReturn);

    rig.TabBar().ChooseItem(0);
    ASSERT_TRUE(rig.ChooseDevice(2));
    SaveWindow(rig, "device-receiver");
}

// Both settings pages after switching to the other shipped language on the program settings page.
TEST(Screenshots, SettingsPagesInChinese) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.ChooseDevice(1));
    rig.Click(kIdSettingsButton);
    auto* choice = dynamic_cast<DUI::MComboBox*>(rig.Control(kIdLanguageChoice));
    ASSERT_NE(choice, nullptr);
    const std::string english = rig.Title(kIdLanguageLabel);
    for (int i = 0; i < choice->GetCount(); ++i) {
        if (choice->GetItemData(i) == kSimplifiedChinese) choice->ChooseItem(i);
    }
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.Title(kIdLanguageLabel) != english; }));
    SaveWindow(rig, "settings-zh");
    rig.Click(kIdSettingsReturn);
    rig.TabBar().ChooseItem(5);
    SaveWindow(rig, "device-device-zh");
    rig.window().ChangeLanguage(kEnglish);
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.Title(kIdLanguageLabel) == english; }));
}

TEST(Screenshots, Dialogs) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.ChooseDevice(1));
    {
        DUI::ScopedModalResponder responder(Picture(rig, "profile-chooser", DUI::kModalCancel));
        rig.Click(kIdProfileButton);
        ASSERT_TRUE(rig.WaitUntil([&] { return !rig.window().session().tasks().Busy(); }));
        rig.Settle();
    }
    {
        DUI::ScopedModalResponder responder(Picture(rig, "factory-reset-question", DUI::kModalOK));
        const unsigned long jobs = rig.window().session().worker().JobsRun();
        rig.Click(kIdFactoryResetButton);
        ASSERT_TRUE(rig.WaitForJobs(jobs + 1));
    }
    if (auto tips = DUI::MWindow::FindWindows(SaveWaitDlg::kWindowText); !tips.empty()) {
        Save(tips.front()->GetSafeHwnd()->grab(), "save-tip");
    }
    auto mouse = std::dynamic_pointer_cast<sim::SimulatedMouse>(rig.devices().at(0));
    ASSERT_TRUE(mouse);
    mouse->PressDpiButton();
    const auto dpiTipShown = [] {
        auto tips = DUI::MWindow::FindWindows(DPIMsgDlg::kWindowText);
        return !tips.empty() && tips.front()->IsWindowVisible();
    };
    if (rig.WaitUntil(dpiTipShown)) {
        Save(DUI::MWindow::FindWindows(DPIMsgDlg::kWindowText).front()->GetSafeHwnd()->grab(), "dpi-tip");
    }
    SaveWindow(rig, "device-after-dpi-button");
}

TEST(Screenshots, DpiPage) {
    MainWindowRig rig("apex8k");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.ChooseDevice(201));
    rig.TabBar().ChooseItem(2);
    SaveWindow(rig, "dpi-apex8k");
    // The colour chooser over the page, opened from a stage's colour bar.
    auto* stages = dynamic_cast<DUI::DPIControl*>(rig.Control(kIdDpiStages));
    ASSERT_NE(stages, nullptr);
    DUI::ScopedModalResponder responder(Picture(rig, "palette", DUI::kModalCancel));
    stages->ClickColor(stages->GetSelectIndex());
}

TEST(Screenshots, KeyPage) {
    MainWindowRig rig("apex8k");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.ChooseDevice(201));
    rig.TabBar().ChooseItem(1);
    auto* keys = dynamic_cast<DUI::MouseKeyCtrl*>(rig.Control(kIdKeyList));
    ASSERT_NE(keys, nullptr);
    keys->ClickItem(2);
    SaveWindow(rig, "keys-function-panel");
    rig.Click(kIdKeyCombinationButton);
    rig.Click(kIdShiftToggle);
    SaveWindow(rig, "keys-combination");
    rig.Click(kIdFireKeyButton);
    SaveWindow(rig, "keys-fire-key");
}

// The macro page with two macros, the second recorded (keys of our window), then while recording.
TEST(Screenshots, MacroPage) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.ChooseDevice(1));
    rig.TabBar().ChooseItem(3);
    for (int i = 0; i < 2; ++i) {
        rig.Click(kIdNewMacro);
        for (int round = 0; round < 3; ++round)
            rig.Settle();
    }
    rig.Click(kIdRecordButton);
    // Shift, A, B as evdev codes (the X11 keycode is 8 more), pressed and released.
    const std::pair<int, bool> keys[] = {{42, false}, {30, false}, {30, true},
                                         {42, true},  {48, false}, {48, true}};
    for (const auto& [evdev, released] : keys) {
        QKeyEvent key(released ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                      static_cast<quint32>(evdev + 8), 0, 0);
        QCoreApplication::sendEvent(rig.window().Widget(), &key);
    }
    SaveWindow(rig, "macros-recording");
    rig.Click(kIdRecordButton);
    rig.Settle();
    SaveWindow(rig, "macros");

    // The event edit panel for a key row, then for a button row inserted after it, and the key dialog.
    auto& page = *dynamic_cast<MacroPage*>(rig.window().page(kIdPageMacros));
    auto clickRow = [&](int row) {
        page.Editor().List().SetCurSel(row);
        page.OnMessage(kIdEventList, DUI::kNotifyClick, row);
    };
    clickRow(1);
    SaveWindow(rig, "macros-event-key");
    page.OnWindowMessage(kMsgMacroMenu2, insert_item::kLeftButton, 0);
    clickRow(2);
    SaveWindow(rig, "macros-event-button");
    DUI::ScopedModalResponder responder(Picture(rig, "macros-key-dialog", DUI::kModalCancel));
    page.OnWindowMessage(kMsgMacroMenu2, insert_item::kKey, 0);
}

// The lighting page: an effect with brightness and speed, the steady effect with its colour choice,
// and an effect given every group (no shipped model has one) to see them all together.
TEST(Screenshots, LightPage) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.ChooseDevice(1));
    rig.TabBar().ChooseItem(kLightingTabIndex);
    auto* page = dynamic_cast<LightPage*>(rig.window().page(kIdPageLighting));
    auto* effects = dynamic_cast<DUI::MComboBox*>(rig.Control(kIdLightEffect));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(effects, nullptr);
    const auto show = [&](int mode) {
        for (int i = 0; i < effects->GetCount(); ++i) {
            if (effects->GetItemData(i) == mode) effects->ChooseItem(i);
        }
        return rig.WaitUntil([&] { return page->ShownMode() == std::optional<int>(mode); });
    };
    ASSERT_TRUE(show(1));
    SaveWindow(rig, "light-flowing");
    ASSERT_TRUE(show(3));
    SaveWindow(rig, "light-steady");

    const int profile = rig.window().session().state().CurrentProfile();
    LightSetting breathing;
    ASSERT_TRUE(GetLight(profile, 2, breathing));
    breathing.config_func = kLightHasBrightness | kLightHasSpeed | kLightHasOneColour | kLightHasSevenColours;
    ASSERT_TRUE(UpdateLight(2, breathing));
    page->RefreshLights();
    ASSERT_TRUE(rig.WaitUntil([&] { return !page->Refreshing(); }));
    ASSERT_TRUE(show(2));
    SaveWindow(rig, "light-every-group");
}

}  // namespace
}  // namespace vellomir::test

// The main window end to end: real widgets (offscreen), the real worker, the model's SQLite file in
// the sandbox and simulated devices. Waits run the event loop until what the user would see is there.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowRig.h"
#include "SimTestFrames.h"
#include "TempDir.h"
#include "dui/CDeviceList.h"
#include "dui/DListBox.h"
#include "dui/MComboBox.h"
#include "dui/MDialog.h"
#include "dui/MTabCtrl.h"
#include "hid/Frame.h"
#include "platform/AppSettings.h"
#include "platform/Folders.h"
#include "profiles/ConfigKeys.h"
#include "protocol/ProfileValues.h"
#include "protocol/SettingsCommands.h"
#include "sim/SimInterface.h"
#include "sim/SimulatedMouse.h"
#include "storage/ProfileStore.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/DpiPage.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"
#include "ui/ProfileDlg.h"

namespace vellomir::test {
namespace {

// Device types of the shipped catalogue.
constexpr int kArc = 1;
constexpr int kDrift = 2;

std::string English(int id) {
    return ReadLanguageText(BuiltProgramFolder(), kEnglish, id);
}

// Every title of a dialog's controls, joined.
std::string DialogTexts(DUI::MDialog& dialog) {
    std::string texts;
    dialog.ForEachControl([&](DUI::MControl* control) { texts += control->GetTitle() + "\n"; });
    return texts;
}

// The command bytes a device received on its protocol interface, from `from` on.
std::vector<int> Commands(const sim::SimulatedDevice& device, std::size_t from = 0) {
    std::vector<int> commands;
    const auto log = device.Log(sim::kProtocolInterface);
    for (std::size_t i = from; i < log.size(); ++i)
        commands.push_back(log[i].bytes.size() > 1 ? log[i].bytes[1] : -1);
    return commands;
}

std::size_t LogSize(const sim::SimulatedDevice& device) {
    return device.Log(sim::kProtocolInterface).size();
}

// True when `sequence` appears in `commands` in this order (other commands may stand between).
bool InOrder(const std::vector<int>& commands, const std::vector<int>& sequence) {
    auto at = commands.begin();
    for (int command : sequence) {
        at = std::find(at, commands.end(), command);
        if (at == commands.end()) return false;
        ++at;
    }
    return true;
}

// The data bytes of the last frame with `command` the device received.
std::vector<std::uint8_t> LastData(const sim::SimulatedDevice& device, std::uint8_t command,
                                   std::size_t length) {
    const auto log = device.Log(sim::kProtocolInterface);
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        if (it->bytes.size() >= kDataOffset + length && it->bytes[1] == command)
            return {it->bytes.begin() + kDataOffset, it->bytes.begin() + kDataOffset + length};
    }
    return {};
}

std::vector<std::uint8_t> RequestData(const Request& request) {
    const auto data = request.data();
    return {data.begin(), data.begin() + request.dataLength()};
}

// Records every modal dialog by its window text and answers it with `answer` (nullopt: the dialog
// runs; `act` may work its controls first).
struct ModalLog {
    std::vector<std::string> windows;
    std::vector<std::string> texts;
};

DUI::MDialog::ModalResponder Answer(ModalLog& log, std::optional<int> answer,
                                    std::function<void(DUI::MDialog&)> act = {}) {
    return [&log, answer, act](DUI::MDialog& dialog) -> std::optional<int> {
        log.windows.push_back(dialog.GetWindowText());
        log.texts.push_back(DialogTexts(dialog));
        if (act) act(dialog);
        return answer;
    };
}

TEST(MainWindowTest, StartListsBothDevicesAndChoosingTheArcShowsItsPages) {
    MainWindowRig rig("arc,drift-receiver");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.DeviceList().Listed().size() == 2; }));
    const auto listed = rig.DeviceList().Listed();
    EXPECT_EQ(listed[0]->deviceType, kArc);
    EXPECT_EQ(listed[1]->deviceType, kDrift);
    EXPECT_TRUE(listed[0]->Present());
    EXPECT_TRUE(listed[1]->Present());
    EXPECT_TRUE(rig.Shown(kIdDeviceList));
    EXPECT_FALSE(rig.Shown(kIdTabBar));
    EXPECT_FALSE(rig.Shown(kIdNoDeviceText));

    ASSERT_TRUE(rig.ChooseDevice(kArc));
    EXPECT_TRUE(rig.Shown(kIdConnectionTitle));
    EXPECT_EQ(rig.Title(kIdConnectionTitle), English(kTextMouseByCable));
    std::string stored;
    ASSERT_TRUE(GetProfileName(rig.window().session().state().CurrentProfile(), stored));
    EXPECT_EQ(rig.Title(kIdProfileButton), stored);
    EXPECT_TRUE(rig.Shown(kIdProfileButton));
    EXPECT_TRUE(rig.Shown(kIdFactoryResetButton));
    EXPECT_TRUE(rig.Shown(kIdBattery));
    EXPECT_FALSE(rig.Shown(kIdDeviceList));
    EXPECT_EQ(rig.TabBar().GetSelectItem(), kFirstPageTabIndex);

    // The Drift through its receiver: another model becomes current, with the receiver's title.
    rig.TabBar().ChooseItem(kHomeTabIndex);
    ASSERT_TRUE(rig.ChooseDevice(kDrift));
    EXPECT_EQ(rig.window().session().connection().CurrentDeviceType(), kDrift);
    EXPECT_EQ(rig.Title(kIdConnectionTitle), English(kTextMouseByReceiver));
    EXPECT_EQ(ReadDeviceType(), kDrift);
}

TEST(MainWindowTest, TabsRememberTheLastPageAndTheSettingsPageReturns) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.ChooseDevice(kArc));
    DUI::MTabCtrl& tabs = rig.TabBar();

    tabs.ChooseItem(2);  // DPI
    tabs.ChooseItem(kHomeTabIndex);
    EXPECT_FALSE(rig.Shown(kIdTabBar));
    EXPECT_FALSE(rig.Shown(kIdBattery));
    EXPECT_TRUE(rig.Shown(kIdDeviceList));
    // Choosing the device again comes back to the DPI tab, battery and all.
    ASSERT_TRUE(rig.ChooseDevice(kArc));
    EXPECT_EQ(tabs.GetSelectItem(), 2);
    EXPECT_TRUE(rig.Shown(kIdPageDpi));
    EXPECT_TRUE(rig.Shown(kIdBattery));
    EXPECT_TRUE(rig.Shown(kIdModelPicture) || !rig.Control(kIdModelPicture)->HasSkinImage());

    // Settings in place of the tabs, and back to the same tab while the device is there.
    rig.Click(kIdSettingsButton);
    EXPECT_TRUE(rig.Shown(kIdPageProgramSettings));
    EXPECT_TRUE(rig.Shown(kIdSettingsReturn));
    for (int id : {kIdTabBar, kIdTabBackground, kIdBattery, kIdSettingsButton, kIdMaximizeButton})
        EXPECT_FALSE(rig.Shown(id)) << id;
    rig.Click(kIdSettingsReturn);
    EXPECT_FALSE(rig.Shown(kIdPageProgramSettings));
    EXPECT_TRUE(rig.Shown(kIdTabBar));
    EXPECT_TRUE(rig.Shown(kIdSettingsButton));
    EXPECT_EQ(tabs.GetSelectItem(), 2);

    // From the home tab the return goes home.
    tabs.ChooseItem(kHomeTabIndex);
    rig.Click(kIdSettingsButton);
    rig.Click(kIdSettingsReturn);
    EXPECT_TRUE(rig.Shown(kIdPageHome));
    EXPECT_FALSE(rig.Shown(kIdTabBar));
    EXPECT_EQ(tabs.GetSelectItem(), kHomeTabIndex);
}

TEST(MainWindowTest, WithoutADeviceTheProfileButtonAndResetOnlyExplain) {
    MainWindowRig rig("");
    ASSERT_TRUE(rig.WaitForStartup());
    EXPECT_TRUE(rig.Shown(kIdNoDeviceText));
    EXPECT_EQ(rig.Title(kIdNoDeviceText), English(kTextNoMouseFound));
    EXPECT_EQ(rig.Title(kIdConnectionTitle), English(kTextNoDevice));
    EXPECT_FALSE(rig.Shown(kIdDeviceList));

    for (int button : {kIdProfileButton, kIdFactoryResetButton}) {
        ModalLog log;
        DUI::ScopedModalResponder responder(Answer(log, DUI::kModalOK));
        rig.Click(button);
        rig.Settle();
        ASSERT_EQ(log.windows, std::vector<std::string>{CUIMessageBox::kWindowText}) << button;
        EXPECT_NE(log.texts[0].find(English(kTextNoMouseConnected)), std::string::npos) << button;
        EXPECT_NE(log.texts[0].find(English(kTextNoticeTitle)), std::string::npos) << button;
    }
    EXPECT_EQ(rig.window().session().worker().JobsRun(), 2u);
}

TEST(MainWindowTest, ChoosingAProfileWritesEveryOneOfItsSettingsToTheMouse) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(rig.WaitForStartup());
    auto& mouse = *rig.devices().at(0);
    MainSession& session = rig.window().session();
    ASSERT_EQ(session.state().CurrentProfile(), 1);
    // Profile 2 differs from profile 1 in the report rate, the lift-off height and the sleep time.
    const int rate = (ReadProfileInt(1, config_key::kReportRate) + 1) % 4;
    const int liftoff = ReadProfileInt(1, config_key::kLiftoffHeight) == 1 ? 2 : 1;
    const int sleep = ReadProfileInt(1, config_key::kSleepLight) + 5;
    ASSERT_TRUE(WriteProfileInt(2, config_key::kReportRate, rate));
    ASSERT_TRUE(WriteProfileInt(2, config_key::kLiftoffHeight, liftoff));
    ASSERT_TRUE(WriteProfileInt(2, config_key::kSleepLight, sleep));
    const std::size_t logStart = LogSize(mouse);
    const unsigned long jobs = session.worker().JobsRun();

    ModalLog log;
    DUI::ScopedModalResponder responder(Answer(log, std::nullopt, [](DUI::MDialog& dialog) {
        dialog.ForEachControl([](DUI::MControl* control) {
            auto* list = dynamic_cast<DUI::DListBox*>(control);
            if (list == nullptr) return;
            for (int i = 0; i < list->GetCount(); ++i) {
                if (list->GetItemData(i) == 2) list->ChooseItem(i);
            }
        });
    }));
    rig.Click(kIdProfileButton);
    ASSERT_TRUE(rig.WaitForJobs(jobs + 1));
    ASSERT_EQ(log.windows, std::vector<std::string>{ProfileDlg::kWindowText});

    EXPECT_EQ(session.state().CurrentProfile(), 2);
    int active = 0;
    std::vector<ProfileInfo> profiles;
    ListProfiles(profiles);
    for (const ProfileInfo& profile : profiles) {
        if (profile.status == 1) active = profile.profile;
    }
    EXPECT_EQ(active, 2);
    std::string stored;
    ASSERT_TRUE(GetProfileName(2, stored));
    EXPECT_EQ(rig.Title(kIdProfileButton), stored);

    std::vector<int> expected = {command::kKeyTable};
    if (session.model().HasLights()) expected.push_back(command::kLight);
    for (int c :
         {command::kDpiStages, command::kDpiColours, command::kReportRate, command::kSensor, command::kPower})
        expected.push_back(c);
    EXPECT_TRUE(InOrder(Commands(mouse, logStart), expected));

    const Request rateRequest = EncodeReportRate(rate);
    EXPECT_EQ(LastData(mouse, command::kReportRate, rateRequest.dataLength()), RequestData(rateRequest));
    const Request sensorRequest = EncodeSensor(liftoff, ReadProfileInt(2, config_key::kSensorFlag));
    EXPECT_EQ(LastData(mouse, command::kSensor, sensorRequest.dataLength()), RequestData(sensorRequest));
    EXPECT_EQ(LastData(mouse, command::kPower, 1),
              std::vector<std::uint8_t>{static_cast<std::uint8_t>(sleep)});
}

TEST(MainWindowTest, FactoryResetAsksAndOnlyOkResetsTheMouse) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(rig.WaitForStartup());
    auto mouse = std::dynamic_pointer_cast<sim::SimulatedMouse>(rig.devices().at(0));
    ASSERT_TRUE(mouse);
    MainSession& session = rig.window().session();

    {
        ModalLog log;
        DUI::ScopedModalResponder responder(Answer(log, DUI::kModalCancel));
        rig.Click(kIdFactoryResetButton);
        ASSERT_EQ(log.windows.size(), 1u);
        EXPECT_NE(log.texts[0].find(English(kTextAskFactoryReset)), std::string::npos);
    }
    // A job queued after the refusal runs after anything the refusal could have queued.
    const unsigned long jobs = session.worker().JobsRun();
    session.QueueJob(kJobSelectDevice);
    ASSERT_TRUE(rig.WaitForJobs(jobs + 1));
    EXPECT_EQ(mouse->Mouse().FactoryResets(), 0);

    const std::size_t logStart = LogSize(*mouse);
    {
        ModalLog log;
        DUI::ScopedModalResponder responder(Answer(log, DUI::kModalOK));
        rig.Click(kIdFactoryResetButton);
        ASSERT_TRUE(rig.WaitForJobs(jobs + 2));
    }
    EXPECT_EQ(mouse->Mouse().FactoryResets(), 1);
    const std::vector<int> sent = Commands(*mouse, logStart);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), command::kFactoryReset), 1);
}

TEST(MainWindowTest, UnpluggingTheMouseShowsTheNoDeviceView) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.ChooseDevice(kArc));
    rig.backend().Unplug(rig.devices().at(0));
    // The worker shows the view and sets the title in two calls: wait for the second as well.
    ASSERT_TRUE(rig.WaitUntil([&] {
        return rig.Shown(kIdNoDeviceText) && rig.Title(kIdConnectionTitle) == English(kTextNoDevice);
    }));
    EXPECT_TRUE(rig.Shown(kIdNoDevicePicture));
    EXPECT_FALSE(rig.Shown(kIdDeviceList));
    EXPECT_FALSE(rig.Shown(kIdTabBar));
    EXPECT_FALSE(rig.window().session().state().MouseOnline());
}

TEST(MainWindowTest, TextsFollowALanguageSwitchWithoutARestart) {
    MainWindowRig rig("");
    ASSERT_TRUE(rig.WaitForStartup());
    EXPECT_EQ(rig.Title(kIdWindowTitle), English(kTextWindowTitle));
    EXPECT_EQ(rig.Title(kIdWebsiteLink), English(kTextWebsiteLink));
    EXPECT_EQ(rig.Control(kIdCloseButton)->GetTooltip(), English(kTextCloseTip));

    const auto chinese = [](int id) {
        return ReadLanguageText(BuiltProgramFolder(), kSimplifiedChinese, id);
    };
    ASSERT_NE(chinese(kTextWindowTitle), English(kTextWindowTitle));
    rig.window().ChangeLanguage(kSimplifiedChinese);
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.Title(kIdWindowTitle) == chinese(kTextWindowTitle); }));
    EXPECT_EQ(rig.Title(kIdNoDeviceText), chinese(kTextNoMouseFound));
    EXPECT_EQ(rig.Title(kIdConnectionTitle), chinese(kTextNoDevice));
    EXPECT_EQ(rig.Control(kIdCloseButton)->GetTooltip(), chinese(kTextCloseTip));
    EXPECT_EQ(rig.Title(kIdProfileButton), chinese(kTextProfileWord));
    EXPECT_EQ(ReadLanguage(), kSimplifiedChinese);
}

TEST(MainWindowTest, WindowButtonsGoToTheShellAndTheWindow) {
    MainWindowRig rig("");
    ASSERT_TRUE(rig.WaitForStartup());
    EXPECT_EQ(rig.shell().trayAdds, 1);
    rig.Click(kIdCloseButton);
    EXPECT_EQ(rig.shell().closeButtons, 1);
    EXPECT_EQ(rig.shell().quits, 0);

    rig.Click(kIdMaximizeButton);
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.window().IsMaximized(); }));
    EXPECT_EQ(rig.Control(kIdMaximizeButton)->GetImageName(), "sysbtn_restore.png");
    rig.Click(kIdMaximizeButton);
    ASSERT_TRUE(rig.WaitUntil([&] { return !rig.window().IsMaximized(); }));
    EXPECT_EQ(rig.Control(kIdMaximizeButton)->GetImageName(), "sysbtn_maximize.png");
}

TEST(MainWindowTest, ADamagedSettingsFileIsSetAsideAndTheUserToldOnce) {
    ModalLog log;
    DUI::ScopedModalResponder responder(Answer(log, DUI::kModalOK));
    MainWindowRig rig("arc", [] {
        const auto file = GetUserDataFolder() / "db" / "arc_data.db";
        std::filesystem::create_directories(file.parent_path());
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs("this is not a database, just words that fill a page of a file", out);
        std::fclose(out);
    });
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.WaitUntil([&] { return !log.windows.empty(); }));
    // A later device choice opens the same, now sound, file: nothing more to tell.
    ASSERT_TRUE(rig.ChooseDevice(kArc));
    ASSERT_EQ(log.windows.size(), 1u);
    EXPECT_NE(log.texts[0].find(English(kTextSettingsFileSetAside)), std::string::npos);
    EXPECT_NE(log.texts[0].find(English(kTextSettingsFileTitle)), std::string::npos);
}

// vellomir-cli changed the mouse while the window ran and asked it to read the mouse again: the window
// then shows what the mouse holds. Without a mouse on line the request does nothing.
TEST(MainWindowTest, ReloadShowsWhatAnotherProgramChangedOnTheMouse) {
    {
        MainWindowRig rig("");
        ASSERT_TRUE(rig.WaitForStartup());
        MainSession& session = rig.window().session();
        const unsigned long jobs = session.worker().JobsRun();
        rig.window().ReloadFromMouse();
        // A job queued after the request runs after anything the request could have queued.
        session.QueueJob(kJobStartupScan);
        ASSERT_TRUE(rig.WaitForJobs(jobs + 1));
        rig.Settle();
        EXPECT_EQ(session.worker().JobsRun(), jobs + 1);
    }

    MainWindowRig rig("arc");
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.ChooseDevice(kArc));
    auto& sleep = Get<DUI::MComboBox>(rig, kIdSleepTime);
    ASSERT_TRUE(rig.WaitUntil([&] { return sleep.GetCurData() == 6; }));  // one minute

    auto mouse = std::dynamic_pointer_cast<sim::SimulatedMouse>(rig.devices().at(0));
    ASSERT_TRUE(mouse);
    // Another program sets five minutes of sleep through a handle of its own.
    const auto other = mouse->Open(sim::kProtocolInterface);
    ASSERT_TRUE(other);
    ASSERT_TRUE(sim::test::Send(*other, sim::test::Setting(0x07, 4, {30, 1, 1, 4})).ok);
    // The window's handle got that reply too. The program tells the window only after it has ended;
    // by then the window has taken the reply in. Here: once the window has applied a DPI button
    // report sent after it, the reply before it has been taken in.
    const int profile = rig.window().session().state().CurrentProfile();
    const int stage = ReadProfileInt(profile, config_key::kDpiIndex);
    mouse->PressDpiButton();
    ASSERT_TRUE(rig.WaitUntil([&] { return ReadProfileInt(profile, config_key::kDpiIndex) != stage; }));

    const unsigned long jobs = rig.window().session().worker().JobsRun();
    rig.window().ReloadFromMouse();
    ASSERT_TRUE(rig.WaitForJobs(jobs + 1));
    EXPECT_TRUE(rig.WaitUntil([&] { return sleep.GetCurData() == 30; }));
    EXPECT_EQ(ReadProfileInt(profile, config_key::kSleepLight), 30);
}

}  // namespace
}  // namespace vellomir::test

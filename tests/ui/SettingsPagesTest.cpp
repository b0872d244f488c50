// The device and program settings pages, the update dialogs and the about box through the real window
// (offscreen), the real worker and the simulated Arc; the update tests serve their files from the local
// HTTP server through a copy of the shipped data whose addresses point at it.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "MainWindowRig.h"
#include "TempDir.h"
#include "ZipWriter.h"
#include "common/FileIo.h"
#include "dui/CCheckButton.h"
#include "dui/CDeviceList.h"
#include "dui/CRadioButton.h"
#include "dui/MButton.h"
#include "dui/MButtonBase.h"
#include "dui/MComboBox.h"
#include "dui/MDialog.h"
#include "dui/MTabCtrl.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "platform/AppSettings.h"
#include "platform/Autostart.h"
#include "platform/Folders.h"
#include "profiles/Profiles.h"
#include "sim/SimulatedMouse.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "ui/AboutDlg.h"
#include "ui/DeviceSettingsPage.h"
#include "ui/DpiPage.h"
#include "ui/MainControlIds.h"
#include "ui/MainLayout.h"
#include "ui/MainSession.h"
#include "ui/ProgramSettingsPage.h"
#include "ui/UpdateProcessDlg.h"
#include "ui/UpdateTipDlg.h"
#include "update/SelfUpdate.h"
#include "update/UpdateAddresses.h"

namespace vellomir::test {
namespace {

namespace fs = std::filesystem;

// The Arc's index as ChooseDevice takes it.
constexpr int kArc = 1;

// A control of one page: pages may give their controls the same ids (each page's title is 194).
DUI::MControl& OnPage(MainWindowRig& rig, int pageId, int id) {
    // Searching inside the page's MTabLayout, rather than the whole window, picks the copy of a
    // shared id that belongs to that page.
    auto* page = dynamic_cast<DUI::MTabLayout*>(rig.Control(pageId));
    DUI::MControl* control = page != nullptr ? page->GetControl(id) : nullptr;
    // A missing control fails the test, and the message names both the page and the id.
    EXPECT_NE(control, nullptr) << "page " << pageId << ", control " << id;
    return *control;
}

// Each stage must pass before the next is tried: startup, then at least one listed device, then
// choosing the Arc.
bool ChooseArc(MainWindowRig& rig) {
    if (!rig.WaitForStartup()) return false;
    if (!rig.WaitUntil([&] { return !rig.DeviceList().Listed().empty(); })) return false;
    return rig.ChooseDevice(kArc);
}

// The text a language gives for an id, read from the built program folder, so expectations follow
// the shipped texts.
std::string Text(int lcid, int id) {
    return LookUpText(BuiltProgramFolder(), lcid, id);
}

// Chooses `lcid` in the program settings page's language list as the user would and waits until the
// window shows its texts.
bool ChooseLanguage(MainWindowRig& rig, int lcid) {
    // Items are matched by their data, not their shown text, because the list's texts change with
    // the language.
    auto& choice = Get<DUI::MComboBox>(rig, kIdLanguageChoice);
    for (int i = 0; i < choice.GetCount(); ++i) {
        if (choice.GetItemData(i) != lcid) continue;
        choice.ChooseItem(i);
        // Only the first matching item is chosen. The wait ends once the language label reads that
        // language's own text. False comes back if no item carries lcid or the wait fails.
        return rig.WaitUntil([&] { return rig.Title(kIdLanguageLabel) == Text(lcid, kTextLanguage); });
    }
    return false;
}

// The width a control leaves for its title on one line: buttons keep 8 pixels either side, check and
// radio buttons draw their 18-pixel mark and a gap of 9 before it.
int TitleRoom(const DUI::MControl& control) {
    // A 120-pixel button leaves 104 pixels for its title, and a 120-pixel check or radio button
    // leaves 93; other kinds keep their whole width.
    const std::string kind = control.GetClass();
    const int width = control.GetRect().Width();
    if (kind == DUI::MButton::kClassName) return width - 16;
    if (kind == DUI::CCheckButton::kClassName || kind == DUI::CRadioButton::kClassName) return width - 27;
    return width;
}

// Each pairing of the two languages and the two window sizes is checked, so a text that overflows
// only in Chinese, or only at one size, fails.
TEST(SettingsPagesTest, EveryTitleOfBothPagesFitsOnOneLineInBothLanguagesAndWindowSizes) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(ChooseArc(rig));
    rig.Click(kIdSettingsButton);
    const struct {
        int page;
        std::vector<int> controls;
    } titled[] = {
        {kIdPageDevice,
         {kIdDeviceTitle, kIdMouseFirmwareLine, kIdMouseFirmwareStatus, kIdMouseFirmwareCheck,
          kIdReceiverFirmwareLine, kIdReceiverFirmwareCheck, kIdFactoryResetLine, kIdDeviceSettingsReset,
          kIdDeviceMouseSettings}},
        {kIdPageProgramSettings,
         {kIdProgramSettingsHeading, kIdLanguageLabel, kIdStartupLabel, kIdStartWithSession,
          kIdStartMinimized, kIdCloseLabel, kIdCloseHidesToTray, kIdCloseExits, kIdSoftwareVersionLine,
          kIdCheckSoftwareUpdate, kIdSettingsFactoryReset, kIdAboutButton, kIdLinksLabel, kIdWebsiteButton,
          kIdFeedbackButton, kIdQuestionsButton}},
    };
    // The design size and the window on a 1366 x 768 screen.
    const ImageSize sizes[] = {{kDesignWidth, kDesignHeight}, InitialWindowSize({1366, 768})};
    // Chinese goes first, so the run ends back in English.
    for (int lcid : {kSimplifiedChinese, kEnglish}) {
        ASSERT_TRUE(ChooseLanguage(rig, lcid)) << lcid;
        for (const ImageSize size : sizes) {
            const DUI::Rect place = rig.window().GetWindowRect();
            // Keeps the window's top-left corner and sets its right and bottom from the wanted
            // size.
            rig.window().MoveWindow(
                {place.left, place.top, place.left + size.width, place.top + size.height});
            // Nothing is measured until the client area reports the new height and Settle has let
            // the layout follow.
            ASSERT_TRUE(rig.WaitUntil([&] { return rig.window().GetClientRect().Height() == size.height; }));
            rig.Settle();
            // The device page's controls keep clear of the model's picture beside them.
            const int pictureLeft = Get<DUI::MControl>(rig, kIdModelPicture).GetRect().left;
            // Only these four controls are checked against the picture's left edge.
            for (int id : std::initializer_list<int>{kIdMouseFirmwareCheck, kIdReceiverFirmwareCheck,
                                                     kIdDeviceSettingsReset, kIdDeviceMouseSettings})
                EXPECT_LE(OnPage(rig, kIdPageDevice, id).GetRect().right, pictureLeft) << id;
            for (const auto& page : titled) {
                for (int id : page.controls) {
                    const DUI::MControl& control = OnPage(rig, page.page, id);
                    // The trace names the language, the height, the control and its title, so a
                    // failure points at the text that does not fit.
                    SCOPED_TRACE(testing::Message()
                                 << "language " << lcid << ", height " << size.height << ", control " << id
                                 << " \"" << control.GetTitle() << '"');
                    // An empty title would pass the width check without proving anything, so it is
                    // ruled out first.
                    EXPECT_FALSE(control.GetTitle().empty());
                    // The title is measured in the control's own font, in fractional pixels, and
                    // compared with the room TitleRoom leaves.
                    const double width = QFontMetricsF(control.GetFont())
                                             .horizontalAdvance(QString::fromStdString(control.GetTitle()));
                    EXPECT_LE(width, TitleRoom(control));
                }
            }
        }
    }
}

TEST(SettingsPagesTest, ChoosingALanguageRetextsEveryPageAndTheProfileName) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(ChooseArc(rig));
    // The stored profile name is read only once the window has one.
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.window().windowView().HasProfileName(); }));
    const std::string stored = rig.window().windowView().StoredProfileName();
    rig.Click(kIdSettingsButton);
    auto& choice = Get<DUI::MComboBox>(rig, kIdLanguageChoice);
    // The run starts in English, and the loop ends on English again.
    ASSERT_EQ(choice.GetCurData(), kEnglish);

    // A control of each page, with its text number.
    const struct {
        int page;
        int control;
        int text;
    } controls[] = {
        {kIdPageProgramSettings, kIdLanguageLabel, kTextLanguage},
        {kIdPageProgramSettings, kIdStartWithSession, kTextStartWithSystem},
        {kIdPageProgramSettings, kIdCloseExits, kTextExitProgram},
        {kIdPageProgramSettings, kIdCheckSoftwareUpdate, kTextSettingsCheckForUpdates},
        {kIdPageDevice, kIdDeviceTitle, kTextTabDevice},
        {kIdPageDevice, kIdMouseFirmwareCheck, kTextCheckForUpdates},
        {kIdPageDevice, kIdDeviceSettingsReset, kTextFactoryReset},
        {kIdPageDpi, kIdDpiHeading, kTextDpiSettings},
    };
    for (int lcid : {kSimplifiedChinese, kEnglish}) {
        SCOPED_TRACE(lcid);
        ASSERT_TRUE(ChooseLanguage(rig, lcid));
        // Both the language in use and the one read back must be the one just chosen.
        EXPECT_EQ(CurrentLanguage(), lcid);
        EXPECT_EQ(ReadLanguage(), lcid);
        // Each sampled control, one or more per page including the DPI page, must carry exactly
        // the text its number gives in this language.
        for (const auto& c : controls)
            EXPECT_EQ(OnPage(rig, c.page, c.control).GetTitle(), Text(lcid, c.text))
                << "control " << c.control;
        // rfind with position 0 tests that the firmware line starts with the label and ": V",
        // leaving the version number itself free.
        EXPECT_EQ(rig.Title(kIdMouseFirmwareLine).rfind(Text(lcid, kTextMouseFirmware) + ": V", 0), 0u);
        // The profile name stored in the language it was made in shows in the current one.
        EXPECT_EQ(rig.Title(kIdProfileButton), ProfileDisplayName(stored, Text(lcid, kTextProfileWord)));
        EXPECT_EQ(choice.GetCurData(), lcid);
    }
    // Makes sure the two languages differ in this text; otherwise the comparisons above could pass
    // without any switch.
    EXPECT_NE(Text(kSimplifiedChinese, kTextLanguage), Text(kEnglish, kTextLanguage));
}

TEST(SettingsPagesTest, AutostartAndCloseChoicesWriteTheEntryAndTheSettings) {
    // No device is needed, because an empty device list still builds both settings pages.
    MainWindowRig rig("");
    ASSERT_TRUE(rig.WaitForStartup());
    rig.Click(kIdSettingsButton);
    // The shipped catalogue names no update server, so the program page offers no check.
    EXPECT_FALSE(OnPage(rig, kIdPageProgramSettings, kIdCheckSoftwareUpdate).IsVisible());
    // The autostart entry's path; at first the entry must not exist, and start minimized stays
    // disabled until start with session is on.
    const fs::path entry = GetAutostartFile();
    DUI::MControl& start = Get<DUI::MControl>(rig, kIdStartWithSession);
    DUI::MControl& minimized = Get<DUI::MControl>(rig, kIdStartMinimized);
    // Exit on close is the checked choice at the start.
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.Control(kIdCloseExits)->GetCheck(); }));
    EXPECT_FALSE(start.GetCheck());
    EXPECT_FALSE(minimized.IsEnabled());
    EXPECT_FALSE(fs::exists(entry));

    // Turning start with session on writes the entry, whose command holds " -autorun", and enables
    // start minimized.
    rig.Click(kIdStartWithSession);
    ASSERT_TRUE(rig.WaitUntil([&] { return minimized.IsEnabled(); }));
    EXPECT_TRUE(IsAutostartEnabled());
    EXPECT_NE(ReadWholeFile(entry).value_or("").find(" -autorun"), std::string::npos);
    rig.Click(kIdStartMinimized);
    // Start minimized is stored as 1.
    ASSERT_TRUE(rig.WaitUntil([] { return ReadAppValue(kAutorunMinimizeValue) == 1; }));

    // Turning start with session off deletes the entry, unchecks start minimized and stores 0 for
    // it, so it cannot stay set while disabled.
    rig.Click(kIdStartWithSession);
    ASSERT_TRUE(rig.WaitUntil([&] { return !minimized.IsEnabled(); }));
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(minimized.GetCheck());
    EXPECT_EQ(ReadAppValue(kAutorunMinimizeValue), 0);

    // The two close choices work as a pair: hiding to the tray stores 1 and unchecks exit, and
    // exit stores 0.
    rig.Click(kIdCloseHidesToTray);
    ASSERT_TRUE(rig.WaitUntil([] { return ReadAppValue(kExitModeValue) == 1; }));
    EXPECT_FALSE(rig.Control(kIdCloseExits)->GetCheck());
    rig.Click(kIdCloseExits);
    ASSERT_TRUE(rig.WaitUntil([] { return ReadAppValue(kExitModeValue) == 0; }));
}

TEST(SettingsPagesTest, AStoredCloseChoiceAndAutostartEntryShowWhenThePageIsBuilt) {
    // These stored values and the autostart entry are written in setup, so the page must show the
    // state it found rather than the state it made.
    MainWindowRig rig("", [] {
        ASSERT_TRUE(WriteAppValue(kExitModeValue, "1"));
        ASSERT_TRUE(WriteAppValue(kAutorunMinimizeValue, "1"));
        ASSERT_TRUE(SetAutorun(true, "/usr/bin/vellomir").startWithSession);
    });
    ASSERT_TRUE(rig.WaitForStartup());
    ASSERT_TRUE(rig.WaitUntil([&] { return rig.Control(kIdCloseHidesToTray)->GetCheck(); }));
    EXPECT_FALSE(rig.Control(kIdCloseExits)->GetCheck());
    EXPECT_TRUE(rig.Control(kIdStartWithSession)->GetCheck());
    EXPECT_TRUE(rig.Control(kIdStartMinimized)->IsEnabled());
    EXPECT_TRUE(rig.Control(kIdStartMinimized)->GetCheck());
    // Removes the autostart entry the setup made.
    SetAutorun(false, {});
}

TEST(SettingsPagesTest, AboutLineWritesTheReleaseNumbersFirstAndLastTwoDigits) {
    const struct {
        std::optional<std::uint32_t> release;
        const char* line;
    } cases[] = {
        {0x105, "Firmware: v1.05"},       {0x1234, "Firmware: v1.34"}, {0x5, "Firmware: v5.5"},
        {std::nullopt, "Firmware: v0.0"}, {0x210, "Firmware: v2.10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AboutFirmwareLine("Firmware", c.release), c.line);
    // FirmwareLine takes the version as digits, so "105" becomes V1.05, and an empty version
    // leaves just the name with no colon.
    EXPECT_EQ(FirmwareLine("Mouse", "105"), "Mouse: V1.05");
    EXPECT_EQ(FirmwareLine("Mouse", ""), "Mouse");
}

TEST(SettingsPagesTest, TheAboutBoxShowsTheFirmwareAndProgramVersions) {
    MainWindowRig rig("arc");
    ASSERT_TRUE(ChooseArc(rig));
    rig.Click(kIdSettingsButton);
    std::vector<std::string> lines;
    // Reads the three lines while the box is open, then clicks its close button; nullopt leaves
    // ending the box to that click.
    DUI::ScopedModalResponder responder([&](DUI::MDialog& dialog) -> std::optional<int> {
        for (int id : {AboutDlg::kFirmwareLine, AboutDlg::kProgramLine, AboutDlg::kWebsiteLine})
            lines.push_back(dialog.GetControl(id)->GetTitle());
        if (auto* close = dynamic_cast<DUI::MButtonBase*>(dialog.GetControl(AboutDlg::kClose)))
            close->Click();
        return std::nullopt;
    });
    rig.Click(kIdAboutButton);
    // The expected firmware line is built from the simulated device's USB release number, the same
    // input AboutFirmwareLine turns into text.
    const std::optional<std::uint32_t> release = rig.devices().at(0)->Usb().releaseNumber;
    // Three lines means the responder ran once.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], AboutFirmwareLine(Text(kEnglish, kTextAboutFirmware), release));
    EXPECT_EQ(lines[1], Text(kEnglish, kTextVersionPrefix) + ": v" +
                            rig.window().session().catalogue().software.version);
    EXPECT_EQ(lines[2], Text(kEnglish, kTextWebsiteLink));
}

// A copy of the shipped data (which names no update server) with the update folder and the Arc's
// firmware location on the local server.
class UpdateFlowTest : public WithLocalServer {
protected:
    // The shipped folder is copied, so the rewrites never touch the built files. Both rewrites
    // fill the empty url attributes with the local server's addresses.
    void SetUp() override {
        WithLocalServer::SetUp();
        fs::copy(BuiltProgramFolder(), program_.path(), fs::copy_options::recursive);
        Rewrite("config.xml", R"(<upgrade url="")", R"(<upgrade url=")" + server_->Url("/upd/") + '"');
        Rewrite("device/arc.xml", R"(<firmware url="")", R"(<firmware url=")" + server_->Url("/fw") + '"');
    }
    // Replaces only the first occurrence; a file without it fails the test rather than running
    // against the empty address.
    void Rewrite(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadWholeFile(program_.path() / file).value_or("");
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file;
        text.replace(at, from.size(), to);
        program_.Write(file, text);
    }
    std::function<void(MainWindowOptions&)> Options() {
        return [this](MainWindowOptions& options) {
            options.programFolder = program_.path();
            // Both run on the worker.
            options.installer.start = [this](const fs::path& setup) {
                std::lock_guard lock(mutex_);
                started_.push_back(setup);
                return true;
            };
            // Keeps the exit code instead of ending the process, so -1 means exit was never
            // called; onExit_ lets a test react from the worker.
            options.installer.exit = [this](int code) {
                exitCode_ = code;
                if (onExit_) onExit_();
            };
        };
    }

    // Returns a copy made under the lock, so the caller never reads the list while the worker
    // appends to it.
    std::vector<fs::path> Started() {
        std::lock_guard lock(mutex_);
        return started_;
    }

    TempDir program_;
    std::mutex mutex_;
    std::vector<fs::path> started_;
    std::atomic<int> exitCode_{-1};
    std::function<void()> onExit_;  // set before the worker can call it
};

TEST_F(UpdateFlowTest, TheFirmwareUpdateFromTheDevicePageFlashesTheImageAndClosesItsDialog) {
    // 4096 + 7 bytes makes the image end partway through a 16-byte block; the formula fills it
    // with varying bytes.
    std::string image(4096 + 7, '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 131 + 3);
    const fs::path archive = program_.path() / "scratch.zip";
    // The archive is built on disk and its bytes are served as the version-999 download.
    ASSERT_TRUE(WriteZip(archive, {{.name = "firmware     -999.bin", .data = image}}));
    server_->Put("fw/mouse/firmware-999.zip", *ReadWholeFile(archive));
    server_->Put("upd/version", "1.0.0");
    // While the device is first read the server reports version 0, so nothing is offered before
    // the test is ready.
    server_->Put("fw/mouse/version", "0");  // nothing newer while the device is read

    bool armed = false;
    std::vector<std::string> asked;
    int tipDialogs = 0;
    // The responder exists before the rig, so it reaches the window through this pointer, which is
    // set once the rig is built.
    MainWindowRig* shown = nullptr;
    DUI::ScopedModalResponder responder([&](DUI::MDialog& dialog) -> std::optional<int> {
        // The progress tip must be the dialog the update view tracks; the responder leaves it open
        // for the worker to close.
        if (auto* tip = dynamic_cast<UpdateTipDlg*>(&dialog)) {
            ++tipDialogs;
            EXPECT_EQ(shown->window().updateView().FirmwareDialog(), tip);
            return std::nullopt;  // the worker closes it
        }
        // The title of control 32 in any other dialog is recorded, and the dialog is accepted only
        // after arming.
        asked.push_back(dialog.GetControl(32)->GetTitle());
        return armed ? DUI::kModalOK : DUI::kModalCancel;
    });
    MainWindowRig rig("arc", {}, Options());
    shown = &rig;
    ASSERT_TRUE(ChooseArc(rig));
    // Tab 5 is the device page, which holds the firmware check.
    Get<DUI::MTabCtrl>(rig, kIdTabBar).ChooseItem(5);
    // Only now does the server offer 999, and asked is cleared of anything declined during
    // startup.
    server_->Put("fw/mouse/version", "999");
    armed = true;
    asked.clear();

    const auto mouse = std::dynamic_pointer_cast<sim::SimulatedMouse>(rig.devices().at(0));
    ASSERT_NE(mouse, nullptr);
    rig.Click(kIdMouseFirmwareCheck);
    // Done means an outcome exists, the tip dialog has been closed and cleared, and exactly one
    // tip was shown.
    ASSERT_TRUE(rig.WaitUntil([&] {
        return rig.window().session().updates().LastFirmwareOutcome().has_value() &&
               rig.window().updateView().FirmwareDialog() == nullptr && tipDialogs == 1;
    }));
    EXPECT_EQ(rig.window().session().updates().LastFirmwareOutcome(), FirmwareUpdateOutcome::kFlashed);
    std::vector<std::uint8_t> expected(image.begin(), image.end());
    // The expected image is padded to whole 16-byte blocks with 0xFF: 4103 bytes round up to 4112,
    // so 9 bytes of 0xFF follow it.
    expected.resize((image.size() + 15) / 16 * 16, 0xFF);
    EXPECT_EQ(mouse->Loader().Image(), expected);
    // One completed transfer means the image was sent once.
    EXPECT_EQ(mouse->Loader().CompletedTransfers(), 1);
    ASSERT_EQ(asked.size(), 1u);
    // The single question names the offered version, with 999 shown as V9.99.
    EXPECT_NE(asked[0].find("V9.99"), std::string::npos) << asked[0];
}

TEST_F(UpdateFlowTest, TheCheckResultsFollowALanguageSwitch) {
    // Both servers offer newer versions from the start, and each offer is cancelled, leaving the
    // results on the status labels.
    server_->Put("upd/version", "1.2.0");
    server_->Put("fw/mouse/version", "999");
    // Both checks offer their update; the offers are declined.
    DUI::ScopedModalResponder responder(
        [](DUI::MDialog&) -> std::optional<int> { return DUI::kModalCancel; });
    MainWindowRig rig("arc", {}, Options());
    ASSERT_TRUE(ChooseArc(rig));
    rig.Click(kIdMouseFirmwareCheck);
    rig.Click(kIdSettingsButton);
    // Each label by its text number and the version it names.
    const struct {
        int control;
        const char* version;
    } labels[] = {
        {kIdSoftwareStatus, kSelfUpdateBuilt ? ": v1.2.0" : nullptr},
        {kIdMouseFirmwareStatus, ": V9.99"},
    };
    // The language switch starts only after the firmware check's result has reached its label.
    ASSERT_TRUE(
        rig.WaitUntil([&] { return rig.Title(kIdMouseFirmwareStatus).find("V9.99") != std::string::npos; }));
    for (int lcid : {kSimplifiedChinese, kEnglish}) {
        ASSERT_TRUE(ChooseLanguage(rig, lcid)) << lcid;
        for (const auto& label : labels) {
            // A label expects the current language's new-version text followed by its version, or
            // nothing when it names none.
            const std::string expected =
                label.version != nullptr ? Text(lcid, kTextNewVersion) + label.version : std::string();
            EXPECT_EQ(rig.Title(label.control), expected) << lcid;
        }
    }
}

TEST_F(UpdateFlowTest, TheSoftwareUpdateOffersDownloadsAndStartsTheSetupProgram) {
    if (!kSelfUpdateBuilt) GTEST_SKIP() << "built without the program's own update";
    // Version 1.0.0 is served while the window starts, so no update is found until the setup
    // archive and 1.2.0 are in place.
    server_->Put("upd/version", "1.0.0");
    MainWindowRig rig("", {}, Options());
    ASSERT_TRUE(rig.WaitForStartup());
    const std::string script = "#!/bin/sh\nexit 0\n";
    const fs::path scratch = program_.path() / "setup.zip";
    // The archive holds the script under the name SetupProgramName gives for 1.2.0.
    ASSERT_TRUE(WriteZip(scratch, {{.name = SetupProgramName("1.2.0"), .data = script}}));
    server_->Put("upd/Mouse-Setup-1.2.0.zip", *ReadWholeFile(scratch));
    server_->Put("upd/version", "1.2.0");

    // Once the setup program runs the program would be gone: the test closes the box in its place.
    int progressAtExit = -1;
    bool closed = false;
    // The exit hook runs on the worker, so the box is closed through a post to the UI thread; it
    // records the progress shown at that moment before marking the run closed.
    onExit_ = [&] {
        rig.window().session().ui().Post([&] {
            if (UpdateProcessDlg* box = rig.window().updateView().DownloadDialog()) {
                progressAtExit = box->Progress();
                box->DoCancel();
            }
            closed = true;
        });
    };
    std::vector<std::string> asked;
    int downloadDialogs = 0;
    DUI::ScopedModalResponder responder([&](DUI::MDialog& dialog) -> std::optional<int> {
        if (auto* box = dynamic_cast<UpdateProcessDlg*>(&dialog)) {
            ++downloadDialogs;
            // Should the setup program never start, the box is closed so the failure shows.
            QTimer::singleShot(std::chrono::seconds(30), box->GetSafeHwnd(), [box] { box->DoCancel(); });
            return std::nullopt;
        }
        asked.push_back(dialog.GetControl(32)->GetTitle());
        // The offer is accepted, which starts the download.
        return DUI::kModalOK;
    });
    rig.Click(kIdSettingsButton);
    // With the rewritten address the check button shows, unlike with the shipped data.
    EXPECT_TRUE(OnPage(rig, kIdPageProgramSettings, kIdCheckSoftwareUpdate).IsVisible());
    rig.Click(kIdCheckSoftwareUpdate);
    ASSERT_TRUE(rig.WaitUntil([&] { return closed; }));
    // Exactly one setup program started, with the expected name and the script's bytes, and the
    // hook saw exit code 0.
    const std::vector<fs::path> started = Started();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].filename(), SetupProgramName("1.2.0"));
    EXPECT_EQ(ReadWholeFile(started[0]), script);
    EXPECT_EQ(exitCode_.load(), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("V1.2.0"), std::string::npos) << asked[0];
    EXPECT_EQ(downloadDialogs, 1);
    // The download had reached 100 before the exit hook ran, and the view no longer holds the box.
    EXPECT_EQ(progressAtExit, 100);
    EXPECT_EQ(rig.window().updateView().DownloadDialog(), nullptr);
}

}  // namespace
}  // namespace vellomir::test

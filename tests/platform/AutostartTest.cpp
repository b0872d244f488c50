/*
 * Checks the session autostart helpers against a temporary XDG tree. Turning autorun on writes a
 * desktop entry whose Exec line ends in -autorun. Turning it off deletes the entry and stores
 * autorun_minimize=0. The reported state combines whether the entry exists with the stored
 * minimise and exit-mode values. Further cases cover an entry the desktop hid, an entry that
 * cannot be written, and how reserved characters in the executable path are quoted.
 */
#include <gtest/gtest.h>

#include "XdgScope.h"
#include "common/FileIo.h"
#include "platform/AppSettings.h"
#include "platform/Autostart.h"
#include "platform/Folders.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

class Autostart : public testing::Test {
protected:
    // Writes alone never create the settings file, so without this read the minimise and exit-mode
    // writes below would return false.
    void SetUp() override {
        ReadAppValue(kExitModeValue);  // as at start-up, the settings file exists
    }
    test::XdgScope xdg;
    const fs::path exe = "/opt/vellomir/bin/vellomir";
};

TEST_F(Autostart, OnWritesTheEntryAndOffRemovesItAndClearsMinimise) {
    AutostartState on = SetAutorun(true, exe);
    // With the entry written the minimise box becomes enabled, but its check mark follows the
    // stored autorun_minimize value, which is still unset here.
    EXPECT_TRUE(on.startWithSession);
    EXPECT_TRUE(on.minimizeEnabled);
    EXPECT_FALSE(on.minimizeChecked);
    const auto entry = ReadWholeFile(xdg.config() / "autostart" / "Vellomir.desktop");
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry->find("\nExec=/opt/vellomir/bin/vellomir -autorun\n"), std::string::npos);

    SetAutorunMinimize(true);
    EXPECT_TRUE(ReadAutostartState().minimizeChecked);

    AutostartState off = SetAutorun(false, exe);
    // Turning autorun off clears every field, including the minimise check set just before, and
    // rewrites the stored value as 0 rather than dropping the line.
    EXPECT_EQ(off, (AutostartState{false, false, false, false}));
    EXPECT_FALSE(fs::exists(GetAutostartFile()));
    EXPECT_EQ(ReadAppValue(kAutorunMinimizeValue), 0);
    // A find result of 0 means the line opens the file: the read in SetUp created an empty file,
    // so the first minimise write was placed at its start.
    EXPECT_EQ(ReadWholeFile(GetSettingsFile())->find("autorun_minimize=0"), 0u);

    // On again: the minimise box is enabled but stays unchecked.
    EXPECT_EQ(SetAutorun(true, exe), (AutostartState{true, true, false, false}));
    EXPECT_EQ(ReadAutostartState(), (AutostartState{true, true, false, false}));
}

TEST_F(Autostart, StateShowsExitModeOnlyWhenItIsOne) {
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"2", false}, {"x", false}};
    for (auto [text, hide] : cases) {
        WriteAppValue(kExitModeValue, text);
        EXPECT_EQ(ReadAutostartState().hideToTray, hide) << text;
    }
    SetExitMode(true);
    EXPECT_EQ(ReadAppValue(kExitModeValue), 1);
    SetExitMode(false);
    EXPECT_EQ(ReadAppValue(kExitModeValue), 0);
}

TEST_F(Autostart, MinimiseIsShownOnlyWithTheEntry) {
    WriteAppValue(kAutorunMinimizeValue, "1");
    // With no entry, a stored minimise value of 1 still reports all four fields false; once the
    // entry exists, the same value shows as checked.
    EXPECT_EQ(ReadAutostartState(), (AutostartState{false, false, false, false}));
    SetAutorun(true, exe);
    EXPECT_EQ(ReadAutostartState(), (AutostartState{true, true, true, false}));
    // An entry the desktop marked hidden does not start the program.
    ASSERT_TRUE(WriteFileAtomically(GetAutostartFile(), "[Desktop Entry]\nExec=x -autorun\nHidden=true\n"));
    // Hidden=true turns startWithSession off even though the file and its -autorun Exec line are
    // still there.
    EXPECT_FALSE(ReadAutostartState().startWithSession);
}

TEST_F(Autostart, EntryThatCannotBeWrittenIsReportedOff) {
    // A file stands where the autostart folder should be.
    xdg.dir().Write("config/autostart", "x");
    // No entry can be created below a plain file, so the state reports off and the blocking file
    // keeps its content.
    AutostartState state = SetAutorun(true, exe);
    EXPECT_FALSE(state.startWithSession);
    EXPECT_EQ(ReadWholeFile(xdg.config() / "autostart"), "x");
    // Without a known executable there is nothing to start.
    fs::remove(xdg.config() / "autostart");
    EXPECT_FALSE(SetAutorun(true, "").startWithSession);
    EXPECT_FALSE(fs::exists(GetAutostartFile()));
}

// Each case shows one rule: a space puts double quotes around the path, % is doubled, and $ or a
// double quote is preceded by two backslash characters.
TEST(AutostartExec, ReservedCharactersAreQuotedAndEscaped) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/vellomir", "/usr/bin/vellomir -autorun"},
        {"/home/a b/vellomir", R"("/home/a b/vellomir" -autorun)"},
        {"/opt/100%/v", R"("/opt/100%%/v" -autorun)"},
        {"/opt/$HOME/v", R"("/opt/\\$HOME/v" -autorun)"},
        {R"(/opt/q"uote/v)", R"("/opt/q\\"uote/v" -autorun)"},
    };
    for (auto [path, exec] : cases)
        EXPECT_EQ(AutostartExecLine(path), exec) << path;
}

}  // namespace
}  // namespace vellomir

// The installation: `cmake --install` of this build into a temporary prefix puts the command-line
// program, the shipped data, the udev rule with its script, the desktop entry, the AppStream data,
// the icons and the manual pages where they belong; the installed program finds its data there; and
// the desktop files pass their validators.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "TestProcess.h"
#include "XdgScope.h"
#include "app/CliVerbs.h"

namespace vellomir::test {
namespace {

namespace fs = std::filesystem;

class CliInstallTest : public ::testing::Test {
protected:
    // One installation for the whole suite: the parts this build has (the window may not be built).
    static void SetUpTestSuite() {
        prefix_ = new TempDir;
        for (const char* component : {"cli", "data", "udev", "desktop", "doc"}) {
            const ProgramResult result =
                RunProgramCapturing({VELLOMIR_CMAKE_COMMAND, "--install", VELLOMIR_BINARY_DIR, "--prefix",
                                     prefix_->path().string(), "--component", component},
                                    prefix_->path());
            ASSERT_EQ(result.code, 0) << component << "\n" << result.output;
        }
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    static fs::path Prefix() { return prefix_->path(); }

    static TempDir* prefix_;
};

TempDir* CliInstallTest::prefix_ = nullptr;

TEST_F(CliInstallTest, EveryPartLandsInItsFolder) {
    for (const char* file :
         {"bin/vellomir-cli", "share/vellomir/config.xml", "share/vellomir/device/arc.xml",
          "share/vellomir/language/1033.lan", "share/vellomir/70-vellomir.rules",
          "share/vellomir/install-udev-rule.sh", "lib/udev/rules.d/70-vellomir.rules",
          "share/applications/vellomir.desktop", "share/metainfo/com.example.Vellomir.metainfo.xml",
          "share/icons/hicolor/scalable/apps/vellomir.svg", "share/icons/hicolor/48x48/apps/vellomir.png",
          "share/man/man1/vellomir.1", "share/man/man1/vellomir-cli.1"}) {
        EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file;
    }
    // The programs and the script can be run; the data is not executable.
    for (const char* file : {"bin/vellomir-cli", "share/vellomir/install-udev-rule.sh"}) {
        EXPECT_NE(fs::status(Prefix() / file).permissions() & fs::perms::owner_exec, fs::perms::none) << file;
    }
    EXPECT_EQ(fs::status(Prefix() / "share/vellomir/config.xml").permissions() & fs::perms::owner_exec,
              fs::perms::none);
}

TEST_F(CliInstallTest, TheInstalledProgramFindsItsData) {
    XdgScope xdg;
    const fs::path program = Prefix() / "bin" / "vellomir-cli";
    const ProgramResult list = RunProgramCapturing({program.string(), "--list"}, xdg.dir().path());
    EXPECT_EQ(list.code, 0) << list.output;
    EXPECT_NE(list.output.find("Program data: " + (Prefix() / "share" / "vellomir").string() + "/"),
              std::string::npos)
        << list.output;
    EXPECT_NE(list.output.find("Vellomir Drift  device type 2"), std::string::npos) << list.output;

    // Descriptions and language files are found too: the simulated Arc's configuration and its
    // buttons' names.
    EnvVar simulate("VELLOMIR_SIMULATE", "arc");
    const ProgramResult show = RunProgramCapturing({program.string(), "show"}, xdg.dir().path());
    EXPECT_EQ(show.code, 0) << show.output;
    EXPECT_NE(show.output.find("  4 DPI switch: DPI switch (default)"), std::string::npos) << show.output;
}

TEST_F(CliInstallTest, TheDesktopEntryAndAppStreamDataAreValid) {
    const ProgramResult desktop = RunProgramCapturing(
        {"desktop-file-validate", (Prefix() / "share/applications/vellomir.desktop").string()}, Prefix());
    EXPECT_EQ(desktop.code, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "");
    const ProgramResult metainfo =
        RunProgramCapturing({"appstreamcli", "validate", "--no-net",
                             (Prefix() / "share/metainfo/com.example.Vellomir.metainfo.xml").string()},
                            Prefix());
    EXPECT_EQ(metainfo.code, 0) << metainfo.output;
}

TEST_F(CliInstallTest, TheManualPageNamesEveryVerbAndFormatsCleanly) {
    std::ifstream file(Prefix() / "share/man/man1/vellomir-cli.1");
    std::stringstream contents;
    contents << file.rdbuf();
    // roff writes a hyphen in a name as "\-".
    std::string text = contents.str();
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at))
        text.replace(at, 2, "-");
    for (const CliVerb& verb : CliVerbs()) {
        const bool named = text.find(".B " + std::string(verb.name)) != std::string::npos ||
                           text.find(".BI " + std::string(verb.name) + " ") != std::string::npos ||
                           text.find(".BR " + std::string(verb.name) + " ") != std::string::npos;
        EXPECT_TRUE(named) << verb.name;
    }
    for (const char* page : {"vellomir.1", "vellomir-cli.1"}) {
        const ProgramResult groff = RunProgramCapturing(
            {"groff", "-man", "-Tutf8", "-ww", "-z", (Prefix() / "share/man/man1" / page).string()},
            Prefix());
        EXPECT_EQ(groff.code, 0) << groff.output;
        EXPECT_EQ(groff.output, "") << page;
    }
}

}  // namespace
}  // namespace vellomir::test

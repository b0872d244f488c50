/*
 * Checks where per-user files go. The data folder, settings file and autostart entry are built
 * from XDG_DATA_HOME and XDG_CONFIG_HOME, or from HOME when those are unset or relative. Each also
 * uses the device name, made safe as one folder name. The file also checks that EnsureFolder
 * builds missing parents, and that the program folder is whichever candidate holds config.xml.
 */
#include <gtest/gtest.h>

#include "XdgScope.h"
#include "platform/AppIdentity.h"
#include "platform/Folders.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

TEST(Folders, EveryUserFolderFollowsXdgAndTheDeviceName) {
    test::XdgScope xdg;
    AppIdentity::Instance().SetDeviceName("Vellomir Test");
    EXPECT_EQ(GetUserDataFolder(), xdg.data() / "Vellomir Test Files/");
    EXPECT_EQ(GetSettingsFile(), xdg.config() / "Vellomir Test" / "settings.conf");
    EXPECT_EQ(GetAutostartFile(), xdg.config() / "autostart" / "Vellomir Test.desktop");
    // The data folder path keeps a trailing slash.
    EXPECT_EQ(GetUserDataFolder().string().back(), '/');
}

TEST(Folders, RelativeOrMissingXdgValuesFallBackToHome) {
    test::XdgScope xdg;
    test::EnvVar home("HOME", (xdg.dir() / "home").string());
    {
        // A relative XDG_DATA_HOME counts as unset, so the path falls back to HOME/.local/share;
        // leaving the inner scope restores the variable.
        test::EnvVar relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(GetUserDataFolder(), xdg.dir() / "home/.local/share/Vellomir Files/");
    }
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GetSettingsFile(), xdg.dir() / "home/.config/Vellomir/settings.conf");
}

TEST(Folders, DeviceNameIsMadeSafeAsOneFolderName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Vellomir", "Vellomir"}, {"", "Vellomir"},           {".", "Vellomir"}, {"..", "Vellomir"},
        {"a/b", "a_b"},           {"../../etc", ".._.._etc"}, {"x\ny", "x_y"},   {"鼠标 Pro", "鼠标 Pro"},
    };
    // Empty, . and .. become the default name, since none of them would name a folder of its own;
    // slashes and newlines become underscores, while dots and non-ASCII letters stay.
    for (auto [name, safe] : cases)
        EXPECT_EQ(FolderSafeName(name), safe) << name;

    test::XdgScope xdg;
    AppIdentity::Instance().SetDeviceName("../escape");
    // With ../escape the settings folder still sits directly in the config home, because the slash
    // was replaced.
    EXPECT_EQ(GetSettingsFile().parent_path().parent_path(), xdg.config());
}

TEST(Folders, EnsureFolderCreatesMissingParentsAndAcceptsExistingOnes) {
    test::TempDir dir;
    const fs::path deep = dir / "a" / "b" / "c";
    EXPECT_TRUE(EnsureFolder(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    // An existing folder is accepted without being touched, so its modification time stays the
    // same.
    const auto stamp = fs::last_write_time(dir / "a");
    EXPECT_TRUE(EnsureFolder(dir / "a"));
    EXPECT_EQ(fs::last_write_time(dir / "a"), stamp);
    EXPECT_TRUE(EnsureFolder(dir / "trailing/"));

    dir.Write("file", "x");
    // A regular file at the path, or above it, makes EnsureFolder fail.
    EXPECT_FALSE(EnsureFolder(dir / "file"));
    EXPECT_FALSE(EnsureFolder(dir / "file" / "below"));
}

TEST(Folders, ProgramFolderIsTheOneHoldingTheCatalogue) {
    test::TempDir dir;
    dir.Write("bin/vellomir", "");
    dir.Write("share/vellomir/config.xml", "<config/>");
    // With no config.xml beside the executable, the one in share/vellomir is used. Once bin holds
    // one too, bin wins. With no config.xml anywhere, the executable's own folder is returned.
    EXPECT_EQ(ProgramFolderFor(dir / "bin/vellomir"), dir / "share/vellomir/");
    dir.Write("bin/config.xml", "<config/>");
    EXPECT_EQ(ProgramFolderFor(dir / "bin/vellomir"), dir / "bin/");
    test::TempDir bare;
    EXPECT_EQ(ProgramFolderFor(bare / "bin/vellomir"), bare / "bin/");

    // The test program itself lies beside the shipped data.
    EXPECT_TRUE(fs::exists(GetProgramFolder() / "config.xml"));
    // equivalent compares the folders as filesystem objects, so different spellings of the same
    // path still match.
    EXPECT_TRUE(fs::equivalent(GetProgramFolder(), test::BuiltProgramFolder()));
}

}  // namespace
}  // namespace vellomir

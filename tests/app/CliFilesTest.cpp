// Profile and macro files through vellomir-cli: export then import gives back what was stored, an
// import writes the profile to the mouse, a macro bound to a button reaches it with its events, and a
// file that is not the right kind changes nothing.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliRig.h"
#include "TempDir.h"
#include "app/CliOutcome.h"
#include "common/FileIo.h"

namespace vellomir::test {
namespace {

namespace fs = std::filesystem;

// A profile file without its name line (the name is the profile's, which an import changes).
std::string WithoutName(const fs::path& file) {
    std::string text = ReadWholeFile(file, 1 << 20).value_or("");
    const auto start = text.find("<profileinfo");
    const auto end = text.find('\n', start);
    if (start != std::string::npos && end != std::string::npos) text.erase(start, end - start);
    return text;
}

class CliFilesTest : public ::testing::Test {
protected:
    CliRig rig;
    TempDir files;
};

TEST_F(CliFilesTest, AnExportedProfileComesBackAndIsWrittenToTheMouse) {
    auto arc = rig.Plug("arc");
    for (const std::vector<std::string>& change : {std::vector<std::string>{"dpi", "2", "1600"},
                                                   {"button", "2", "volume-up"},
                                                   {"light", "neon", "--brightness", "1"},
                                                   {"rate", "250"}}) {
        ASSERT_EQ(rig.Run(change).code, kExitOk) << change[0];
    }
    const fs::path work = files / "Work.xml";
    const CliRig::Result exported = rig.Run({"export-profile", work.string()});
    ASSERT_EQ(exported.code, kExitOk) << exported.err;
    EXPECT_EQ(exported.out, "profile 1 written to " + work.string() + "\n");

    // Changed back, then the file read in again.
    for (const std::vector<std::string>& change : {std::vector<std::string>{"reset-buttons"},
                                                   {"dpi", "2", "800"},
                                                   {"light", "flowing"},
                                                   {"rate", "1000"}}) {
        ASSERT_EQ(rig.Run(change).code, kExitOk) << change[0];
    }
    arc->ClearLog();
    const CliRig::Result imported = rig.Run({"import-profile", work.string()});
    ASSERT_EQ(imported.code, kExitOk) << imported.err;
    EXPECT_EQ(imported.out, work.string() + " read into profile 1 (now named Work)\n");

    // Written to the mouse as a whole profile: the key table with volume up on the second button, the
    // light the file names, the stages with 1600 and the report rate of 250 Hz.
    const std::vector<std::string> frames = CliSettingFrames(*arc);
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[0].substr(0, 32), "00 09 00 01 0f 10 01 00 80 e9 00");
    EXPECT_EQ(frames[1].substr(0, 20), "00 05 00 01 02 04 12");
    EXPECT_EQ(frames[2].substr(0, 44), "00 03 00 01 25 14 04 00 04 00 10 00 10 00 10");
    EXPECT_EQ(frames[4].substr(0, 17), "00 02 00 01 01 04");

    const auto show = rig.Run({"show", "--json"}).Json();
    ASSERT_TRUE(show);
    EXPECT_EQ((*show)["profile"]["name"].AsString(), "Work");
    EXPECT_EQ((*show)["dpi"]["stages"][1]["dpi"].AsInt(), 1600);
    EXPECT_EQ((*show)["buttons"][1]["function"].AsString(), "Volume up");
    EXPECT_EQ((*show)["lighting"]["effect"].AsString(), "neon");

    // Exported again, the file says the same.
    const fs::path again = files / "Again.xml";
    ASSERT_EQ(rig.Run({"export-profile", again.string()}).code, kExitOk);
    EXPECT_EQ(WithoutName(again), WithoutName(work));
}

TEST_F(CliFilesTest, AFileOfTheWrongKindOrPlaceChangesNothing) {
    rig.Plug("arc");
    ASSERT_EQ(rig.Run({"show"}).code, kExitOk);
    const std::string stored = CliStoredState("arc");
    const fs::path macros = FixturesFolder() / "macros" / "three_macros.xml";
    const fs::path garbage = files.Write("garbage.xml", "<profile><profileinfo");

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {{"import-profile", macros.string()}, kExitFile, "is not a profile file"},
        {{"import-profile", garbage.string()}, kExitFile, "cannot be read or is not well-formed"},
        {{"import-profile", (files / "missing.xml").string()}, kExitFile, "cannot be read"},
        {{"import-macro", macros.string()}, kExitFile, "holds no macro in this layout"},
        {{"import-macros", garbage.string()}, kExitFile, "cannot be read"},
        {{"export-profile", "/nonexistent-folder/p.xml"}, kExitFile, "cannot be written"},
        {{"export-profile", (files / "p.xml").string(), "--profile", "7"}, kExitOutOfRange, "no profile 7"},
        {{"export-macro", "9", (files / "m.xml").string()}, kExitOutOfRange, "no macro \"9\""},
    };
    for (const Case& row : cases) {
        const CliRig::Result result = rig.Run(row.args);
        EXPECT_EQ(result.code, row.code) << row.args[0] << " " << row.args[1] << "\n" << result.err;
        EXPECT_NE(result.err.find(row.says), std::string::npos) << result.err;
    }
    EXPECT_EQ(CliStoredState("arc"), stored);
    EXPECT_FALSE(fs::exists(files / "p.xml"));
}

TEST_F(CliFilesTest, MacrosGoOutAndComeBackAsNewMacros) {
    rig.Plug("arc");
    const fs::path three = FixturesFolder() / "macros" / "three_macros.xml";
    const CliRig::Result imported = rig.Run({"import-macros", three.string()});
    ASSERT_EQ(imported.code, kExitOk) << imported.err;
    EXPECT_EQ(imported.out.rfind("3 macros imported from ", 0), 0u) << imported.out;

    const fs::path all = files / "all.xml";
    ASSERT_EQ(rig.Run({"export-macros", all.string()}).code, kExitOk);
    ASSERT_EQ(rig.Run({"import-macros", all.string()}).code, kExitOk);
    const fs::path one = files / "one.xml";
    ASSERT_EQ(rig.Run({"export-macro", "Custom 1", one.string()}).code, kExitOk);
    ASSERT_EQ(rig.Run({"import-macro", one.string()}).code, kExitOk);

    const auto listed = rig.Run({"macros", "--json"}).Json();
    ASSERT_TRUE(listed);
    const JsonValue& macros = (*listed)["macros"];
    ASSERT_EQ(macros.Size(), 7u);
    for (std::size_t i = 0; i < 3; ++i) {
        for (const char* field : {"name", "play_type", "play_times", "events"}) {
            EXPECT_EQ(macros[i + 3][field].AsString(), macros[i][field].AsString()) << field;
            EXPECT_EQ(macros[i + 3][field].AsInt(), macros[i][field].AsInt()) << field;
        }
    }
    EXPECT_EQ(macros[6]["name"].AsString(), "Custom 1");
    EXPECT_EQ(macros[6]["events"].AsInt(), 3);
    EXPECT_EQ(macros[6]["play_times"].AsInt(), 3);
}

TEST_F(CliFilesTest, AMacroBoundToAButtonReachesTheMouseWithItsEvents) {
    auto arc = rig.Plug("arc");
    ASSERT_EQ(rig.Run({"import-macros", (FixturesFolder() / "macros" / "three_macros.xml").string()}).code,
              kExitOk);
    arc->ClearLog();
    const CliRig::Result bound = rig.Run({"button", "2", "macro", "Custom 1"});
    ASSERT_EQ(bound.code, kExitOk) << bound.err;
    EXPECT_EQ(bound.out, "profile 1, button 2 (Right click): Custom 1\n");
    // The macro under key value 1: A down with the 10 ms delay after it, A up; then the key table with
    // the macro entry (played 3 times) on the second button.
    EXPECT_EQ(CliSettingFrames(*arc),
              (std::vector<std::string>{"00 08 00 01 09 01 30 0a 00 04 b0 01 00 04 00 00 00 00 00 00 00 00 "
                                        "00 00 00 00 00 00 00 00 00 00 f4",
                                        "00 09 00 01 0f 10 01 00 90 21 03 10 04 00 10 08 00 10 10 00 40 01 "
                                        "00 00 00 00 00 00 00 00 00 00 52"}));
}

}  // namespace
}  // namespace vellomir::test

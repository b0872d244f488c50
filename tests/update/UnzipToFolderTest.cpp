/*
 * Tests extracting zip archives into a folder: archives made by the zip tool, by Python and by
 * hand-built records, covering nested folders, file modes, modification times and name encodings.
 * They also check how entries are refused: names that try to leave the folder, symbolic links and
 * other special files, entries that inflate beyond their stated size, and archives whose records
 * overlap or exceed the entry and total-size bounds. An archive refused as a whole writes nothing
 * at all, while a bad single entry is skipped and the rest is still unpacked. Tree snapshots show
 * that nothing appears outside the target.
 */
#include "update/UnzipToFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>

#include "TempDir.h"
#include "TestProcess.h"
#include "ZipWriter.h"
#include "common/FileIo.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Every file, folder and link below `root`, relative to it, folders ending in '/'.
std::set<std::string> Tree(const fs::path& root) {
    // recursive_directory_iterator does not follow links by default, so a link is listed once with
    // '@' and nothing behind it is listed.
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_symlink())
            name += "@";
        else if (entry.is_directory())
            name += "/";
        out.insert(name);
    }
    return out;
}

std::time_t ModifiedTime(const fs::path& path) {
    // The stat result is not checked; on failure the zero-filled struct gives a time of 0.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtime;
}

class UnzipToFolderTest : public ::testing::Test {
protected:
    test::TempDir root_;
    fs::path archive_ = root_ / "update.zip";
    // Not created by the fixture: UnzipToFolder has to make it, and the refusal tests check that
    // it never appears.
    fs::path target_ = root_ / "user" / "temp";
};

TEST_F(UnzipToFolderTest, UnpacksNestedFoldersMadeByTheZipTool) {
    test::TempDir source;
    source.Write("setup/bin/tool.run", "#!/bin/sh\nexit 0\n");
    source.Write("setup/doc/readme.txt", "new text");
    fs::create_directories(source / "setup" / "empty");
    fs::permissions(source / "setup/bin/tool.run", fs::perms(0755));
    // A fixed old time that the zip tool stores and extraction must restore exactly.
    utimbuf when{1600000000, 1600000000};
    ::utime((source / "setup/doc/readme.txt").c_str(), &when);
    ASSERT_EQ(test::RunProgram({"zip", "-q", "-r", archive_.string(), "setup"}, source.path()), 0);
    // An earlier file at the same path must be replaced by the archive's version.
    root_.Write("user/temp/setup/doc/readme.txt", "old text that is replaced");

    EXPECT_TRUE(UnzipToFolder(archive_, target_));
    EXPECT_EQ(Tree(target_), (std::set<std::string>{"setup/", "setup/bin/", "setup/bin/tool.run",
                                                    "setup/doc/", "setup/doc/readme.txt", "setup/empty/"}));
    EXPECT_EQ(ReadWholeFile(target_ / "setup/doc/readme.txt"), "new text");
    EXPECT_EQ(ReadWholeFile(target_ / "setup/bin/tool.run"), "#!/bin/sh\nexit 0\n");
    // The 0755 set on the source must keep at least the owner's execute bit after extraction.
    EXPECT_NE(fs::status(target_ / "setup/bin/tool.run").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_EQ(ModifiedTime(target_ / "setup/doc/readme.txt"), 1600000000);
}

TEST_F(UnzipToFolderTest, SomethingElseThanAZipIsRefusedAndLeftAlone) {
    // An HTML error page saved under the archive's name is refused, and it is not deleted or
    // changed.
    root_.Write("update.zip", "<html><body>404 Not Found</body></html>");
    EXPECT_FALSE(UnzipToFolder(archive_, target_));
    EXPECT_EQ(ReadWholeFile(archive_), "<html><body>404 Not Found</body></html>");
    EXPECT_FALSE(UnzipToFolder(root_ / "missing.zip", target_));

    // A real archive cut short loses its directory and cannot be opened either.
    ASSERT_TRUE(test::WriteZip(archive_, {{.name = "a.txt", .data = std::string(5000, 'a')}}));
    // Cutting the file in half removes the central directory at the end, so the archive cannot be
    // opened and not even the first entry is extracted.
    fs::resize_file(archive_, fs::file_size(archive_) / 2);
    EXPECT_FALSE(UnzipToFolder(archive_, target_));
    EXPECT_FALSE(fs::exists(target_ / "a.txt"));
}

TEST_F(UnzipToFolderTest, HostileNamesStayInsideTheFolder) {
    std::vector<test::ZipEntryPlan> entries;
    // Each entry's data is its own name, so every file read below shows which entry produced it.
    for (const char* name :
         {"../../Windows/x.dll", "C:x.dll", "/abs/evil.txt", "..\\..\\back\\slash.txt", "C:../climb.txt",
          "C:\\..\\drive.txt", "sub\\win.txt", "deep/../../../up.txt", "..", "../", "tail/.."}) {
        entries.push_back({.name = name, .data = name});
    }
    ASSERT_TRUE(test::WriteZip(archive_, entries));
    EXPECT_TRUE(UnzipToFolder(archive_, target_));

    // Drive prefixes, leading slashes and ".." parts are dropped and backslashes act as
    // separators, so "../../Windows/x.dll" lands at Windows/x.dll inside the target.
    EXPECT_EQ(ReadWholeFile(target_ / "Windows/x.dll"), "../../Windows/x.dll");
    EXPECT_EQ(ReadWholeFile(target_ / "x.dll"), "C:x.dll");
    EXPECT_EQ(ReadWholeFile(target_ / "abs/evil.txt"), "/abs/evil.txt");
    EXPECT_EQ(ReadWholeFile(target_ / "back/slash.txt"), "..\\..\\back\\slash.txt");
    EXPECT_EQ(ReadWholeFile(target_ / "climb.txt"), "C:../climb.txt");
    EXPECT_EQ(ReadWholeFile(target_ / "sub/win.txt"), "sub\\win.txt");
    // "tail/.." becomes a file named tail, while ".." and "../" produce nothing;
    // "deep/../../../up.txt" and "C:\..\drive.txt" are only visible in the tree below.
    EXPECT_EQ(ReadWholeFile(target_ / "tail"), "tail/..");
    // Nothing at all outside the target folder.
    EXPECT_EQ(Tree(root_.path()),
              (std::set<std::string>{"update.zip", "user/", "user/temp/", "user/temp/Windows/",
                                     "user/temp/Windows/x.dll", "user/temp/x.dll", "user/temp/abs/",
                                     "user/temp/abs/evil.txt", "user/temp/back/", "user/temp/back/slash.txt",
                                     "user/temp/climb.txt", "user/temp/drive.txt", "user/temp/sub/",
                                     "user/temp/sub/win.txt", "user/temp/up.txt", "user/temp/tail"}));
}

TEST_F(UnzipToFolderTest, LinksAreNeitherCreatedNorFollowed) {
    test::TempDir outside;
    outside.Write("secret.txt", "keep");

    // A link stored by the zip tool, and one made by hand that later entries would write through.
    test::TempDir source;
    // With -y the zip tool stores the link itself rather than the folder it points to.
    fs::create_directory_symlink(outside.path(), source / "tool-link");
    source.Write("plain.txt", "plain");
    ASSERT_EQ(test::RunProgram({"zip", "-q", "-y", (root_ / "tool.zip").string(), "tool-link", "plain.txt"},
                               source.path()),
              0);
    EXPECT_TRUE(UnzipToFolder(root_ / "tool.zip", target_));
    // The stored link is skipped and only the plain file is written.
    EXPECT_EQ(Tree(target_), (std::set<std::string>{"plain.txt"}));

    // 0120777 carries the file-type bits of a symbolic link and 010644 those of a FIFO; the second
    // entry would write through the link if the link had been created.
    ASSERT_TRUE(
        test::WriteZip(archive_, {{.name = "link", .data = outside.path().string(), .unixMode = 0120777},
                                  {.name = "link/secret.txt", .data = "overwritten"},
                                  {.name = "fifo", .data = "", .unixMode = 010644}}));
    // A link already in the folder is not followed either; a file entry of its name replaces the link.
    fs::create_directory_symlink(outside.path(), target_ / "trap");
    ASSERT_TRUE(test::WriteZip(root_ / "trap.zip", {{.name = "trap/secret.txt", .data = "overwritten"}}));
    EXPECT_TRUE(UnzipToFolder(archive_, target_));
    EXPECT_TRUE(UnzipToFolder(root_ / "trap.zip", target_));
    ASSERT_TRUE(test::WriteZip(root_ / "replace.zip", {{.name = "trap", .data = "a file now"}}));
    EXPECT_TRUE(UnzipToFolder(root_ / "replace.zip", target_));

    EXPECT_EQ(ReadWholeFile(outside / "secret.txt"), "keep");
    EXPECT_EQ(Tree(outside.path()), (std::set<std::string>{"secret.txt"}));
    // Because the link entry was skipped, link/ is created as a real folder that holds the file.
    EXPECT_EQ(ReadWholeFile(target_ / "link/secret.txt"), "overwritten");
    EXPECT_FALSE(fs::is_symlink(target_ / "link"));
    EXPECT_FALSE(fs::exists(target_ / "fifo"));
    EXPECT_FALSE(fs::is_symlink(target_ / "trap"));
    // An entry named like the existing link replaces the link with a plain file instead of writing
    // to its target.
    EXPECT_EQ(ReadWholeFile(target_ / "trap"), "a file now");
}

TEST_F(UnzipToFolderTest, EntryInflatingBeyondItsSizeIsSkippedAndTheRestUnpacked) {
    root_.Write("user/temp/bomb.bin", "the earlier file");
    // 8 << 20 is 8,388,608 zero bytes claimed as 1000; the entry that inflates beyond its claim is
    // skipped, while the 70,000-byte entry that matches its claim is kept.
    ASSERT_TRUE(test::WriteZip(archive_,
                               {{.name = "bomb.bin", .data = std::string(8 << 20, '\0'), .claimedSize = 1000},
                                {.name = "honest.bin", .data = std::string(70000, 'h'), .claimedSize = 70000},
                                {.name = "after.txt", .data = "still here"}}));
    // Zeros compress well, so the archive stays small even though one entry would inflate to 8
    // MiB.
    ASSERT_LT(fs::file_size(archive_), 100000u);
    EXPECT_TRUE(UnzipToFolder(archive_, target_));
    // The skipped entry leaves the earlier file unchanged instead of truncating it.
    EXPECT_EQ(ReadWholeFile(target_ / "bomb.bin"), "the earlier file");
    EXPECT_EQ(ReadWholeFile(target_ / "honest.bin"), std::string(70000, 'h'));
    EXPECT_EQ(ReadWholeFile(target_ / "after.txt"), "still here");
    // No temporary files are left behind.
    EXPECT_EQ(Tree(target_), (std::set<std::string>{"bomb.bin", "honest.bin", "after.txt"}));
}

// Archives whose entries share bytes, or that go beyond the bounds, are refused before anything is
// written: the folder is not even created, and a file already there keeps its content.
TEST_F(UnzipToFolderTest, ArchivesThatExpandBeyondTheirBytesAreRefusedWhole) {
    const std::string data(4000, 'x');
    const std::string inner = test::LocalZipRecord("b", "inner");
    const std::string outerData = "zz" + inner;  // b's whole local record lies inside a's data
    // b's record starts two bytes ("zz") into a's data, and a's data begins right after a's
    // header, which has the size of a record with empty data; so b's offset is that header length
    // plus 2.
    const std::uint64_t innerOffset = test::LocalZipRecord("a", "").size() + 2;

    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> write;
    };
    const Case refused[] = {
        {"three directory records for one local entry",
         [&](const fs::path& zip) {
             // One local record at offset 0 that three directory records point to, so its bytes
             // would be extracted three times.
             return test::WriteRawZip(zip, test::LocalZipRecord("a", data),
                                      {{"a", data, 0}, {"b", data, 0}, {"c", data, 0}});
         }},
        {"a local entry inside another entry's data",
         [&](const fs::path& zip) {
             return test::WriteRawZip(zip, test::LocalZipRecord("a", outerData),
                                      {{"a", outerData, 0}, {"b", "inner", innerOffset}});
         }},
        {"one entry more than the bound",
         [](const fs::path& zip) {
             std::vector<test::ZipEntryPlan> entries;
             for (std::uint64_t i = 0; i <= kMaxUnzipEntries; ++i)
                 entries.push_back({.name = std::to_string(i), .data = "e"});
             return test::WriteZip(zip, entries);
         }},
        {"entries announcing more than the bound in all",
         [](const fs::path& zip) {
             // Each claim on its own is below kMaxUnzipTotalBytes, but together they come to the
             // bound plus one or two.
             const std::uint64_t half = kMaxUnzipTotalBytes / 2 + 1;  // each alone is allowed
             return test::WriteZip(zip, {{.name = "a", .data = "a", .claimedSize = half},
                                         {.name = "b", .data = "b", .claimedSize = half}});
         }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.write(archive_));
        EXPECT_FALSE(UnzipToFolder(archive_, target_));
        // The whole archive is refused before the folder is created.
        EXPECT_FALSE(fs::exists(target_));
        // A second run with a file already in place shows that a refused archive does not touch
        // existing content.
        root_.Write("user/temp/a", "the earlier file");
        EXPECT_FALSE(UnzipToFolder(archive_, target_));
        EXPECT_EQ(Tree(target_), std::set<std::string>{"a"});
        EXPECT_EQ(ReadWholeFile(target_ / "a"), "the earlier file");
        // Emptied between cases so that each case starts without the folder.
        fs::remove_all(target_);
    }

    // The same records, each with a local entry of its own, and the bounds themselves are accepted.
    const std::string a = test::LocalZipRecord("a", data);
    // The same data as the first refused case, but with each directory record pointing at its own
    // local record, is accepted.
    ASSERT_TRUE(test::WriteRawZip(archive_, a + test::LocalZipRecord("b", data),
                                  {{"a", data, 0}, {"b", data, a.size()}}));
    EXPECT_TRUE(UnzipToFolder(archive_, target_));
    EXPECT_EQ(ReadWholeFile(target_ / "a"), data);
    EXPECT_EQ(ReadWholeFile(target_ / "b"), data);
    std::vector<test::ZipEntryPlan> entries;
    // Exactly kMaxUnzipEntries entries is allowed, while one more was refused above.
    for (std::uint64_t i = 0; i < kMaxUnzipEntries; ++i)
        entries.push_back({.name = "many/" + std::to_string(i), .data = "e"});
    ASSERT_TRUE(test::WriteZip(root_ / "many.zip", entries));
    EXPECT_TRUE(UnzipToFolder(root_ / "many.zip", target_));
    EXPECT_EQ(ReadWholeFile(target_ / "many" / std::to_string(kMaxUnzipEntries - 1)), "e");
}

TEST_F(UnzipToFolderTest, TimesComeFromTheTimeFieldOrTheDosDate) {
    // 2019-06-15 10:20:30 local time as a DOS date and time.
    const std::uint32_t dosDate =
        ((2019 - 1980) << 25) | (6 << 21) | (15 << 16) | (10 << 11) | (20 << 5) | 15;
    const std::string unixTime("UT\x05\x00\x01\x00\x5e\x0b\x5e", 9);  // modified 0x5E0B5E00
    ASSERT_TRUE(test::WriteZip(archive_, {{.name = "dos.txt", .data = "d", .dosDate = dosDate},
                                          {.name = "ut.txt",
                                           .data = "u",
                                           .dosDate = dosDate,
                                           .localExtra = unixTime,
                                           .centralExtra = unixTime}}));
    EXPECT_TRUE(UnzipToFolder(archive_, target_));
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 119 and 5 mean June 2019; tm_isdst -1 lets
    // mktime work out daylight saving, as the local-time DOS date needs.
    local.tm_year = 119;
    local.tm_mon = 5;
    local.tm_mday = 15;
    local.tm_hour = 10;
    local.tm_min = 20;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    EXPECT_EQ(ModifiedTime(target_ / "dos.txt"), std::mktime(&local));
    // When both are present, the time field in the extra data is used in place of the DOS date.
    EXPECT_EQ(ModifiedTime(target_ / "ut.txt"), static_cast<std::time_t>(0x5E0B5E00));
}

TEST_F(UnzipToFolderTest, NamesAndAttributes) {
    // Python's zipfile marks non-ASCII names as UTF-8.
    ASSERT_EQ(test::RunProgram(
                  {"python3", "-c",
                   "import sys, zipfile\n"
                   "with zipfile.ZipFile(sys.argv[1], 'w') as z: z.writestr('M\\u00e4use.txt', 'utf8')",
                   (root_ / "utf8.zip").string()},
                  root_.path()),
              0);
    EXPECT_TRUE(UnzipToFolder(root_ / "utf8.zip", target_));
    // These name bytes have no UTF-8 flag, so they must be converted from the code page to UTF-8,
    // which is checked below.
    ASSERT_TRUE(test::WriteZip(archive_, {{.name = "Gr\xFC\xDF"
                                                   "e.txt",
                                           .data = "ansi"},  // the ANSI code page (1252 here)
                                          {.name = "locked.txt", .data = "r", .dosAttributes = 0x01},
                                          {.name = "private.txt", .data = "p", .unixMode = 0100600},
                                          {.name = std::string(300, 'n'), .data = "too long a name"}}));
    // Names without the UTF-8 mark are read in the ANSI code page of the user's language.
    const char* saved = std::getenv("LC_ALL");
    const std::string previous = saved ? saved : "";
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_TRUE(UnzipToFolder(archive_, target_));
    if (saved)
        ::setenv("LC_ALL", previous.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    // A name flagged as UTF-8 is used without conversion.
    EXPECT_EQ(ReadWholeFile(target_ / "M\xC3\xA4use.txt"), "utf8");
    EXPECT_EQ(ReadWholeFile(target_ / "Gr\xC3\xBC\xC3\x9F"
                                      "e.txt"),
              "ansi");
    // DOS attribute 0x01 marks the file read-only, so no write bit is left for anyone.
    EXPECT_EQ(fs::status(target_ / "locked.txt").permissions() &
                  (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
              fs::perms::none);
    // The stored Unix mode 0600 is applied exactly.
    EXPECT_EQ(fs::status(target_ / "private.txt").permissions(), fs::perms(0600));
    // The four files are the UTF-8 name, the converted name, locked.txt and private.txt, so the
    // 300-character name is not written.
    EXPECT_EQ(Tree(target_).size(), 4u);
}

}  // namespace
}  // namespace vellomir

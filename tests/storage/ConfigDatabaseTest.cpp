// Opening and creating the per-model database file: the layout of a new file, reopening, switching
// files, and what happens to files that are damaged, incomplete, or cannot be opened or written.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>

#include "DatabaseFixture.h"
#include "common/FileIo.h"
#include "common/Text.h"
#include "storage/ConfigStore.h"
#include "storage/MacroStore.h"
#include "storage/ProfileStore.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using test::DatabaseTest;
using test::RawConnection;
using test::TempDir;

struct ExpectedTable {
    std::string name;
    std::vector<std::string> columns;  // "name TYPE", the key column first
};

std::string ColumnsOf(RawConnection& raw, const std::string& table) {
    std::string text;
    auto names = raw.Texts("PRAGMA table_info(" + table + ")", 1);
    auto types = raw.Texts("PRAGMA table_info(" + table + ")", 2);
    auto keys = raw.Texts("PRAGMA table_info(" + table + ")", 5);
    for (size_t i = 0; i < names.size(); ++i) {
        if (!text.empty()) text += ", ";
        text += names[i] + " " + types[i] + (keys[i] != "0" ? " KEY" : "");
    }
    return text;
}

// File() is the fixture's database. The test expects it to hold exactly the fresh layout: the
// order of its objects, each table's columns, and the single column each index covers.
TEST_F(DatabaseTest, NewFileHoldsEveryTableAndIndexInOrder) {
    RawConnection raw(File());
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"t_configdata", "config_id INTEGER KEY, profile INTEGER, key TEXT, value TEXT"},
        {"t_profile_data", "profile INTEGER KEY, name TEXT, status INTEGER, app TEXT, type INTEGER"},
        {"t_key_macro_data",
         "key_id INTEGER KEY, profile INTEGER, fn_layer INTEGER, key_code INTEGER, layout_value INTEGER, "
         "layout_desc TEXT, macro_type INTEGER, macro_value INTEGER, macro_value2 INTEGER, macro_value3 "
         "INTEGER, "
         "macro_desc TEXT"},
        {"t_key_otherdata", "macro_value INTEGER KEY, macro_desc TEXT, param TEXT, type INTEGER"},
        {"t_macro_data",
         "macro_id INTEGER KEY, name TEXT, play_type INTEGER, play_times INTEGER, delay_type INTEGER, "
         "delay_time INTEGER"},
        {"t_macrorecord",
         "record_id INTEGER KEY, macro_id INTEGER, type INTEGER, record_index INTEGER, desc TEXT, value "
         "INTEGER, "
         "delay_time INTEGER"},
        {"t_light_data",
         "light_id INTEGER KEY, profile INTEGER, name TEXT, mode INTEGER, brightness INTEGER, speed INTEGER, "
         "direction INTEGER, colorful INTEGER, colorindex INTEGER, color_value1 INTEGER, color_value2 "
         "INTEGER, "
         "color_value3 INTEGER, color_value4 INTEGER, color_value5 INTEGER, color_value6 INTEGER, "
         "color_value7 INTEGER, config_func INTEGER, reserved INTEGER, status INTEGER"},
        {"t_key_light_data",
         "keylight_id INTEGER KEY, profile INTEGER, light_id INTEGER, key_code INTEGER, key_rgb INTEGER"},
    };
    // sqlite_master lists objects in creation order; sqlite_sequence comes with the first AUTOINCREMENT.
    std::vector<std::string> expectedObjects = {
        "table t_configdata",     "table sqlite_sequence", "table t_profile_data",   "index profileindex",
        "table t_key_macro_data", "index keyindex",        "table t_key_otherdata",  "index otheridindex",
        "table t_macro_data",     "index macroidindex",    "table t_macrorecord",    "index macrorecordindex",
        "table t_light_data",     "index lightindex",      "table t_key_light_data", "index keylightindex"};
    // Types and names are read in two queries, both ordered by rowid, so entry i of each list
    // belongs to the same object.
    auto types = raw.Texts("SELECT type FROM sqlite_master ORDER BY rowid");
    auto names = raw.Texts("SELECT name FROM sqlite_master ORDER BY rowid");
    std::vector<std::string> objects;
    for (size_t i = 0; i < names.size(); ++i)
        objects.push_back(types[i] + " " + names[i]);
    EXPECT_EQ(objects, expectedObjects);
    for (const auto& [table, columns] : tables)
        EXPECT_EQ(ColumnsOf(raw, table), columns) << table;

    const std::vector<std::string> indexColumns = {
        "profileindex t_profile_data profile",       "keyindex t_key_macro_data key_id",
        "otheridindex t_key_otherdata macro_value",  "macroidindex t_macro_data macro_id",
        "macrorecordindex t_macrorecord record_id",  "lightindex t_light_data light_id",
        "keylightindex t_key_light_data keylight_id"};
    std::vector<std::string> seen;
    for (const std::string& index :
         raw.Texts("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY rowid")) {
        auto table = raw.Texts("SELECT tbl_name FROM sqlite_master WHERE name = '" + index + "'");
        auto column = raw.Texts("PRAGMA index_info(" + index + ")", 2);
        ASSERT_EQ(column.size(), 1u) << index;
        seen.push_back(index + " " + table.at(0) + " " + column[0]);
    }
    EXPECT_EQ(seen, indexColumns);
}

TEST_F(DatabaseTest, ExistingFileIsOpenedUnchanged) {
    ConfigDatabase& db = ConfigDatabase::Instance();
    ASSERT_GT(CreateMacro("kept"), 0);
    // Closing first means the next OpenForDevice really opens the file again, rather than keeping
    // the old connection.
    db.CloseIfOpen();
    EXPECT_FALSE(db.IsOpened());
    // An index dropped from outside stays dropped: reopening runs no schema statement.
    ASSERT_TRUE(RawConnection(File()).Exec("DROP INDEX keyindex"));
    ASSERT_TRUE(db.OpenForDevice(dir_.path(), kStem));
    EXPECT_TRUE(db.IsOpened());
    RawConnection raw(File());
    EXPECT_EQ(raw.Int("SELECT count(*) FROM sqlite_master WHERE name = 'keyindex'"), 0);
    EXPECT_EQ(raw.Texts("SELECT name FROM t_macro_data"), std::vector<std::string>{"kept"});
    // An empty SetAsideFile means the open found the file usable and moved nothing aside.
    EXPECT_TRUE(db.SetAsideFile().empty());
}

TEST_F(DatabaseTest, OpeningTheOpenFileAgainDoesNotReopenIt) {
    ConfigDatabase& db = ConfigDatabase::Instance();
    // With the lock held and a transaction begun, OpenForDevice on the same path must keep the
    // connection. The second BEGIN fails only because the first is still running on it.
    auto lock = db.Lock();
    ASSERT_EQ(db.Connection().Exec("BEGIN"), kSqliteOk);
    EXPECT_TRUE(db.OpenForDevice(dir_.path(), kStem));
    // The transaction is still running on the same connection.
    EXPECT_NE(db.Connection().Exec("BEGIN"), kSqliteOk);
    EXPECT_EQ(db.Connection().Exec("ROLLBACK"), kSqliteOk);
}

TEST_F(DatabaseTest, OpeningAnotherModelSwitchesFilesEvenWithoutClosing) {
    ConfigDatabase& db = ConfigDatabase::Instance();
    ASSERT_GT(CreateMacro("first model"), 0);
    // There is no CloseIfOpen before switching. OpenForDevice with another stem moves to that
    // model's file, and each macro lands only in the file that was open when it was made.
    ASSERT_TRUE(db.OpenForDevice(dir_.path(), "m2"));
    EXPECT_EQ(db.Path(), ConfigDatabase::DatabaseFile(dir_.path(), "m2").string());
    ASSERT_GT(CreateMacro("second model"), 0);
    EXPECT_EQ(RawConnection(File()).Texts("SELECT name FROM t_macro_data"),
              std::vector<std::string>{"first model"});
    EXPECT_EQ(
        RawConnection(ConfigDatabase::DatabaseFile(dir_.path(), "m2")).Texts("SELECT name FROM t_macro_data"),
        std::vector<std::string>{"second model"});
}

TEST(ConfigDatabaseFolders, MissingDbFolderIsCreatedAndNonAsciiStemWorks) {
    TempDir dir;
    ConfigDatabase& db = ConfigDatabase::Instance();
    db.CloseIfOpen();
    // Neither "Maus Files" nor its db subfolder exists yet. The file is created as
    // folder/db/stem_data.db, with the stem kept exactly as given.
    ASSERT_TRUE(db.OpenForDevice(dir / "Maus Files", "Öko-Maus"));
    EXPECT_TRUE(fs::exists(dir / "Maus Files" / "db" / "Öko-Maus_data.db"));
    EXPECT_GT(CreateMacro("x"), 0);
    db.CloseIfOpen();
}

// A file that exists but cannot serve as the database. Each is kept byte for byte under a new name, a
// working file takes its place, and the problem is reported once.
struct UnusableFile {
    const char* what;
    std::string bytes;  // the file's content, or
    std::string sql;    // statements that build it as a database
};

// Builds a plain SQLite file from `sql` in a scratch folder; the inner scope destroys the
// connection before the bytes are read. ASSERT cannot be used in a function returning a value, so
// failures here are EXPECTs. A failed read yields an empty string, which callers stop on.
std::string ValidDatabaseBytesWith(const std::string& sql) {
    TempDir scratch;
    {
        SQLiteDB db;
        EXPECT_TRUE(db.Open((scratch / "x.db").c_str(), kOpenReadWrite | kOpenCreate));
        EXPECT_EQ(db.Exec(sql.c_str()), kSqliteOk);
    }
    return ReadWholeFile(scratch / "x.db").value_or("");
}

// A settings file of ours with a few hundred macro events, then random bytes written over a page in the
// middle of the file (all but its first bytes): its table list and columns read as they should.
std::string DamagedPagesBytes() {
    // Builds the file through ConfigDatabase itself, so the schema is the application's own, and
    // adds 600 macro events to make it at least six 4096-byte pages. The shared instance is closed
    // before and after, so the function leaves it closed.
    TempDir scratch;
    ConfigDatabase& db = ConfigDatabase::Instance();
    db.CloseIfOpen();
    EXPECT_TRUE(db.OpenForDevice(scratch.path(), "m1"));
    const int macro = CreateMacro("long");
    std::vector<MacroEvent> events;
    for (int i = 0; i < 600; ++i)
        events.push_back(
            MacroEvent{.macro_id = macro, .type = 2, .record_index = i, .value = i, .desc = "key"});
    EXPECT_TRUE(ReplaceMacroEvents(macro, events));
    db.CloseIfOpen();
    std::string bytes = ReadWholeFile(ConfigDatabase::DatabaseFile(scratch.path(), "m1")).value_or("");
    constexpr std::size_t kPage = 4096;
    EXPECT_GE(bytes.size(), 6 * kPage);
    // Picks the middle page. A 10-page file (40960 bytes) gives page 5, so bytes 20488 through
    // 24575 are overwritten while that page's first 8 bytes are kept. The fixed seed makes the
    // damage the same on every run.
    const std::size_t page = bytes.size() / kPage / 2;
    std::mt19937 random(1207);
    for (std::size_t i = page * kPage + 8; i < (page + 1) * kPage; ++i)
        bytes[i] = static_cast<char>(random());
    return bytes;
}

// Damage inside a data page leaves the schema readable, so CheckSchema alone would accept the
// file; CheckIntegrity is what catches it.
TEST(ConfigDatabaseUnusableFiles, DamagedPagesPassTheTableCheckButNotTheQuickCheck) {
    TempDir dir;
    const fs::path file = dir.Write("x.db", DamagedPagesBytes());
    RawConnection raw(file);
    EXPECT_EQ(CheckSchema(raw.db()).state, SchemaState::Valid);
    EXPECT_EQ(CheckIntegrity(raw.db()), SchemaState::Damaged);
}

TEST(ConfigDatabaseUnusableFiles, AreSetAsideAndReplacedByAFreshFile) {
    const UnusableFile cases[] = {
        {"text file", "these are not the settings you are looking for\n", ""},
        {"damaged header", std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'), ""},
        {"damaged pages", DamagedPagesBytes(), ""},
        {"foreign database", "",
         "CREATE TABLE notes(id INTEGER, body TEXT); INSERT INTO notes VALUES (1, 'keep');"},
        {"unknown column", "",
         "CREATE TABLE t_configdata(config_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, key TEXT, "
         "value TEXT, owner TEXT); INSERT INTO t_configdata(profile, key, value) VALUES (1, 'dpi_index', "
         "'3');"},
    };
    for (const UnusableFile& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = ConfigDatabase::DatabaseFile(dir.path(), "m1");
        // A case gives either raw bytes or SQL. With SQL, the bytes are those of a real database
        // built from it.
        const std::string original = c.sql.empty() ? c.bytes : ValidDatabaseBytesWith(c.sql);
        ASSERT_FALSE(original.empty());
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(WriteFileAtomically(file, original));

        ConfigDatabase& db = ConfigDatabase::Instance();
        db.CloseIfOpen();
        // ConfigDatabase is one shared instance, so problems left by earlier tests are taken first
        // and only this open's problems are counted.
        db.TakeOpenProblems();
        ASSERT_TRUE(db.OpenForDevice(dir.path(), "m1"));
        const fs::path aside = db.SetAsideFile();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), file.parent_path());
        // The aside sits next to the original, named with "m1_data.damaged-" and still ending in
        // .db, and it holds the original bytes unchanged.
        EXPECT_NE(aside.filename().string().find("m1_data.damaged-"), std::string::npos) << aside;
        EXPECT_EQ(aside.extension(), ".db");
        EXPECT_EQ(ReadWholeFile(aside), original);
        const std::vector<DatabaseProblem> problems = db.TakeOpenProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].kind, DatabaseProblemKind::kSetAside);
        EXPECT_EQ(problems[0].file, file);
        EXPECT_EQ(problems[0].set_aside, aside);
        EXPECT_TRUE(db.TakeOpenProblems().empty()) << "told once";

        // The new file works and starts empty.
        EXPECT_GT(InsertProfile(ProfileInfo{.name = "P"}, {}), 0);
        std::vector<ProfileInfo> profiles;
        EXPECT_EQ(ListProfiles(profiles), 1);
        db.CloseIfOpen();
        // Nine tables: the eight t_ tables plus sqlite_sequence, which a fresh file gets with its
        // first AUTOINCREMENT table.
        EXPECT_EQ(RawConnection(file).Int("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), 9);
    }
}

// The two files are broken one after the other without pause, and each must land under its own
// aside name with its own bytes. Problems are not taken between the opens, so both are still
// queued at the end.
TEST(ConfigDatabaseUnusableFiles, SecondDamagedFileTheSameSecondGetsItsOwnName) {
    TempDir dir;
    const fs::path file = ConfigDatabase::DatabaseFile(dir.path(), "m1");
    fs::create_directories(file.parent_path());
    ConfigDatabase& db = ConfigDatabase::Instance();
    db.TakeOpenProblems();
    std::vector<fs::path> asides;
    for (const char* content : {"first broken file", "second broken file"}) {
        db.CloseIfOpen();
        ASSERT_TRUE(WriteFileAtomically(file, content));
        ASSERT_TRUE(db.OpenForDevice(dir.path(), "m1"));
        asides.push_back(db.SetAsideFile());
    }
    db.CloseIfOpen();
    ASSERT_NE(asides[0], asides[1]);
    EXPECT_EQ(ReadWholeFile(asides[0]), "first broken file");
    EXPECT_EQ(ReadWholeFile(asides[1]), "second broken file");
    // Each file moved aside is news of its own.
    EXPECT_EQ(db.TakeOpenProblems().size(), 2u);
}

// A zero-byte file is not set aside: the schema is built inside it, and after closing the folder
// holds just that one file.
TEST(ConfigDatabaseUnusableFiles, EmptyFileIsFinishedInPlace) {
    TempDir dir;
    const fs::path file = ConfigDatabase::DatabaseFile(dir.path(), "m1");
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(WriteFileAtomically(file, ""));
    ConfigDatabase& db = ConfigDatabase::Instance();
    db.CloseIfOpen();
    ASSERT_TRUE(db.OpenForDevice(dir.path(), "m1"));
    EXPECT_GT(CreateMacro("x"), 0);
    db.CloseIfOpen();
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

// An older or hand-edited file: tables missing, a table without some columns and with the others in
// another order, a table with only its key. What is there stays, what is missing is added.
TEST(ConfigDatabaseIncompleteFiles, AreCompletedInPlaceKeepingTheirRows) {
    TempDir dir;
    const fs::path file = ConfigDatabase::DatabaseFile(dir.path(), "m1");
    fs::create_directories(file.parent_path());
    // The file has t_profile_data with columns missing and reordered, a complete t_configdata, and
    // t_light_data with only its key. The other tables do not exist.
    ASSERT_TRUE(WriteFileAtomically(
        file,
        ValidDatabaseBytesWith(
            "CREATE TABLE t_profile_data(profile INTEGER PRIMARY KEY AUTOINCREMENT, status INTEGER, "
            "name TEXT);"
            "INSERT INTO t_profile_data(profile, status, name) VALUES (3, 1, 'Büro'), (40, 0, 'Spiel');"
            "DELETE FROM t_profile_data WHERE profile = 40;"
            "CREATE TABLE t_configdata(config_id INTEGER PRIMARY KEY AUTOINCREMENT, profile INTEGER, key "
            "TEXT, value TEXT);"
            "INSERT INTO t_configdata(profile, key, value) VALUES (3, 'dpi_index', '2');"
            "CREATE TABLE t_light_data(light_id INTEGER PRIMARY KEY);"
            "INSERT INTO t_light_data(light_id) VALUES (7);")));

    ConfigDatabase& db = ConfigDatabase::Instance();
    db.CloseIfOpen();
    db.TakeOpenProblems();
    ASSERT_TRUE(db.OpenForDevice(dir.path(), "m1"));
    // Completing a file in place is not reported as a problem, and nothing is set aside.
    EXPECT_TRUE(db.TakeOpenProblems().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    EXPECT_EQ(CheckSchema(db.Connection()).state, SchemaState::Valid);

    std::vector<ProfileInfo> profiles;
    ASSERT_EQ(ListProfiles(profiles), 1);
    EXPECT_EQ(profiles[0].profile, 3);
    EXPECT_EQ(profiles[0].name, "Büro");
    EXPECT_EQ(profiles[0].status, 1);
    EXPECT_EQ(GetActiveProfile(), 3);
    std::string value;
    EXPECT_TRUE(GetConfigValue(3, "dpi_index", value));
    EXPECT_EQ(value, "2");
    // The key sequence goes on where it was: the deleted profile's id is not handed out again.
    EXPECT_EQ(InsertProfile(ProfileInfo{.name = "neu"}, {}), 41);
    EXPECT_GT(CreateMacro("new table"), 0);
    db.CloseIfOpen();

    RawConnection raw(file);
    // Light row 7 is still there; the next line shows that its added mode column is NULL rather
    // than filled with a value.
    EXPECT_EQ(raw.Texts("SELECT light_id, profile, mode FROM t_light_data"), std::vector<std::string>{"7"});
    EXPECT_EQ(raw.Int("SELECT count(*) FROM t_light_data WHERE mode IS NULL"), 1);
    // All seven indexes now exist, and no object whose name starts with vm_ remains in the file
    // after completion.
    EXPECT_EQ(raw.Int("SELECT count(*) FROM sqlite_master WHERE type = 'index'"), 7);
    EXPECT_EQ(raw.Int("SELECT count(*) FROM sqlite_master WHERE name LIKE 'vm_%'"), 0);
}

TEST(ConfigDatabaseUnusableFiles, PathThatCannotBeOpenedFailsAndIsLeftAlone) {
    TempDir dir;
    const fs::path file = ConfigDatabase::DatabaseFile(dir.path(), "m1");
    fs::create_directories(file);  // a folder where the file should be
    ConfigDatabase& db = ConfigDatabase::Instance();
    db.CloseIfOpen();
    db.TakeOpenProblems();
    // Opening must fail and must neither remove nor rename that folder.
    EXPECT_FALSE(db.OpenForDevice(dir.path(), "m1"));
    EXPECT_FALSE(db.IsOpened());
    EXPECT_TRUE(fs::is_directory(file));
    // The db folder holds only that directory, so nothing was set aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    // With no connection every store fails at once.
    EXPECT_EQ(CreateMacro("x"), 0);
    EXPECT_FALSE(SetConfigValue(1, "dpi_index", "1"));

    std::vector<DatabaseProblem> problems = db.TakeOpenProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, DatabaseProblemKind::kCannotOpen);
    EXPECT_EQ(problems[0].file, file);
    EXPECT_NE(problems[0].reason.find("directory"), std::string::npos) << problems[0].reason;
    // Every rescan opens the file again; the user hears of it once, until it has opened cleanly.
    EXPECT_FALSE(db.OpenForDevice(dir.path(), "m1"));
    EXPECT_TRUE(db.TakeOpenProblems().empty());
    fs::remove(file);
    // Once the path is free the open succeeds, which resets the one-time notice. The folder put
    // back afterwards is therefore reported again.
    EXPECT_TRUE(db.OpenForDevice(dir.path(), "m1"));
    db.CloseIfOpen();
    fs::remove(file);
    fs::create_directories(file);
    EXPECT_FALSE(db.OpenForDevice(dir.path(), "m1"));
    EXPECT_EQ(db.TakeOpenProblems().size(), 1u);
}

// Runs `body` in a child process that cannot override file permissions (as root it drops to the
// user nobody) and returns the text it wrote.
std::string RunWithoutPrivileges(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    // After fork, the child writes its result into the pipe and the parent reads it. As root, the
    // child drops supplementary groups, then its group, then its user, all to 65534. The group
    // goes before the user because setgid no longer works once the user is dropped.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const std::string out = body();
        // The child leaves with _exit, which skips the atexit handlers and stdio flushing it
        // shares with the parent. Status 3 means the privilege drop failed, and 4 means a short
        // write.
        const ssize_t written = ::write(fds[1], out.data(), out.size());
        ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 4);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[256];
    // Reads until end of file, which comes when the child exits, since the parent has already
    // closed its own write end.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Any exit other than a clean 0 is appended to the text, so the caller's comparison fails and
    // shows the raw wait status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        out += " [child status " + std::to_string(status) + "]";
    return out;
}

// A settings file the user may read but not write: a read-only file, or a writable file in a read-only
// folder. The stored settings are read, nothing is changed, and the user is told why once.
TEST(ConfigDatabaseUnwritableFiles, AreReadLeftUntouchedAndReported) {
    struct Case {
        const char* what;
        fs::perms file;
        fs::perms folder;
    };
    const Case cases[] = {
        {"read-only file", fs::perms(0444), fs::perms(0777)},
        {"read-only folder", fs::perms(0666), fs::perms(0555)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The temp folder is made 0755 so the unprivileged child can reach the file inside it.
        fs::permissions(dir.path(), fs::perms(0755));
        ConfigDatabase& db = ConfigDatabase::Instance();
        db.CloseIfOpen();
        ASSERT_TRUE(db.OpenForDevice(dir.path(), "m1"));
        const ConfigEntry rows[] = {{"dpi_index", "2"}};
        // Stores one profile, "Mine", with dpi_index 2 while the file is still writable, then
        // closes so the child opens the file itself.
        ASSERT_GT(InsertProfile(ProfileInfo{.name = "Mine"}, rows), 0);
        db.CloseIfOpen();
        db.TakeOpenProblems();
        const fs::path file = ConfigDatabase::DatabaseFile(dir.path(), "m1");
        // Permissions are changed only after these bytes are taken; the end of the test compares
        // the file against them.
        const std::string before = ReadWholeFile(file).value_or("");
        fs::permissions(file, c.file);
        fs::permissions(file.parent_path(), c.folder);

        const std::string seen = RunWithoutPrivileges([&] {
            ConfigDatabase& child = ConfigDatabase::Instance();
            const bool opened = child.OpenForDevice(dir.path(), "m1");
            std::vector<ProfileInfo> profiles;
            ListProfiles(profiles);
            // With no profile listed, profile 0 is tried instead, and the text then shows "-" for
            // the name.
            const bool stored = SetConfigValue(profiles.empty() ? 0 : profiles[0].profile, "dpi_index", "5");
            std::string text = StrFormat("opened %d, profile %s, stored %d", opened,
                                         profiles.empty() ? "-" : profiles[0].name.c_str(), stored);
            for (const DatabaseProblem& problem : child.TakeOpenProblems()) {
                text += StrFormat(", problem %d %s", static_cast<int>(problem.kind),
                                  problem.file == file ? "this file" : problem.file.c_str());
                // Reasons that mention readonly are left out of the text. Any other reason is
                // appended, so an unexpected one shows in the failed comparison.
                if (problem.reason.find("readonly") == std::string::npos) text += " " + problem.reason;
            }
            // A rescan: nothing new to tell, whether or not the file opens.
            static_cast<void>(child.OpenForDevice(dir.path(), "m1"));
            text += StrFormat(", again %zu", child.TakeOpenProblems().size());
            child.CloseIfOpen();
            return text;
        });
        // The folder gets its 0755 back before the file is read and compared.
        fs::permissions(file.parent_path(), fs::perms(0755));
        // Expected: the file opens and its profile is read, the write is refused, kCannotWrite is
        // reported once for this file, and the rescan adds nothing.
        EXPECT_EQ(seen, StrFormat("opened 1, profile Mine, stored 0, problem %d this file, again 0",
                                  static_cast<int>(DatabaseProblemKind::kCannotWrite)));
        EXPECT_EQ(ReadWholeFile(file), before);
        // Nothing else is left in the folder; its one entry is the database file.
        EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    }
}

}  // namespace
}  // namespace vellomir

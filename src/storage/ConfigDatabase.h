#pragma once
// The one configuration database of the process: the connection to the current mouse model's file
// "<user data folder>/db/<stem>_data.db", the re-entrant lock that every store operation holds for its
// whole run, and the rules for opening or creating the file.

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/DatabaseProblem.h"
#include "storage/SQLiteDB.h"

namespace vellomir {

class ConfigDatabase {
public:
    // The single object, made on first use (thread-safe) and destroyed at process exit, closing the
    // connection.
    static ConfigDatabase& Instance();

    // "<userDataFolder>/db/<stem>_data.db".
    static std::filesystem::path DatabaseFile(const std::filesystem::path& userDataFolder,
                                              std::string_view stem);

    // Opens the model's file, creating it with every table and index when it does not exist. Opening
    // the file that is already open returns true without reopening; an open connection to another
    // file is closed first. An existing file is checked first (SQLite's quick check of its pages, then
    // its tables and columns):
    //   - a file that lacks tables or columns of ours is completed in place, keeping its rows;
    //   - a file that is damaged, not a database or another program's is never deleted: it is renamed
    //     aside (see SetAsideFile) and a new file is created in its place;
    //   - a file or folder that cannot be opened or read is left untouched and the result is false;
    //   - a file that cannot be written stays open for reading.
    // Each of the last three is recorded for TakeOpenProblems. The result is also kept as IsOpened().
    [[nodiscard]] bool OpenForDevice(const std::filesystem::path& userDataFolder, std::string_view stem);
    // Creates the file named by the last OpenForDevice (its `db` folder too) and runs the schema
    // statements, all of them even when one fails. True when already open, or when the file opened
    // and every statement succeeded.
    [[nodiscard]] bool CreateDatabase();
    // Closes the connection when the last OpenForDevice succeeded.
    void CloseIfOpen();

    bool IsOpened();
    // The file named by the last OpenForDevice (UTF-8).
    std::string Path();
    // Where the last unusable file was moved to; empty when none was.
    std::filesystem::path SetAsideFile();

    // The problems met while opening files since the last call, oldest first, and forgets them: the
    // programs call this after a model was activated and tell the user about each. A file that keeps
    // failing the same way (every rescan reopens it) is reported once, until it has opened cleanly.
    std::vector<DatabaseProblem> TakeOpenProblems();

    // The lock every store operation holds for its whole run; re-entrant for the owning thread.
    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(lock_); }
    // The connection. Use it only while holding Lock().
    SQLiteDB& Connection() { return connection_; }

    ConfigDatabase(const ConfigDatabase&) = delete;
    ConfigDatabase& operator=(const ConfigDatabase&) = delete;

private:
    ConfigDatabase() = default;
    ~ConfigDatabase();

    bool OpenExisting();
    bool RunSchema();
    bool ReplaceUnusable();
    bool SetAside(std::string& reason);
    // True when a change can be written to the open file; `reason` says why not. Nothing is changed.
    bool CanWrite(std::string& reason);
    void Report(DatabaseProblemKind kind, std::string reason);
    void ForgetReported();

    SQLiteDB connection_;
    std::recursive_mutex lock_;
    std::string path_;      // file named by the last OpenForDevice
    std::string openPath_;  // file the connection was opened on
    bool opened_ = false;
    std::filesystem::path setAside_;

    std::mutex problemsMutex_;  // guards the two below; never held with lock_ taken inside it
    std::vector<DatabaseProblem> problems_;
    std::set<std::pair<DatabaseProblemKind, std::string>> reported_;
};

}  // namespace vellomir

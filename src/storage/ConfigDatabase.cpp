#include "storage/ConfigDatabase.h"

#include <ctime>
#include <system_error>

#include "common/Text.h"
#include "common/Trace.h"
#include "storage/DatabaseSchema.h"
#include "storage/SchemaRepair.h"

namespace vellomir {

namespace fs = std::filesystem;

namespace {

// SQLite keeps a transaction's undo data (or write-ahead data) in files beside the database. They
// belong to the file they were written for and must move with it: left behind, SQLite would play them
// back into the new file.
constexpr std::string_view kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// "<stem>_data.db" becomes "<stem>_data.damaged-<date>-<time>[-N].db", a name that is not taken yet
// by the file or its companions.
fs::path AsideName(const fs::path& file) {
    const std::string base = file.stem().string() + ".damaged-" + TimeStamp();
    const std::string extension = file.extension().string();
    for (int n = 1;; ++n) {
        fs::path candidate = file.parent_path() / (base + (n > 1 ? StrFormat("-%d", n) : "") + extension);
        std::error_code ec;
        bool taken = fs::exists(candidate, ec);
        for (std::string_view suffix : kCompanionSuffixes)
            taken = taken || fs::exists(candidate.string() + std::string(suffix), ec);
        if (!taken) return candidate;
    }
}

}  // namespace

ConfigDatabase& ConfigDatabase::Instance() {
    static ConfigDatabase instance;
    return instance;
}

ConfigDatabase::~ConfigDatabase() {
    if (opened_) connection_.Close();
}

fs::path ConfigDatabase::DatabaseFile(const fs::path& userDataFolder, std::string_view stem) {
    return userDataFolder / "db" / (std::string(stem) + "_data.db");
}

bool ConfigDatabase::OpenForDevice(const fs::path& userDataFolder, std::string_view stem) {
    auto lock = Lock();
    path_ = DatabaseFile(userDataFolder, stem).string();
    bool result;
    if (connection_.IsOpen() && openPath_ == path_) {
        result = true;
    } else {
        if (connection_.IsOpen()) connection_.Close();
        std::error_code ec;
        result = fs::exists(path_, ec) ? OpenExisting() : CreateDatabase();
    }
    opened_ = result;
    return result;
}

bool ConfigDatabase::OpenExisting() {
    if (!connection_.Open(path_.c_str(), kOpenReadWrite | kOpenFullMutex)) {
        Report(DatabaseProblemKind::kCannotOpen, connection_.LastError());
        return false;
    }
    openPath_ = path_;
    SchemaCheck check{CheckIntegrity(connection_)};
    if (check.state == SchemaState::Valid) check = CheckSchema(connection_);
    if (check.state == SchemaState::Unreadable) {
        Report(DatabaseProblemKind::kCannotOpen, connection_.LastError());
        connection_.Close();
        return false;
    }
    if (check.state == SchemaState::Damaged) return ReplaceUnusable();

    std::string reason;
    if (!CanWrite(reason)) {
        // The stored settings can still be read (and sent to the mouse); nothing is repaired.
        Report(DatabaseProblemKind::kCannotWrite, reason);
        return check.state == SchemaState::Valid;
    }
    bool completed = true;
    if (check.state == SchemaState::Empty) {
        // A database without a single table holds nothing of the user's: its creation was cut short
        // before the schema was written. It is finished in place.
        Trace("ConfigDatabase: %s has no tables, creating them", path_.c_str());
        completed = RunSchema();
    } else if (check.state == SchemaState::Incomplete) {
        // An older or hand-edited file: what is missing is added, the rows stay.
        Trace("ConfigDatabase: %s lacks tables or columns, completing it", path_.c_str());
        completed = CompleteSchema(connection_, check);
    }
    if (!completed) {
        Report(DatabaseProblemKind::kCannotWrite, connection_.LastError());
        return false;
    }
    ForgetReported();
    return true;
}

bool ConfigDatabase::ReplaceUnusable() {
    const std::string why = "the file is damaged or is not a settings file";
    connection_.Close();
    std::string reason = why;
    if (connection_.IsOpen() || !SetAside(reason)) {
        Report(DatabaseProblemKind::kCannotOpen, reason);
        return false;
    }
    Report(DatabaseProblemKind::kSetAside, why);
    return CreateDatabase();
}

bool ConfigDatabase::SetAside(std::string& reason) {
    const fs::path file = path_;
    const fs::path aside = AsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Trace("ConfigDatabase: cannot move %s aside: %s", path_.c_str(), ec.message().c_str());
        reason += "; it cannot be moved aside: " + ec.message();
        return false;
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + std::string(suffix);
        if (fs::exists(companion, ec)) fs::rename(companion, aside.string() + std::string(suffix), ec);
    }
    Trace("ConfigDatabase: %s is not a usable database; kept as %s", path_.c_str(), aside.c_str());
    setAside_ = aside;
    return true;
}

bool ConfigDatabase::CanWrite(std::string& reason) {
    // A change that is taken back at once: it needs what every real change needs (a writable file
    // and room for the journal beside it) and leaves the file as it was.
    if (connection_.Exec("BEGIN") != kSqliteOk) {
        reason = connection_.LastError();
        return false;
    }
    const bool written = connection_.Exec("CREATE TABLE vm_write_check(x)") == kSqliteOk;
    if (!written) reason = connection_.LastError();
    connection_.Exec("ROLLBACK");
    return written;
}

bool ConfigDatabase::CreateDatabase() {
    auto lock = Lock();
    if (connection_.IsOpen()) return true;
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    if (!connection_.Open(path_.c_str(), kOpenReadWrite | kOpenCreate | kOpenFullMutex)) {
        std::string reason = connection_.LastError();
        if (ec) reason += "; the folder cannot be made: " + ec.message();
        Report(DatabaseProblemKind::kCannotOpen, reason);
        return false;
    }
    openPath_ = path_;
    if (!RunSchema()) {
        Report(DatabaseProblemKind::kCannotWrite, connection_.LastError());
        return false;
    }
    ForgetReported();
    return true;
}

void ConfigDatabase::Report(DatabaseProblemKind kind, std::string reason) {
    Trace("ConfigDatabase: %s: %s", path_.c_str(), reason.c_str());
    std::lock_guard guard(problemsMutex_);
    // A file moved aside is a new event every time; the other two repeat with every reopening.
    if (kind != DatabaseProblemKind::kSetAside && !reported_.emplace(kind, path_).second) return;
    problems_.push_back(DatabaseProblem{
        kind, path_, kind == DatabaseProblemKind::kSetAside ? setAside_ : fs::path(), std::move(reason)});
}

void ConfigDatabase::ForgetReported() {
    std::lock_guard guard(problemsMutex_);
    std::erase_if(reported_, [&](const auto& entry) { return entry.second == path_; });
}

std::vector<DatabaseProblem> ConfigDatabase::TakeOpenProblems() {
    std::lock_guard guard(problemsMutex_);
    return std::exchange(problems_, {});
}

bool ConfigDatabase::RunSchema() {
    // One transaction: a process that dies half-way leaves a file without tables, never one with half
    // of them.
    const bool began = connection_.Exec("BEGIN") == kSqliteOk;
    bool ok = true;
    for (const std::string& statement : SchemaStatements()) {
        if (connection_.Exec(statement.c_str()) != kSqliteOk) ok = false;
    }
    if (began && connection_.Exec("END") != kSqliteOk) ok = false;
    return ok;
}

void ConfigDatabase::CloseIfOpen() {
    auto lock = Lock();
    if (!opened_) return;
    connection_.Close();
    opened_ = false;
}

bool ConfigDatabase::IsOpened() {
    auto lock = Lock();
    return opened_;
}

std::string ConfigDatabase::Path() {
    auto lock = Lock();
    return path_;
}

fs::path ConfigDatabase::SetAsideFile() {
    auto lock = Lock();
    return setAside_;
}

}  // namespace vellomir

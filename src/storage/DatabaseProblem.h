#pragma once
// Why the settings file of a model could not be used as it was. The core records each problem when it
// opens the file; the programs take the list once and tell the user.

#include <filesystem>
#include <string>

namespace vellomir {

enum class DatabaseProblemKind {
    // The file was damaged or is not a settings file: it was moved aside whole (`set_aside`) and a new
    // file with default settings took its place.
    kSetAside,
    // The file, or its folder, could not be opened, read or created (`reason` says why). It is left
    // as it is; nothing is read from or stored in it.
    kCannotOpen,
    // The file opened but cannot be written (a read-only file, folder or disk; `reason`): stored
    // settings are read, changes are not kept.
    kCannotWrite,
};

struct DatabaseProblem {
    DatabaseProblemKind kind = DatabaseProblemKind::kCannotOpen;
    std::filesystem::path file;       // the model's settings file
    std::filesystem::path set_aside;  // kSetAside: where the old file is now
    std::string reason;               // what the system or SQLite said
    bool operator==(const DatabaseProblem&) const = default;
};

}  // namespace vellomir

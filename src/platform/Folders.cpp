/*
 * Works out where the program's files live on Linux. The executable comes from /proc/self/exe, and
 * the program folder is found next to it or in ../share/vellomir. The per-user settings, data and
 * autostart paths sit under the XDG base folders, named after the device name of AppIdentity made
 * safe as one path component. Folder results pass through WithTrailingSeparator so callers can
 * append a file name, and EnsureFolder creates a folder on demand.
 */
#include "platform/Folders.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <system_error>

#include "platform/AppIdentity.h"

namespace vellomir {

namespace fs = std::filesystem;

namespace {

// A path that already ends in a separator has no filename, so "/a/" stays as it is while "/a"
// becomes "/a/"; an empty path stays empty.
fs::path WithTrailingSeparator(fs::path folder) {
    if (!folder.empty() && folder.has_filename()) folder += fs::path::preferred_separator;
    return folder;
}

// Errors such as a missing folder or no permission count as not a file instead of throwing.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Order: an absolute $HOME, then the password database entry of the real user, then "/", so
// callers always get an absolute base.
fs::path HomeFolder() {
    const char* home = ::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/";
}

}  // namespace

fs::path GetExecutablePath() {
    std::error_code ec;
    // The error_code overload reports a link that cannot be read through ec instead of throwing,
    // which becomes the empty result.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe;
}

fs::path ProgramFolderFor(const fs::path& executable) {
    fs::path folder = executable.parent_path();
    if (IsFile(folder / "config.xml")) return WithTrailingSeparator(folder);
    fs::path shared = folder.parent_path() / "share" / "vellomir";
    if (IsFile(shared / "config.xml")) return WithTrailingSeparator(shared);
    return WithTrailingSeparator(folder);
}

fs::path GetProgramFolder() {
    // The executable does not move while the program runs, so the answer is worked out once.
    static const fs::path folder = ProgramFolderFor(GetExecutablePath());
    return folder;
}

fs::path XdgFolder(const char* variable, std::string_view homeFallback) {
    const char* value = ::getenv(variable);
    // Relative values are invalid for XDG base folders and are ignored.
    if (value != nullptr && value[0] == '/') return value;
    return HomeFolder() / homeFallback;
}

// Bytes from 0x80 up pass unchanged, so UTF-8 names keep their letters; for example "a/b\tc"
// becomes "a_b_c".
std::string FolderSafeName(std::string_view deviceName) {
    std::string name;
    name.reserve(deviceName.size());
    for (char c : deviceName) {
        auto u = static_cast<unsigned char>(c);
        name.push_back(c == '/' || c == '\\' || u < 0x20 || u == 0x7F ? '_' : c);
    }
    if (name.empty() || name == "." || name == "..") return AppIdentity::kDefaultDeviceName;
    return name;
}

fs::path GetUserDataFolder() {
    std::string name = FolderSafeName(AppIdentity::Instance().DeviceName()) + " Files";
    return WithTrailingSeparator(XdgFolder("XDG_DATA_HOME", ".local/share") / name);
}

fs::path GetSettingsFolder() {
    return WithTrailingSeparator(XdgFolder("XDG_CONFIG_HOME", ".config") /
                                 FolderSafeName(AppIdentity::Instance().DeviceName()));
}

fs::path GetSettingsFile() {
    return GetSettingsFolder() / "settings.conf";
}

fs::path GetAutostartFile() {
    return XdgFolder("XDG_CONFIG_HOME", ".config") / "autostart" /
           (FolderSafeName(AppIdentity::Instance().DeviceName()) + ".desktop");
}

// Errors from create_directories are not reported; the final check alone decides, so a file
// standing at that path gives false and a folder made meanwhile by another process gives true.
bool EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

}  // namespace vellomir

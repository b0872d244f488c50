/*
 * Keeps the library's process-wide settings in one function-local static guarded by a mutex, so
 * any thread can read the device name while the setters write it. The skin folder is built from
 * the program folder, "skins" and a fixed theme name. Skin lookups resolve a name against that
 * folder, accepting either slash, and return an empty path when no regular file is found.
 */
#include "dui/Manager.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "dui/Theme.h"

namespace DUI {

namespace {

struct ManagerState {
    std::mutex mutex;
    std::filesystem::path programFolder;
    std::string deviceName;
    std::string fontName;
};

// The state is built on first use, which the language makes thread-safe, so a getter may run
// before any setter; until then the paths and strings read as empty.
ManagerState& State() {
    static ManagerState state;
    return state;
}

constexpr const char* kTheme = "default";

}  // namespace

void Manager::SetInstance(const std::filesystem::path& programFolder) {
    std::lock_guard lock(State().mutex);
    State().programFolder = programFolder;
}

std::filesystem::path Manager::GetInstance() {
    std::lock_guard lock(State().mutex);
    return State().programFolder;
}

void Manager::SetDeviceName(const std::string& name) {
    std::lock_guard lock(State().mutex);
    State().deviceName = name;
}

std::string Manager::GetDeviceName() {
    std::lock_guard lock(State().mutex);
    return State().deviceName;
}

std::string Manager::GetTheme() {
    return kTheme;
}

std::filesystem::path Manager::GetSkinFolder() {
    // GetInstance takes the lock itself. With no program folder set, the result is the relative
    // path skins/default.
    return GetInstance() / "skins" / kTheme;
}

std::filesystem::path Manager::FindSkinFile(const std::string& name) {
    if (name.empty()) return {};
    std::string relative = name;
    // Backslashes become slashes, so "icon\x.png" and "icon/x.png" reach the same file on every
    // platform.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::filesystem::path path = GetSkinFolder() / relative;
    std::error_code ec;
    // The error_code overload yields false instead of throwing when the path is missing or
    // unreadable; a folder with that name also gives an empty path.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    return path;
}

void Manager::SetFontName(const std::string& family) {
    std::lock_guard lock(State().mutex);
    State().fontName = family;
}

std::string Manager::GetFontName() {
    std::lock_guard lock(State().mutex);
    return State().fontName;
}

QColor Manager::SelectColor() {
    return Theme::Accent();
}

}  // namespace DUI

#include "app/InstancePaths.h"

#include <errno.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "common/Text.h"
#include "platform/Folders.h"

namespace vellomir {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockSuffix = ".lock";
constexpr const char* kSocketSuffix = ".socket";

// The longest path a local socket address holds, without its terminating NUL.
constexpr std::size_t kMaxSocketPath = sizeof(sockaddr_un{}.sun_path) - 1;

std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

fs::path InstanceRuntimeFolder() {
    const char* value = ::getenv("XDG_RUNTIME_DIR");
    if (value != nullptr && value[0] == '/') return value;
    // Without one, a folder of the user's own in the temporary folder, named as Qt names it, which
    // only the user may enter. Not one that another user made or that is a link somewhere else.
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    if (error || temp.empty()) temp = "/tmp";
    const uid_t uid = ::geteuid();
    const passwd* user = ::getpwuid(uid);
    const fs::path folder =
        temp / ("runtime-" + (user != nullptr ? std::string(user->pw_name) : std::to_string(uid)));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid) return {};
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return {};
    return folder;
}

std::string InstanceStem(const fs::path& folder, std::string_view deviceName) {
    std::string stem = FolderSafeName(deviceName);
    const std::size_t fixed = (folder / "").string().size() + std::char_traits<char>::length(kSocketSuffix);
    if (fixed + stem.size() <= kMaxSocketPath) return stem;
    const std::string hash = StrFormat("-%08x", Fnv1a(deviceName));
    const std::size_t room = kMaxSocketPath > fixed + hash.size() ? kMaxSocketPath - fixed - hash.size() : 0;
    // Keep whole characters only: cut by code points until the bytes fit.
    std::string cut = TruncateCodePoints(stem, room);
    while (cut.size() > room)
        cut = TruncateCodePoints(cut, CountCodePoints(cut) - 1);
    return cut + hash;
}

fs::path InstanceLockPath(const fs::path& folder, std::string_view deviceName) {
    return folder / (InstanceStem(folder, deviceName) + kLockSuffix);
}

fs::path InstanceSocketPath(const fs::path& folder, std::string_view deviceName) {
    return folder / (InstanceStem(folder, deviceName) + kSocketSuffix);
}

}  // namespace vellomir

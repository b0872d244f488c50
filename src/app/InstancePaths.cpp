#include "app/InstancePaths.h"

#include <stdlib.h>
#include <sys/un.h>

#include <QStandardPaths>
#include <cstdint>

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
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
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

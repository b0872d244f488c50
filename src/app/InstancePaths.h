#pragma once
// Where the single-instance lock and the local socket of the running program live: both in the
// user's runtime folder, both named by the device name, so one instance runs per device name and user.

#include <filesystem>
#include <string_view>

namespace vellomir {

// $XDG_RUNTIME_DIR when it names an absolute folder, else "runtime-<user>" in the temporary folder,
// made private to the user (empty when that folder is someone else's). The window and vellomir-cli
// both find the running window through it.
std::filesystem::path InstanceRuntimeFolder();

// The file name stem for a device name in `folder`: the name made safe as a path component. When
// the socket path would be longer than a local socket address holds, the name is cut (never inside a
// character) and a hash of the whole name is appended, so different long names stay apart.
std::string InstanceStem(const std::filesystem::path& folder, std::string_view deviceName);

std::filesystem::path InstanceLockPath(const std::filesystem::path& folder, std::string_view deviceName);
std::filesystem::path InstanceSocketPath(const std::filesystem::path& folder, std::string_view deviceName);

}  // namespace vellomir

#pragma once
// The small pieces of the single instance's local socket: an owned file descriptor, the socket
// address of a path, and waiting for a descriptor with a time limit. Failures are return values; the
// reason goes to the trace.

#include <sys/un.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace vellomir {

// A file descriptor closed with the object.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Release();
    void Reset(int fd = -1);

private:
    int fd_ = -1;
};

// The address of a local socket at `path`; nothing when the path does not fit an address.
std::optional<sockaddr_un> LocalSocketAddress(const std::filesystem::path& path);

// A new local stream socket (closed on exec, non-blocking when asked); invalid on failure.
UniqueFd NewLocalSocket(bool nonBlocking);

// Waits until `fd` is ready for `events` (poll flags). False on time-out, error or a hang-up without
// the asked readiness.
bool WaitForFd(int fd, short events, std::chrono::milliseconds timeout);

}  // namespace vellomir

/*
 * Socket helpers shared by the client and the server: an owning descriptor, the local address for
 * a path, a close-on-exec stream socket and a bounded poll. Callers wait with WaitForFd before
 * each non-blocking send or recv.
 */
#include "app/InstanceSocket.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "common/Trace.h"

namespace vellomir {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Self-assignment does nothing; otherwise the old descriptor is closed and other's is taken,
    // which leaves other at -1.
    if (this != &other) Reset(other.Release());
    return *this;
}

int UniqueFd::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void UniqueFd::Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

std::optional<sockaddr_un> LocalSocketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // The size check keeps one byte for the terminating NUL, which the memcpy copies along with
    // the text.
    if (text.empty() || text.size() >= sizeof address.sun_path) {
        Trace("InstanceSocket: path does not fit a socket address: %s", text.c_str());
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

UniqueFd NewLocalSocket(bool nonBlocking) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0));
    if (!fd.valid()) Trace("InstanceSocket: cannot make a socket: %s", ::strerror(errno));
    return fd;
}

bool WaitForFd(int fd, short events, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        // The time left is worked out again on each pass, so a retry after EINTR does not restart
        // the whole timeout; a deadline already past polls with 0.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{fd, events, 0};
        const int n = ::poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (n > 0) return (entry.revents & events) != 0;
        if (n == 0) return false;
        if (errno != EINTR) {
            Trace("InstanceSocket: poll failed: %s", ::strerror(errno));
            return false;
        }
    }
}

}  // namespace vellomir

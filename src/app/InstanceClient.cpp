#include "app/InstanceClient.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstring>
#include <string>
#include <thread>

#include "app/InstanceSocket.h"
#include "common/Trace.h"

namespace vellomir {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kRetryPause{20};
constexpr milliseconds kWriteLimit{2000};
// The running instance answers from its event loop; give it time for a busy moment.
constexpr milliseconds kReadLimit{5000};

// A socket connected to `address`, trying again while nobody listens yet until `deadline`.
UniqueFd Connect(const sockaddr_un& address, Clock::time_point deadline) {
    for (;;) {
        UniqueFd fd = NewLocalSocket(false);
        if (!fd.valid()) return fd;
        int result;
        do {
            result = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
        } while (result != 0 && errno == EINTR);
        if (result == 0) return fd;
        // The instance holds its lock but is not listening yet (or any more): try again shortly.
        if (errno != ENOENT && errno != ECONNREFUSED) {
            Trace("InstanceClient: cannot connect to %s: %s", address.sun_path, ::strerror(errno));
            return {};
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return {};
        std::this_thread::sleep_for(std::min<Clock::duration>(kRetryPause, deadline - now));
    }
}

bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        if (!WaitForFd(fd, POLLOUT, kWriteLimit)) return false;
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            Trace("InstanceClient: cannot send: %s", ::strerror(errno));
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The answer line with its line break; nothing when none came in time or the peer hung up first.
// Reading stops after kInstanceMaxLine bytes without a line break.
std::optional<std::string> ReceiveLine(int fd) {
    std::string line;
    char buffer[kInstanceMaxLine + 1];
    while (line.find('\n') == std::string::npos && line.size() <= kInstanceMaxLine) {
        if (!WaitForFd(fd, POLLIN, kReadLimit)) return std::nullopt;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer - line.size(), MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            if (n < 0) Trace("InstanceClient: cannot read the answer: %s", ::strerror(errno));
            return std::nullopt;
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    return line;
}

}  // namespace

InstanceReply SendInstanceRequest(const std::filesystem::path& socketPath, InstanceRequest request,
                                  std::chrono::milliseconds patience) {
    const std::optional<sockaddr_un> address = LocalSocketAddress(socketPath);
    if (!address) return InstanceReply::kNoAnswer;
    const UniqueFd fd = Connect(*address, Clock::now() + patience);
    if (!fd.valid() || !SendAll(fd.get(), InstanceRequestLine(request))) return InstanceReply::kNoAnswer;
    const std::optional<std::string> answer = ReceiveLine(fd.get());
    if (!answer) return InstanceReply::kNoAnswer;
    const std::string_view line = std::string_view(*answer).substr(0, answer->find('\n') + 1);
    return line == kInstanceAnswerDone ? InstanceReply::kDone : InstanceReply::kRefused;
}

bool PostInstanceRequest(const std::filesystem::path& socketPath, InstanceRequest request) {
    const std::optional<sockaddr_un> address = LocalSocketAddress(socketPath);
    if (!address) return false;
    // One attempt: a deadline of now tries once.
    const UniqueFd fd = Connect(*address, Clock::now());
    return fd.valid() && SendAll(fd.get(), InstanceRequestLine(request));
}

}  // namespace vellomir

#include "hid/HidrawReader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace vellomir {

std::unique_ptr<HidrawReader> HidrawReader::Open(const std::string& devnode) {
    const int fd = ::open(devnode.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return Adopt(fd);
}

std::unique_ptr<HidrawReader> HidrawReader::Adopt(int fd) {
    const int cancelFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    const int flags = ::fcntl(fd, F_GETFL);
    if (cancelFd < 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        const int error = errno;
        if (cancelFd >= 0) ::close(cancelFd);
        ::close(fd);
        errno = error;
        return nullptr;
    }
    return std::unique_ptr<HidrawReader>(new HidrawReader(fd, cancelFd));
}

HidrawReader::~HidrawReader() {
    ::close(cancelFd_);
    ::close(fd_);
}

void HidrawReader::Cancel() {
    const std::uint64_t one = 1;
    // The counter stays non-zero (nobody reads it), so every later poll sees it at once. A write can
    // only fail when the counter would overflow, and then it is non-zero anyway.
    [[maybe_unused]] const ssize_t written = ::write(cancelFd_, &one, sizeof one);
}

int HidrawReader::Read(std::uint8_t* buffer, std::size_t length, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    if (buffer == nullptr || length == 0) return -1;
    const bool forever = timeoutMs < 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        int waitMs = -1;
        if (!forever) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            waitMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        pollfd fds[2] = {{fd_, POLLIN, 0}, {cancelFd_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, waitMs);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (fds[1].revents != 0) return -1;  // cancelled
        if (ready == 0) return 0;            // time is up
        // A removed node reports an error or hang-up, with or without data still queued.
        if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return -1;
        if ((fds[0].revents & POLLIN) == 0) continue;
        const ssize_t got = ::read(fd_, buffer, length);
        if (got >= 0) return static_cast<int>(got);
        if (errno != EAGAIN && errno != EINTR) return -1;
        // Nothing to read after all: wait again for the time that is left.
    }
}

}  // namespace vellomir

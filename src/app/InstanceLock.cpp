/*
 * Opens or creates the lock file and tries a non-blocking exclusive flock. The outcome goes into
 * state_, and the descriptor stays open only when the lock is owned, holding it until destruction.
 */
#include "app/InstanceLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

#include "common/Trace.h"

namespace vellomir {

InstanceLock::InstanceLock(const std::filesystem::path& file) {
    // O_NOFOLLOW: a symbolic link planted in place of the lock file is not followed.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        Trace("InstanceLock: cannot open %s: %s", file.c_str(), ::strerror(errno));
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::kOwned;
        return;
    }
    // errno is saved here because close could overwrite it.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    // Any other failure leaves the state at kUnavailable.
    if (error == EWOULDBLOCK) {
        state_ = State::kHeldElsewhere;
    } else {
        Trace("InstanceLock: cannot lock %s: %s", file.c_str(), ::strerror(error));
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vellomir

#pragma once
// The single-instance lock: an exclusive advisory lock on a file, held for the life of the object.
// The system drops it when the process ends in any way, so a crashed instance never blocks the next.

#include <filesystem>

namespace vellomir {

class InstanceLock {
public:
    enum class State {
        kOwned,          // this process runs as the one instance
        kHeldElsewhere,  // another process holds the lock
        kUnavailable,    // the lock file could not be opened; start-up goes on as the first instance
    };

    explicit InstanceLock(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::kUnavailable;
};

}  // namespace vellomir

/*
 * A mutex-guarded first-in first-out deque of job codes; Pop returns nothing when it is empty.
 */
#include "worker/JobQueue.h"

namespace vellomir {

void JobQueue::Push(JobCode code) {
    {
        std::lock_guard lock(mutex_);
        codes_.push_back(code);
    }
    // Runs after the lock is released, so a callback that calls back into the queue does not block
    // on the non-recursive mutex.
    if (onQueued_) onQueued_();
}

std::optional<JobCode> JobQueue::Pop() {
    std::lock_guard lock(mutex_);
    if (codes_.empty()) return std::nullopt;
    JobCode code = codes_.front();
    codes_.pop_front();
    return code;
}

bool JobQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return codes_.empty();
}

std::size_t JobQueue::Size() const {
    std::lock_guard lock(mutex_);
    return codes_.size();
}

void JobQueue::Clear() {
    std::lock_guard lock(mutex_);
    codes_.clear();
}

}  // namespace vellomir

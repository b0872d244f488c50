/*
 * Runs queued tasks one at a time, in order, on a single thread started at construction; Stop lets
 * the queue drain before joining.
 */
#include "ui/BackgroundTasks.h"

namespace vellomir {

// thread_ is the last member, so the mutex, queue and flags exist before ThreadProc starts using
// them.
BackgroundTasks::BackgroundTasks() : thread_([this] { ThreadProc(); }) {}

BackgroundTasks::~BackgroundTasks() {
    Stop();
}

bool BackgroundTasks::Run(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        tasks_.push_back(std::move(task));
    }
    wakeup_.notify_one();
    return true;
}

void BackgroundTasks::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeup_.notify_one();
    if (thread_.joinable()) thread_.join();
}

bool BackgroundTasks::Busy() const {
    std::lock_guard lock(mutex_);
    return running_ || !tasks_.empty();
}

void BackgroundTasks::ThreadProc() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wakeup_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping, and everything queued has run
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        // Unlocked while the task runs so Run and Busy don't wait on it; running_ keeps Busy true
        // meanwhile.
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
    }
}

}  // namespace vellomir

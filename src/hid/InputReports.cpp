/*
 * Reports from the reader thread wait in one mutex-guarded queue until readers take them. Push and
 * Fail wake every waiter, and Push also rings the watched bell. Take moves the oldest report out
 * and moves device reports on to the kept list, which TakeNotification drains first. After Fail,
 * both lists and the bell are cleared and every wait returns -1.
 */
#include "hid/InputReports.h"

#include <algorithm>
#include <chrono>

#include "hid/Frame.h"

namespace vellomir {

void InputReports::Push(const std::uint8_t* report, std::size_t length) {
    if (report == nullptr || length == 0) return;
    std::shared_ptr<ReportBell> bell;
    {
        std::lock_guard lock(mutex_);
        // A full queue drops the new report, not the oldest, so queued reports keep their order.
        if (failed_ || reports_.size() >= kCapacity) return;
        reports_.emplace_back(report, report + length);
        // The bell is copied under the lock and rung after it is released, so the ring runs
        // without holding mutex_.
        bell = bell_;
    }
    arrived_.notify_all();
    if (bell) bell->Ring();
}

void InputReports::Fail() {
    {
        std::lock_guard lock(mutex_);
        failed_ = true;
        reports_.clear();
        kept_.clear();
        bell_.reset();
    }
    arrived_.notify_all();
}

template <typename Ready>
bool InputReports::WaitLocked(std::unique_lock<std::mutex>& lock, int timeoutMs, Ready ready) {
    const auto done = [&] { return failed_ || ready(); };
    if (timeoutMs < 0) {
        arrived_.wait(lock, done);
    } else {
        arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
    }
    // A time-out also returns true; the caller tells it apart by the queue still being empty.
    return !failed_;
}

int InputReports::CopyOut(const Report& report, std::uint8_t* buffer, std::size_t length) {
    const std::size_t n = std::min(length, report.size());
    std::copy_n(report.begin(), n, buffer);
    return static_cast<int>(n);
}

int InputReports::Take(std::uint8_t* buffer, std::size_t length, int timeoutMs) {
    if (buffer == nullptr || length == 0) return -1;
    std::unique_lock lock(mutex_);
    if (!WaitLocked(lock, timeoutMs, [this] { return !reports_.empty(); })) return -1;
    if (reports_.empty()) return 0;
    Report report = std::move(reports_.front());
    reports_.pop_front();
    const int n = CopyOut(report, buffer, length);
    // The caller gets the bytes either way; only a device report is kept, and only while the kept
    // list is below kCapacity.
    if (IsDeviceReport(report.data(), report.size()) && kept_.size() < kCapacity) {
        kept_.push_back(std::move(report));
    }
    return n;
}

int InputReports::TakeNotification(std::uint8_t* buffer, std::size_t length, int timeoutMs) {
    if (buffer == nullptr || length == 0) return -1;
    std::unique_lock lock(mutex_);
    if (!WaitLocked(lock, timeoutMs, [this] { return !kept_.empty() || !reports_.empty(); })) return -1;
    // Kept reports come first, so a device report a transaction passed over is delivered before
    // newer ones.
    std::deque<Report>& from = kept_.empty() ? reports_ : kept_;
    if (from.empty()) return 0;
    const Report report = std::move(from.front());
    from.pop_front();
    return CopyOut(report, buffer, length);
}

bool InputReports::NotificationWaiting() const {
    std::lock_guard lock(mutex_);
    return !failed_ && (!kept_.empty() || !reports_.empty());
}

void InputReports::Watch(std::shared_ptr<ReportBell> bell) {
    std::lock_guard lock(mutex_);
    if (!failed_) bell_ = std::move(bell);
}

}  // namespace vellomir

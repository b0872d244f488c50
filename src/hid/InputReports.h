#pragma once
// The input reports of one open interface on their way from its reader thread to whoever reads them:
// the transaction waiting for a reply, the notification poll, the link poll.
//
// Two ways to take a report:
//  - Take: the oldest report, as a plain read of the interface would deliver it. A report the device
//    sent on its own (IsDeviceReport) taken this way is also kept for the notification poll, so a DPI
//    report that arrives while a transaction waits for its reply still reaches the poll afterwards.
//  - TakeNotification: a kept report first, otherwise the oldest one.
// Reads follow the interface's own rules: at most `length` bytes are copied, 0 means nothing arrived
// in time, -1 that the interface is gone or closed (from then on, whatever was still queued).

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "hid/ReportBell.h"

namespace vellomir {

class InputReports {
public:
    // Reports kept for readers that have not taken them yet, in each of the two lists. Further ones
    // are dropped, as the kernel drops input that nobody reads.
    static constexpr std::size_t kCapacity = 64;

    // Reader thread: one report arrived (empty reports are ignored). Rings the bell when one is set.
    void Push(const std::uint8_t* report, std::size_t length);
    // The interface is gone or being closed: every read returns -1 from now on.
    void Fail();

    // Waits up to timeoutMs (-1: for ever) for a report.
    int Take(std::uint8_t* buffer, std::size_t length, int timeoutMs);
    int TakeNotification(std::uint8_t* buffer, std::size_t length, int timeoutMs);
    // True when TakeNotification would deliver a report at once.
    bool NotificationWaiting() const;

    // The bell rung for each report that arrives from now on; nullptr for none.
    void Watch(std::shared_ptr<ReportBell> bell);

private:
    using Report = std::vector<std::uint8_t>;

    // Waits until `ready` holds, the interface failed or the time is up; the lock is held on return.
    template <typename Ready>
    bool WaitLocked(std::unique_lock<std::mutex>& lock, int timeoutMs, Ready ready);
    static int CopyOut(const Report& report, std::uint8_t* buffer, std::size_t length);

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Report> reports_;
    std::deque<Report> kept_;  // device reports a Take passed on to the notification poll
    bool failed_ = false;
    std::shared_ptr<ReportBell> bell_;
};

}  // namespace vellomir

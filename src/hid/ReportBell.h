#pragma once
// Tells a waiting thread that an input report arrived on an interface it listens on. The readers of
// the open interfaces ring it; its owner (the device worker) cuts it off before it goes away, so a
// reader never calls into an object that no longer exists.

#include <functional>
#include <mutex>

namespace vellomir {

class ReportBell {
public:
    explicit ReportBell(std::function<void()> ring) : ring_(std::move(ring)) {}
    ReportBell(const ReportBell&) = delete;
    ReportBell& operator=(const ReportBell&) = delete;

    // Runs the owner's wake-up, unless the bell has been cut off.
    void Ring();
    // No ring runs after this returns (it waits for one in progress).
    void Disconnect();

private:
    std::mutex mutex_;
    std::function<void()> ring_;
};

}  // namespace vellomir

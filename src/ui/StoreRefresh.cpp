/*
 * Runs one store read at a time, and drops a result that a change or a newer request may have
 * outdated, reading again instead.
 */
#include "ui/StoreRefresh.h"

#include "ui/BackgroundTasks.h"
#include "ui/UiThreadQueue.h"

namespace vellomir {

StoreRefresh::StoreRefresh(BackgroundTasks& tasks, UiThreadQueue& ui, Read read)
    : tasks_(tasks), ui_(ui), read_(std::move(read)) {}

void StoreRefresh::Request() {
    if (inFlight_) {
        again_ = true;
        return;
    }
    inFlight_ = true;
    readSerial_ = changeSerial_;
    const bool queued = tasks_.Run([this] {
        std::function<void()> show = read_();
        ui_.Post([this, show = std::move(show)] { OnRead(show); });
    });
    // If the task could not be queued, nothing is on its way, so the next Request reads at once.
    if (!queued) inFlight_ = false;
}

void StoreRefresh::OnRead(const std::function<void()>& show) {
    inFlight_ = false;
    if (again_ || readSerial_ != changeSerial_) {
        again_ = false;
        Request();
        return;
    }
    if (show) show();
}

}  // namespace vellomir

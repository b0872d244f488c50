/*
 * Ring and Disconnect share a mutex, so Disconnect waits out a running ring.
 */
#include "hid/ReportBell.h"

namespace vellomir {

void ReportBell::Ring() {
    std::lock_guard lock(mutex_);
    if (ring_) ring_();
}

void ReportBell::Disconnect() {
    std::lock_guard lock(mutex_);
    ring_ = nullptr;
}

}  // namespace vellomir

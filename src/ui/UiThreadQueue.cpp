#include "ui/UiThreadQueue.h"

#include <QMetaObject>

namespace vellomir {

UiThreadQueue::UiThreadQueue() : receiver_(std::make_unique<QObject>()) {}

UiThreadQueue::~UiThreadQueue() {
    Close();
}

void UiThreadQueue::Post(std::function<void()> call) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        calls_.push_back(std::move(call));
        wake = !wakePending_;
        wakePending_ = true;
    }
    if (wake) PostWake();
}

void UiThreadQueue::PostWake() {
    // The wake-up carries no data; the calls travel through the list. The receiver lives as long as
    // the queue, and Qt drops the events posted to it when it is destroyed.
    QMetaObject::invokeMethod(
        receiver_.get(),
        [this] {
            {
                std::lock_guard lock(mutex_);
                wakePending_ = false;
            }
            RunPending();
        },
        Qt::QueuedConnection);
}

bool UiThreadQueue::RunOne() {
    std::function<void()> call;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (calls_.empty()) return false;
        call = std::move(calls_.front());
        calls_.pop_front();
        // While calls remain, a wake-up stays posted: should this call run a modal dialog, the
        // dialog's loop takes the calls behind it instead of leaving them until it ends.
        wake = !calls_.empty() && !wakePending_;
        if (wake) wakePending_ = true;
    }
    if (wake) PostWake();
    call();
    return true;
}

void UiThreadQueue::RunPending() {
    while (RunOne()) {
    }
}

void UiThreadQueue::Close() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(calls_);
    }
}

bool UiThreadQueue::Closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace vellomir

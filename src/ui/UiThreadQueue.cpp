#include "ui/UiThreadQueue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>

namespace vellomir {

UiThreadQueue::UiThreadQueue() : wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wakeFd_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { OnWake(); });
}

UiThreadQueue::~UiThreadQueue() {
    Close();
    notifier_.reset();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

void UiThreadQueue::Post(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        calls_.push_back(std::move(call));
    }
    Wake();
}

void UiThreadQueue::Wake() {
    // The counter only says "look": the calls themselves travel through the list. The counter stays
    // readable until the UI thread takes it, however many calls were posted meanwhile.
    const std::uint64_t one = 1;
    if (wakeFd_ >= 0) [[maybe_unused]]
        const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void UiThreadQueue::OnWake() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &count, sizeof count);
    RunPending();
}

bool UiThreadQueue::RunOne() {
    std::function<void()> call;
    bool more = false;
    {
        std::lock_guard lock(mutex_);
        if (calls_.empty()) return false;
        call = std::move(calls_.front());
        calls_.pop_front();
        more = !calls_.empty();
    }
    // While calls remain the counter stays set: should this call run a modal dialog, the dialog's
    // loop takes the calls behind it instead of leaving them until it ends.
    if (more) Wake();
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

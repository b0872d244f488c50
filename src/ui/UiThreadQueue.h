#pragma once
// Hands calls from any thread to the UI thread, in the order they were made. Each call is kept in a
// list guarded by a plain mutex; the UI thread is woken through an event counter (an eventfd) that
// its event loop watches, so nothing of ours travels through Qt's own cross-thread machinery and what
// one thread put into a call is visible to the UI thread that runs it. Calls are taken one at a time:
// a call that opens a modal dialog lets the following calls run inside the dialog's loop, still in
// order.
//
// Lifetime: Close() (and the destructor) drops every call not yet run and refuses new ones, so no
// call reaches an object that is being destroyed.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QSocketNotifier;

namespace vellomir {

class UiThreadQueue {
public:
    // Create on the UI thread: the calls run on the thread that created the queue.
    UiThreadQueue();
    ~UiThreadQueue();
    UiThreadQueue(const UiThreadQueue&) = delete;
    UiThreadQueue& operator=(const UiThreadQueue&) = delete;

    // Any thread: appends a call. Dropped after Close().
    void Post(std::function<void()> call);
    // UI thread: runs every call posted so far (also those a running call posts). For tests and for
    // a caller that must see the effects of earlier calls before it goes on.
    void RunPending();
    // Drops what is pending and refuses new calls.
    void Close();
    bool Closed() const;

private:
    bool RunOne();
    void Wake();
    void OnWake();

    mutable std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
    bool closed_ = false;
    int wakeFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vellomir

#pragma once
// One thread that runs the window's file and database work in the order it was handed over, so the
// UI thread never waits on a disk: the device choice (which may open another model's database), the
// profile switch, the language texts. A task that has something to show posts it back to the UI
// thread itself. The thread sleeps while there is nothing to do.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vellomir {

class BackgroundTasks {
public:
    BackgroundTasks();
    // Finishes the running task and the queued ones, then ends the thread.
    ~BackgroundTasks();
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    // Any thread: appends a task. Refused (false) after Stop().
    bool Run(std::function<void()> task);
    // Runs what is queued, then ends the thread and waits for it. Later Run() calls are refused.
    void Stop();
    // True while a task runs or waits.
    bool Busy() const;

private:
    void ThreadProc();

    mutable std::mutex mutex_;
    std::condition_variable wakeup_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace vellomir

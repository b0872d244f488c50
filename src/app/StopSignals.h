#pragma once
// SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl-C in a terminal) end the program the orderly
// way: the handler only writes a byte into a pipe, and the event loop calls `onStop` on the UI thread,
// so the worker is stopped and the database closed as after a quit from the tray.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace vellomir {

class StopSignals {
public:
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    std::function<void()> onStop_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vellomir

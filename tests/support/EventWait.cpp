#include "EventWait.h"

#include <QEventLoop>
#include <QTimer>

namespace vellomir::test {

bool ProcessEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Runs the event loop for a few milliseconds: it sleeps until events come, handles them, and
        // the condition is asked again.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

}  // namespace vellomir::test

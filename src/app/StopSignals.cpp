/*
 * Turns the three stop signals into a call on the event loop's thread through a self-pipe:
 * OnSignal writes one byte, and the notifier on the read end drains the pipe and calls onStop_.
 * The pipe is one global pair, so a second StopSignals built while it is open installs nothing.
 */
#include "app/StopSignals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace vellomir {

namespace {

int g_pipe[2] = {-1, -1};

void OnSignal(int) {
    // The handler saves errno and restores it, so the code the signal interrupted sees its own
    // errno unchanged.
    const int saved = errno;
    const char byte = 1;
    // Nothing to do when the pipe is full: a stop is already pending.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

StopSignals::StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char buffer[16];
        // The read end is non-blocking, so this drains every pending byte and stops at empty;
        // signals that pile up before the read give one onStop_ call.
        while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
        onStop_();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

StopSignals::~StopSignals() {
    if (!notifier_) return;
    struct sigaction action {};
    // Default handlers come back before the pipe is closed, so a later signal never writes into a
    // closed descriptor.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    notifier_.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

}  // namespace vellomir

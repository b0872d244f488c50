// Idle wake-ups of the desktop program with its window shown: every thread's context switches per
// second over a quiet stretch after start-up, with no device and with the simulated Arc connected.
// The device worker and the window should not wake at all without a device; with one, only the
// worker's notification poll should.

#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <map>

#include "ThreadSwitches.h"
#include "app/GuiSession.h"
#include "catalogue/Catalogue.h"
#include "dui/Manager.h"
#include "hid/InstalledBackend.h"
#include "platform/AppIdentity.h"
#include "platform/Folders.h"
#include "sim/CreateSimulatedBackend.h"
#include "sim/SimulatedHidBackend.h"
#include "texts/Languages.h"
#include "ui/DeviceMainDlg.h"

namespace {

namespace fs = std::filesystem;
using namespace vellomir;

// Spins a nested event loop for the given time, so timers, queued signals and the session's own
// events are served while the benchmark waits; a single-shot timer on the loop ends it.
void RunFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The backend is installed globally and in the options; the session lives in the inner scope, so
// it is destroyed before the backend is cleared below.
void Measure(const char* label, std::shared_ptr<HidBackend> backend) {
    SetHidBackend(backend);
    MainWindowOptions options;
    options.programFolder = GetProgramFolder();
    options.userDataFolder = GetUserDataFolder();
    options.backend = backend;
    {
        GuiSession session(options, {});
        session.Start();
        // Start-up: the scan, the version check and the first reads settle.
        RunFor(2000);
        constexpr int kQuietMs = 5000;
        // Per-thread switch counts are snapshotted on each side of the quiet stretch; each
        // thread's rate is the difference scaled to one second.
        const auto before = bench::ReadThreadSwitches();
        RunFor(kQuietMs);
        const auto after = bench::ReadThreadSwitches();
        double total = 0;
        std::printf("idle, window shown, %s: wake-ups per second by thread\n", label);
        for (const auto& [tid, thread] : after) {
            const auto earlier = before.find(tid);
            // A thread seen only in the later snapshot counts from zero; threads gone by then are
            // left out. Example: 25 switches over 5000 ms gives 25 * 1000 / 5000 = 5.0 /s.
            const long long from = earlier == before.end() ? 0 : earlier->second.switches;
            const double rate = static_cast<double>(thread.switches - from) * 1000.0 / kQuietMs;
            total += rate;
            std::printf("  %-16s %8.1f /s\n", thread.name.c_str(), rate);
        }
        std::printf("  %-16s %8.1f /s (includes this benchmark's own timer: 0.2 /s)\n", "all threads", total);
    }
    SetHidBackend(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    char sandboxName[] = "/tmp/vellomir-bench-idle-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so the name must be a writable array, not a string
    // literal.
    const fs::path sandbox = ::mkdtemp(sandboxName);
    for (const char* sub : {"home", "config", "data", "cache", "runtime"})
        fs::create_directories(sandbox / sub);
    // The XDG base directory rules ask for a runtime folder that only its owner can use.
    fs::permissions(sandbox / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("HOME", (sandbox / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (sandbox / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (sandbox / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (sandbox / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (sandbox / "runtime").c_str(), 1);
    // A platform chosen by the caller is kept; otherwise the run needs no display.
    if (::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    if (!LoadAppIdentity(GetProgramFolder()) || !EnsureFolder(GetUserDataFolder() / "db")) {
        std::fprintf(stderr, "bench_gui_idle: no catalogue beside the program, or no data folder\n");
        return 1;
    }
    ChooseLanguage();
    QApplication app(argc, argv);
    // Closing the first session's window must not make the application quit before the second
    // measurement.
    app.setQuitOnLastWindowClosed(false);
    DUI::Manager::SetInstance(GetProgramFolder());
    DUI::Manager::SetDeviceName(AppIdentity::Instance().DeviceName());

    // Each call starts a fresh session: first with no device, then with the Arc plugged in.
    Measure("no device", std::make_shared<sim::SimulatedHidBackend>());
    Measure("simulated Arc connected", CreateSimulatedBackend("arc"));

    // The error_code overload makes a failed removal quiet instead of throwing.
    std::error_code ec;
    fs::remove_all(sandbox, ec);
    return 0;
}

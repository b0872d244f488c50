#pragma once
// What the page benchmarks share: a temporary XDG sandbox for the run, the real window (offscreen) with
// the real worker and the simulated Arc chosen and on the 1 ms link (every report takes 1 ms on the
// wire, each way), and the measurement of a user action to the first byte of the frame it sends: the
// frame log's write time of the first frame with the given command, taken while the worker is idle
// and the mouse connected, with the action made at random moments (spread over more than one poll
// read). Figures are printed in milliseconds and as ratios to one transaction on the link.

#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "EventWait.h"
#include "MainWindowRig.h"
#include "Percentile.h"
#include "dui/CDeviceList.h"
#include "dui/MTabCtrl.h"
#include "hid/Frame.h"
#include "sim/SimInterface.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"

namespace vellomir::bench {

using Clock = std::chrono::steady_clock;

inline constexpr double kTransactionMs = 2.0;  // one report each way on the 1 ms link

// HOME and XDG_* point into a fresh temporary folder while it lives; it is removed afterwards.
class BenchSandbox {
public:
    BenchSandbox() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellomir-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        ::setenv("HOME", path_.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    ~BenchSandbox() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchSandbox(const BenchSandbox&) = delete;
    BenchSandbox& operator=(const BenchSandbox&) = delete;

    bool ok() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

// The write time of the first frame of `command` in the mouse's log, when there is one.
inline std::optional<Clock::time_point> FirstFrame(const sim::SimulatedDevice& mouse, std::uint8_t command) {
    for (const sim::FrameRecord& frame : mouse.Log(sim::kProtocolInterface)) {
        if (frame.bytes.size() > kCommandOffset && frame.bytes[kCommandOffset] == command) return frame.time;
    }
    return std::nullopt;
}

// The simulated Arc chosen in the device list, the window on tab `tab`, the mouse on the 1 ms link.
inline bool OpenArcTab(test::MainWindowRig& rig, int tab) {
    constexpr int kArc = 1;
    auto* list = dynamic_cast<DUI::CDeviceList*>(rig.Control(kIdDeviceList));
    if (!rig.WaitForStartup() || list == nullptr) return false;
    list->ChooseDevice(kArc);
    if (!rig.WaitForJobs(3)) return false;
    rig.TabBar().ChooseItem(tab);
    for (int round = 0; round < 3; ++round)
        rig.Settle();
    rig.devices().at(0)->SetLinkTiming(true);
    return true;
}

// `count` times, at a random moment: `prepare(i)`, then `act(i)` timed to the first byte of the first
// frame of `command` the mouse receives; the worker finishes the action's one job before the next.
// Milliseconds per action; empty when a frame or job never came.
inline std::vector<double> MeasureToFirstFrame(test::MainWindowRig& rig, std::uint8_t command, int count,
                                               const std::function<void(int)>& prepare,
                                               const std::function<void(int)>& act) {
    sim::SimulatedDevice& mouse = *rig.devices().at(0);
    std::vector<double> latencies;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pauseUs(0, 120000);
    for (int i = 0; i < count; ++i) {
        const Clock::time_point until = Clock::now() + std::chrono::microseconds(pauseUs(random));
        test::ProcessEventsUntil([&] { return Clock::now() >= until; });
        if (prepare) prepare(i);
        mouse.ClearLog();
        const unsigned long jobs = rig.window().session().worker().JobsRun();
        const Clock::time_point started = Clock::now();
        act(i);
        if (!test::ProcessEventsUntil([&] { return FirstFrame(mouse, command).has_value(); })) return {};
        latencies.push_back(
            std::chrono::duration<double, std::milli>(*FirstFrame(mouse, command) - started).count());
        // The worker is idle again before the next action.
        if (!rig.WaitForJobs(jobs + 1)) return {};
    }
    return latencies;
}

// "<what> (<n> <actions>, worker idle, mouse on the 1 ms link):" with p50, p99 and max, in milliseconds
// and as ratios to one transaction. `latencies` must not be empty.
inline void PrintLatencies(const char* what, const char* actions, const std::vector<double>& latencies) {
    const double p50 = Percentile(latencies, 0.50);
    const double p99 = Percentile(latencies, 0.99);
    std::printf("%s (%zu %s, worker idle, mouse on the 1 ms link):\n", what, latencies.size(), actions);
    std::printf("  p50 %8.3f ms   p99 %8.3f ms   max %8.3f ms\n", p50, p99,
                *std::max_element(latencies.begin(), latencies.end()));
    std::printf("  as a ratio to one transaction on the link (%.0f ms): p50 %.3f, p99 %.3f\n", kTransactionMs,
                p50 / kTransactionMs, p99 / kTransactionMs);
}

// What a page benchmark does to its page: `prepare(i)` before the timed part (may be empty), `act(i)`
// timed to the first frame.
struct PageActions {
    std::function<void(int)> prepare;
    std::function<void(int)> act;
};

// One page benchmark: the tab of its page, the command of the frame its action sends, how many actions
// are measured, the words of its report, and `setup`, which finds the page's controls and gives the
// actions (nothing when a control is missing).
struct PageBench {
    int tab = 0;
    std::uint8_t command = 0;
    int count = 200;
    const char* what = "";
    const char* actions = "";
    std::function<std::optional<PageActions>(test::MainWindowRig&)> setup;
};

// The whole benchmark: the sandbox, the application, the window with the Arc on the page's tab, the
// actions measured to the first frame and printed as PrintLatencies does. The exit status for main().
inline int RunPageLatencyBench(int argc, char** argv, const PageBench& bench) {
    BenchSandbox sandbox;
    if (!sandbox.ok()) return 1;
    QApplication app(argc, argv);
    std::vector<double> latencies;
    {
        test::MainWindowRig rig("arc");
        if (!OpenArcTab(rig, bench.tab)) return 1;
        const std::optional<PageActions> page = bench.setup(rig);
        if (!page) return 1;
        latencies = MeasureToFirstFrame(rig, bench.command, bench.count, page->prepare, page->act);
    }
    if (latencies.empty()) return 1;
    PrintLatencies(bench.what, bench.actions, latencies);
    return 0;
}

}  // namespace vellomir::bench

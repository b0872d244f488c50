// The DPI page's road to the mouse, through the real window (offscreen) with the real worker and the
// simulated Arc on the 1 ms link (every report takes 1 ms on the wire, each way): from the moment the
// user lets go of the DPI slider's thumb to the first byte of the 0x03 frame written to the mouse
// (the frame log's write time), p50 and p99 over 200 changes made at random moments while the worker
// is idle and the mouse connected. Printed in milliseconds and as a ratio to one transaction on that
// link (one report out and one back: 2 ms). Each change writes the stage once, however far the thumb
// was dragged. Runs in a temporary XDG sandbox, so no user file is touched.

#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "EventWait.h"
#include "MainWindowRig.h"
#include "Percentile.h"
#include "dui/CDeviceList.h"
#include "dui/DPIControl.h"
#include "dui/DPISlider.h"
#include "dui/MTabCtrl.h"
#include "sim/SimInterface.h"
#include "ui/DpiPage.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"

namespace vellomir {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kChanges = 200;
constexpr int kArc = 1;
constexpr double kTransactionMs = 2.0;  // one report each way on the 1 ms link
constexpr std::uint8_t kDpiCommand = 0x03;

// The write time of the first DPI frame in the mouse's log, when there is one.
std::optional<Clock::time_point> FirstDpiFrame(const sim::SimulatedDevice& mouse) {
    for (const sim::FrameRecord& frame : mouse.Log(sim::kProtocolInterface)) {
        if (frame.bytes.size() > 1 && frame.bytes[1] == kDpiCommand) return frame.time;
    }
    return std::nullopt;
}

int Run(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellomir-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path sandbox = pattern;
    ::setenv("HOME", sandbox.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (sandbox / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (sandbox / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", sandbox.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    std::vector<double> latencies;
    {
        test::MainWindowRig rig("arc");
        MainSession& session = rig.window().session();
        auto* list = dynamic_cast<DUI::CDeviceList*>(rig.Control(kIdDeviceList));
        if (!rig.WaitForStartup() || list == nullptr) return 1;
        list->ChooseDevice(kArc);
        if (!rig.WaitForJobs(3)) return 1;
        dynamic_cast<DUI::MTabCtrl*>(rig.Control(kIdTabBar))->ChooseItem(2);
        for (int round = 0; round < 3; ++round)
            rig.Settle();
        auto* stages = dynamic_cast<DUI::DPIControl*>(rig.Control(kIdDpiStages));
        auto* slider = dynamic_cast<DUI::DPISlider*>(rig.Control(kIdDpiSlider));
        const sim::SimulatedDevice& mouse = *rig.devices().at(0);
        rig.devices().at(0)->SetLinkTiming(true);
        if (stages == nullptr || slider == nullptr || stages->GetSelectIndex() < 0) return 1;

        std::mt19937 random(12345);
        std::uniform_int_distribution<int> pauseUs(0, 120000);  // spread over more than one poll read
        for (int i = 0; i < kChanges; ++i) {
            const Clock::time_point until = Clock::now() + std::chrono::microseconds(pauseUs(random));
            test::ProcessEventsUntil([&] { return Clock::now() >= until; });
            // A drag over a few positions, each a different value from the last change.
            const int target = 20 + (i % 2) * 40 + (i % 7);
            for (int step = 3; step >= 0; --step)
                slider->DragTo(target + step);
            rig.devices().at(0)->ClearLog();
            const unsigned long jobs = session.worker().JobsRun();
            const Clock::time_point released = Clock::now();
            slider->Release();
            if (!test::ProcessEventsUntil([&] { return FirstDpiFrame(mouse).has_value(); })) return 1;
            latencies.push_back(
                std::chrono::duration<double, std::milli>(*FirstDpiFrame(mouse) - released).count());
            // The worker is idle again before the next change.
            if (!rig.WaitForJobs(jobs + 1)) return 1;
        }
    }
    const double p50 = bench::Percentile(latencies, 0.50);
    const double p99 = bench::Percentile(latencies, 0.99);
    std::printf(
        "slider release to the first byte of the DPI frame (%zu changes, worker idle, mouse on the 1 ms "
        "link):\n",
        latencies.size());
    std::printf("  p50 %8.3f ms   p99 %8.3f ms   max %8.3f ms\n", p50, p99,
                *std::max_element(latencies.begin(), latencies.end()));
    std::printf("  as a ratio to one transaction on the link (%.0f ms): p50 %.3f, p99 %.3f\n", kTransactionMs,
                p50 / kTransactionMs, p99 / kTransactionMs);
    std::error_code ec;
    std::filesystem::remove_all(sandbox, ec);
    return 0;
}

}  // namespace
}  // namespace vellomir

int main(int argc, char** argv) {
    return vellomir::Run(argc, argv);
}

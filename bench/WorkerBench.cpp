// The device worker's responsiveness and its idle cost, on the simulated Arc:
//  - latency from queueing a DPI job (kJobWriteDpi) while the worker is idle and connected to the
//    moment the mouse receives the first byte of the 0x03 frame (the frame log's write time), p50 and
//    p99 over 200 changes queued at random moments, with the 1 ms link timing on; printed in ms and as
//    a ratio to one transaction's time on that link (one report out and one back: 2 ms);
//  - idle cost with the mouse connected and with no device: real wake-ups of every thread of the
//    program, counted by the kernel (voluntary and involuntary context switches of each thread in
//    /proc/self/task/<tid>/status), beside the worker's loop turns (steps) and poll steps. The
//    benchmark's own thread, which only sleeps through the measurement, is left out.
// Runs in a temporary XDG sandbox, so no user file is touched.

#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Percentile.h"
#include "ThreadSwitches.h"
#include "catalogue/Catalogue.h"
#include "common/JobCodes.h"
#include "device/DeviceManager.h"
#include "hid/InstalledBackend.h"
#include "platform/AppIdentity.h"
#include "platform/Folders.h"
#include "profiles/ConfigKeys.h"
#include "protocol/Notifications.h"
#include "protocol/ProfileValues.h"
#include "sim/SimulatePresets.h"
#include "sim/SimulatedHidBackend.h"
#include "sim/SimulatedMouse.h"
#include "storage/ConfigDatabase.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "worker/DeviceWorker.h"
#include "worker/QuietWorkerView.h"

namespace vellomir {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The window is not part of what is measured; the device list answers like the real one.

// One worker on its own backend, started with kJobStartupScan run.
struct Rig {
    Rig(const Catalogue& catalogue, const std::filesystem::path& program,
        std::shared_ptr<sim::SimulatedHidBackend> simulated)
        : backend(std::move(simulated)),
          view(catalogue),
          session(catalogue, program, GetUserDataFolder(), view),
          worker(WorkerEnvironment{session, state, view, [](int id) { return GetText(id); }, {}}) {
        SetHidBackend(backend);
        worker.QueueJob(kJobStartupScan);
        worker.StartWorker();
        while (worker.JobsRun() < 1)
            std::this_thread::sleep_for(1ms);
    }
    ~Rig() {
        worker.StopWorker();
        worker.JoinWorker();
        ConfigDatabase::Instance().CloseIfOpen();
        SetHidBackend(nullptr);
    }

    std::shared_ptr<sim::SimulatedHidBackend> backend;
    QuietWorkerView view;
    ModelSession session;
    DeviceState state;
    DeviceWorker worker;
};

// One transaction on the simulated 1 ms link: one report out, one back.
constexpr double kLinkTransactionMs = 2.0;

// Idle cost over `span`: wake-ups per second of all threads and of each kind of thread (by name),
// beside the worker's steps and poll steps. Threads started during the span count whole; threads
// that ended during it cannot be read and are named in the output.
double MeasureIdle(const char* label, DeviceWorker& worker, std::chrono::milliseconds span) {
    std::this_thread::sleep_for(300ms);  // let the start-up settle
    const unsigned long steps = worker.StepCount();
    const unsigned long polls = worker.PollsRun();
    const int self = static_cast<int>(::syscall(SYS_gettid));  // the benchmark's thread: not counted
    const auto before = bench::ReadThreadSwitches();
    std::this_thread::sleep_for(span);
    const auto after = bench::ReadThreadSwitches();
    const double seconds = std::chrono::duration<double>(span).count();

    std::map<std::string, std::pair<int, long long>> byName;  // threads, switches
    long long total = 0;
    for (const auto& [tid, thread] : after) {
        if (tid == self) continue;
        const auto earlier = before.find(tid);
        const long long switches = thread.switches - (earlier == before.end() ? 0 : earlier->second.switches);
        total += switches;
        auto& entry = byName[thread.name];
        ++entry.first;
        entry.second += switches;
    }
    int ended = 0;
    for (const auto& [tid, thread] : before)
        ended += after.count(tid) == 0 ? 1 : 0;

    std::printf("idle %s, over %.1f s:\n", label, seconds);
    std::printf("  wake-ups of all our threads %8.2f/s (context switches)\n",
                static_cast<double>(total) / seconds);
    for (const auto& [name, entry] : byName) {
        std::printf("    %-16s x%d %8.2f/s\n", name.c_str(), entry.first,
                    static_cast<double>(entry.second) / seconds);
    }
    if (ended > 0) std::printf("    (%d threads ended during the span and are not counted)\n", ended);
    std::printf("  worker loop turns %8.2f/s, poll steps %8.2f/s\n",
                static_cast<double>(worker.StepCount() - steps) / seconds,
                static_cast<double>(worker.PollsRun() - polls) / seconds);
    return static_cast<double>(total) / seconds;
}

int Run() {
    // A sandbox for the user data and settings.
    std::string pattern = (std::filesystem::temp_directory_path() / "vellomir-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path sandbox = pattern;
    ::setenv("XDG_DATA_HOME", (sandbox / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (sandbox / "config").c_str(), 1);

    const std::filesystem::path program = GetProgramFolder();
    if (!LoadAppIdentity(program)) {
        std::fprintf(stderr, "no catalogue in %s\n", program.c_str());
        return 1;
    }
    ChooseLanguage();
    Catalogue catalogue;
    LoadCatalogue(catalogue, program, DefaultSkinDeviceFolder(program), {});

    constexpr int kChanges = 200;
    std::vector<double> latencies;
    {
        auto backend = std::make_shared<sim::SimulatedHidBackend>();
        const sim::SimDeviceConfig arc = *sim::FindPreset("arc");
        auto mouse = sim::SimulatedMouse::Create(arc.usb, arc.mouse);
        backend->Plug(mouse);
        Rig rig(catalogue, program, backend);
        const int profile = rig.state.CurrentProfile();
        mouse->SetLinkTiming(true);

        std::mt19937 random(12345);
        std::uniform_int_distribution<int> pauseUs(0, 120000);  // spread over more than one poll read
        for (int i = 0; i < kChanges; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(random)));
            WriteProfileInt(profile, config_key::DpiValue(1), 800 + 100 * (i % 8));
            mouse->ClearLog();
            const unsigned long done = rig.worker.JobsRun();
            const Clock::time_point queued = Clock::now();
            rig.worker.QueueJob(kJobWriteDpi);
            while (rig.worker.JobsRun() == done)
                std::this_thread::sleep_for(100us);
            for (const sim::FrameRecord& frame : mouse->Log(sim::kProtocolInterface)) {
                if (frame.bytes.size() > 1 && frame.bytes[1] == 0x03) {
                    latencies.push_back(
                        std::chrono::duration<double, std::milli>(frame.time - queued).count());
                    break;
                }
            }
        }
        const double p50 = bench::Percentile(latencies, 0.50);
        const double p99 = bench::Percentile(latencies, 0.99);
        std::printf(
            "queue-to-first-byte of the DPI stage job (%zu changes, worker idle, mouse connected, "
            "1 ms link):\n",
            latencies.size());
        std::printf("  p50 %8.3f ms   p99 %8.3f ms   max %8.3f ms\n", p50, p99,
                    *std::max_element(latencies.begin(), latencies.end()));
        std::printf(
            "  as a ratio to one transaction on the link (%.0f ms): p50 %.3f, p99 %.3f (target p99 <= 1)\n",
            kLinkTransactionMs, p50 / kLinkTransactionMs, p99 / kLinkTransactionMs);
        mouse->SetLinkTiming(false);
        const double connected = MeasureIdle("with the mouse connected", rig.worker, 5s);
        // The budget: no more wake-ups than one notification wait of kCurrentDeviceReadMs at a time.
        std::printf("  ratio to the budget of %.0f wake-ups/s: %.3f (target <= 1)\n",
                    1000.0 / kCurrentDeviceReadMs, connected / (1000.0 / kCurrentDeviceReadMs));
    }
    {
        Rig rig(catalogue, program, std::make_shared<sim::SimulatedHidBackend>());
        MeasureIdle("without a device", rig.worker, 5s);
    }
    std::error_code ec;
    std::filesystem::remove_all(sandbox, ec);
    return latencies.size() == kChanges ? 0 : 1;
}

}  // namespace
}  // namespace vellomir

int main() {
    return vellomir::Run();
}

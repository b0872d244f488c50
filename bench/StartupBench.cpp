// Start-up of the desktop program against a bare Qt window with as many widgets, both started the same
// way (a new process on the same Qt platform, offscreen unless BENCH_QPA_PLATFORM names another):
//   - time from starting the process to its window on screen (for vellomir: with the simulated Arc on
//     line in its device list), median of several alternating runs, and the ratio (budget 2x);
//   - peak resident memory of each process, and the ratio (budget 1.3x).
// vellomir reports "ready widgets=N" (VELLOMIR_READY_PROBE); the bare window is then built with N.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Outcome {
    double milliseconds = -1;
    long peakRssKb = 0;
    std::string readyLine;
    int exitCode = -1;
};

// Runs the program until it exits; the time is taken when its first line starting with "ready" arrives.
Outcome Run(const std::vector<std::string>& argv) {
    Outcome outcome;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return outcome;
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string pending;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t newline;
        while (outcome.readyLine.empty() && (newline = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            if (line.rfind("ready", 0) == 0) {
                outcome.milliseconds =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                outcome.readyLine = line;
            }
        }
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    outcome.peakRssKb = usage.ru_maxrss;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main() {
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path program = bin / "vellomir";
    const fs::path bare = bin / "bench_bare_window";

    // Both programs run in a sandbox of their own: fresh settings and database folders.
    char sandboxName[] = "/tmp/vellomir-bench-startup-XXXXXX";
    const fs::path sandbox = ::mkdtemp(sandboxName);
    for (const char* sub : {"home", "config", "data", "cache", "runtime"})
        fs::create_directories(sandbox / sub);
    fs::permissions(sandbox / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("HOME", (sandbox / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (sandbox / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (sandbox / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (sandbox / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (sandbox / "runtime").c_str(), 1);
    const char* platform = ::getenv("BENCH_QPA_PLATFORM");
    ::setenv("QT_QPA_PLATFORM", platform != nullptr ? platform : "offscreen", 1);
    ::setenv("VELLOMIR_SIMULATE", "arc", 1);
    ::setenv("VELLOMIR_READY_PROBE", "1", 1);

    // The first start also makes the database and the four profiles; it is reported on its own.
    const Outcome first = Run({program.string()});
    int widgets = 0;
    if (first.exitCode != 0 || std::sscanf(first.readyLine.c_str(), "ready widgets=%d", &widgets) != 1) {
        std::fprintf(stderr, "bench_startup: vellomir did not report ready (exit %d)\n", first.exitCode);
        return 1;
    }

    constexpr int kRounds = 9;
    std::vector<double> ourTimes, bareTimes, ourRss, bareRss;
    for (int round = 0; round < kRounds; ++round) {
        const Outcome ours = Run({program.string()});
        const Outcome theirs = Run({bare.string(), std::to_string(widgets)});
        if (ours.milliseconds < 0 || theirs.milliseconds < 0) {
            std::fprintf(stderr, "bench_startup: a run did not report ready\n");
            return 1;
        }
        ourTimes.push_back(ours.milliseconds);
        bareTimes.push_back(theirs.milliseconds);
        ourRss.push_back(static_cast<double>(ours.peakRssKb));
        bareRss.push_back(static_cast<double>(theirs.peakRssKb));
    }
    std::error_code ec;
    fs::remove_all(sandbox, ec);

    const double ourTime = Median(ourTimes), bareTime = Median(bareTimes);
    const double ourPeak = Median(ourRss), barePeak = Median(bareRss);
    std::printf("start-up on platform %s, %d widgets, median of %d runs each\n",
                platform != nullptr ? platform : "offscreen", widgets, kRounds);
    std::printf("  vellomir (simulated Arc on line)  %8.1f ms   first start %8.1f ms\n", ourTime,
                first.milliseconds);
    std::printf("  bare Qt window                    %8.1f ms\n", bareTime);
    std::printf("  time ratio %.2fx (budget 2.00x)\n", ourTime / bareTime);
    std::printf("  peak RSS vellomir %.1f MiB, bare %.1f MiB, ratio %.2fx (budget 1.30x)\n", ourPeak / 1024,
                barePeak / 1024, ourPeak / barePeak);
    return 0;
}

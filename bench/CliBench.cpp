// vellomir-cli as a user runs it: the whole process of `vellomir-cli show` on the simulated Arc
// (catalogue, device scan, the mouse's settings read into the profile, the configuration printed)
// against `vellomir-cli --version`, the floor of starting and ending the process. Prints both, best
// and median of the rounds, and their ratio.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 20;

struct Times {
    double best = 0;
    double median = 0;
};

// Runs the program `rounds` times; nothing when a run fails.
std::optional<Times> Measure(const std::vector<std::string>& argv, const fs::path& folder) {
    std::vector<double> seconds;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        if (vellomir::test::RunProgram(argv, folder) != 0) return std::nullopt;
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return Times{seconds.front(), seconds[seconds.size() / 2]};
}

}  // namespace

int main() {
    // The program's user files in a folder of their own; the shipped data beside the program.
    vellomir::test::TempDir home;
    for (const auto& [name, sub] :
         {std::pair{"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}}) {
        fs::create_directories(home / sub);
        ::setenv(name, (home / sub).c_str(), 1);
    }
    ::setenv("VELLOMIR_SIMULATE", "arc", 1);
    ::unsetenv("VELLOMIR_TRACE");
    const std::string program = (fs::path(VELLOMIR_BIN_DIR) / "vellomir-cli").string();

    // The first run creates the profiles; the rounds measure what a user sees every day after.
    if (vellomir::test::RunProgram({program, "show"}, home.path()) != 0) {
        std::fprintf(stderr, "bench_cli: vellomir-cli show failed\n");
        return 1;
    }
    const auto show = Measure({program, "show"}, home.path());
    const auto version = Measure({program, "--version"}, home.path());
    if (!show || !version) {
        std::fprintf(stderr, "bench_cli: a run of vellomir-cli failed\n");
        return 1;
    }
    std::printf("vellomir-cli on the simulated Arc, %d rounds each (whole process, output discarded)\n",
                kRounds);
    std::printf("show:      best %6.1f ms, median %6.1f ms\n", show->best * 1e3, show->median * 1e3);
    std::printf("--version: best %6.1f ms, median %6.1f ms (the process floor)\n", version->best * 1e3,
                version->median * 1e3);
    std::printf("ratio show / --version: %.1f (best), %.1f (median)\n", show->best / version->best,
                show->median / version->median);
    return 0;
}

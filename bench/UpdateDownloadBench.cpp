// Downloads a 20 MB archive from the tests' local HTTP server (tests/support, on 127.0.0.1) with
// HttpTransfer::DownloadFile and with the curl command in the same run, and prints both speeds and
// their ratio (curl time / our time; 1.0 means as fast).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "TempDir.h"
#include "TestProcess.h"
#include "update/HttpTransfer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 20u << 20 is 20 × 1,048,576 = 20,971,520 bytes, and the speeds below divide by 1e6, so the
// archive counts as 20.97 MB.
constexpr std::size_t kArchiveBytes = 20u << 20;
constexpr int kRounds = 5;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The fixed seed gives the same archive content on every run. Bytes are filled one 8-byte word at
// a time in host byte order, so any tail shorter than 8 bytes would stay zero; kArchiveBytes is a
// multiple of 8, so here there is none.
std::string RandomBytes(std::size_t size) {
    std::mt19937_64 random(42);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint64_t word = random();
        std::copy_n(reinterpret_cast<const char*>(&word), 8, bytes.data() + i);
    }
    return bytes;
}

}  // namespace

int main() {
    vellomir::test::TempDir folder;
    vellomir::test::LocalHttpServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "bench_update: the local server did not start\n");
        return 1;
    }
    server.Put("Mouse-Setup-9.9.9.zip", RandomBytes(kArchiveBytes));
    const std::string url = server.Url("/Mouse-Setup-9.9.9.zip");

    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> theirsInside;  // curl's own time_total, without its process start
    vellomir::HttpTransfer http;
    // Counts progress callbacks over all rounds; the summary divides this by kRounds with integer
    // division.
    int posts = 0;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path ourFile = folder / "ours.zip";
        auto start = Clock::now();
        // A round counts only if the transfer reports kTransferDone and the file on disk has
        // exactly the archive's size.
        if (http.DownloadFile(url, ourFile, [&](int) { ++posts; }) != vellomir::kTransferDone ||
            fs::file_size(ourFile) != kArchiveBytes) {
            std::fprintf(stderr, "bench_update: DownloadFile failed\n");
            return 1;
        }
        ours.push_back(Seconds(Clock::now() - start));

        // curl prints its own transfer time when it is done.
        const fs::path curlFile = folder / "curl.zip";
        vellomir::test::ChildProcess curl;
        start = Clock::now();
        // Stays empty if the process does not start or no line arrives within 60 s. Because -w
        // prints after the transfer, the line's arrival marks curl's end, so this timing includes
        // curl's process start-up.
        std::optional<std::string> inside;
        if (curl.Start({"curl", "-s", "-o", curlFile.string(), "-w", "%{time_total}\n", url}))
            inside = curl.ReadLine(std::chrono::seconds(60));
        theirs.push_back(Seconds(Clock::now() - start));
        curl.Stop();
        if (!inside || fs::file_size(curlFile) != kArchiveBytes) {
            std::fprintf(stderr, "bench_update: the curl command failed\n");
            return 1;
        }
        // time_total is in seconds, the same unit as the timings in ours.
        theirsInside.push_back(std::strtod(inside->c_str(), nullptr));
    }

    // The best round of each: the least disturbed by the other work on the machine.
    const double ourBest = *std::min_element(ours.begin(), ours.end());
    const double curlBest = *std::min_element(theirs.begin(), theirs.end());
    const double curlInside = *std::min_element(theirsInside.begin(), theirsInside.end());
    const double mb = static_cast<double>(kArchiveBytes) / 1e6;
    std::printf("20 MiB archive from the local test server on 127.0.0.1, best of %d rounds\n", kRounds);
    std::printf("DownloadFile (10,240-byte blocks, progress posted): %.1f MB/s (%.3f s)\n", mb / ourBest,
                ourBest);
    std::printf("curl command (process start included):              %.1f MB/s (%.3f s)\n", mb / curlBest,
                curlBest);
    std::printf("curl's own transfer time (time_total):             %.1f MB/s (%.3f s)\n", mb / curlInside,
                curlInside);
    // Each ratio is curl's time over our time. For example, curl at 0.20 s and DownloadFile at
    // 0.25 s give 0.80, so DownloadFile runs at 80% of curl's speed.
    std::printf(
        "ratio DownloadFile/curl speed: %.2f (command), %.2f (curl's own time); progress posts per "
        "download: %d\n",
        curlBest / ourBest, curlInside / ourBest, posts / kRounds);
    return 0;
}

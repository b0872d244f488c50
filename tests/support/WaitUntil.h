#pragma once
// Waiting in tests for what another thread does, with one limit for every test.

#include <chrono>
#include <thread>

namespace vellomir::test {

// How long a test waits for another thread before it fails. A passing test never waits this long, so
// the limit is generous for loaded machines and sanitizer builds.
inline constexpr std::chrono::milliseconds kWaitLimit{10000};

// Asks `condition` every 2 ms until it holds; false when `limit` passed first.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = kWaitLimit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace vellomir::test

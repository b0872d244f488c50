#pragma once
// Waiting in GUI tests and tools: the event loop keeps running until a condition holds.

#include <chrono>
#include <functional>

namespace vellomir::test {

// Processes events until `condition` holds; false when `limit` passed first. Never a fixed sleep: the
// loop sleeps until events come (at most a few milliseconds) and asks again.
bool ProcessEventsUntil(const std::function<bool()>& condition,
                        std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace vellomir::test

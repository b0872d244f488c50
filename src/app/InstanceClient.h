#pragma once
// A later start's end of the local socket: sends one request to the running instance and waits for
// its answer.

#include <chrono>
#include <filesystem>

#include "app/InstanceRequest.h"

namespace vellomir {

enum class InstanceReply {
    kDone,      // the running instance answered and will act on it
    kNoAnswer,  // nobody listened within the patience (the instance is still starting or ending)
    kRefused,   // it answered something else
};

// Connects to `socketPath`, retrying while nobody listens yet for up to `patience`, sends the request
// and reads the answer.
InstanceReply SendInstanceRequest(const std::filesystem::path& socketPath, InstanceRequest request,
                                  std::chrono::milliseconds patience);

// Sends the request when an instance listens at `socketPath` right now, without waiting for its
// answer: for a notice that nobody needs to wait for. False when nobody listens.
bool PostInstanceRequest(const std::filesystem::path& socketPath, InstanceRequest request);

}  // namespace vellomir

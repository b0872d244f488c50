#pragma once
// What a later start asks of the running instance over its local socket: one line of text, answered
// with one line. "show" brings the window to the front (a second start); "quit" ends the program
// (vellomir --quit), the way another program could ask a running instance to quit; "reload" has the
// window read the mouse's settings again (vellomir-cli changed them).

#include <optional>
#include <string_view>

namespace vellomir {

enum class InstanceRequest { kShow, kQuit, kReload };

// The line sent for a request, with its line break.
std::string_view InstanceRequestLine(InstanceRequest request);
// The request named by one received line (without its line break); nothing for any other text.
std::optional<InstanceRequest> ParseInstanceRequest(std::string_view line);

// The running instance's answers.
inline constexpr std::string_view kInstanceAnswerDone = "ok\n";
inline constexpr std::string_view kInstanceAnswerUnknown = "unknown\n";

// The longest line the instance reads; a client that sends more without a line break is dropped.
inline constexpr int kInstanceMaxLine = 64;

}  // namespace vellomir

/*
 * Turns requests into their lines and parses lines back into requests; both functions must agree
 * on the same three words.
 */
#include "app/InstanceRequest.h"

namespace vellomir {

std::string_view InstanceRequestLine(InstanceRequest request) {
    switch (request) {
        case InstanceRequest::kQuit:
            return "quit\n";
        case InstanceRequest::kReload:
            return "reload\n";
        case InstanceRequest::kShow:
            // kShow, and any value outside the enum, falls through to "show".
            break;
    }
    return "show\n";
}

std::optional<InstanceRequest> ParseInstanceRequest(std::string_view line) {
    // A trailing carriage return is dropped, so senders that end lines with CRLF parse too.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "show") return InstanceRequest::kShow;
    if (line == "quit") return InstanceRequest::kQuit;
    if (line == "reload") return InstanceRequest::kReload;
    return std::nullopt;
}

}  // namespace vellomir

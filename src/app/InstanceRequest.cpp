#include "app/InstanceRequest.h"

namespace vellomir {

std::string_view InstanceRequestLine(InstanceRequest request) {
    return request == InstanceRequest::kQuit ? "quit\n" : "show\n";
}

std::optional<InstanceRequest> ParseInstanceRequest(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "show") return InstanceRequest::kShow;
    if (line == "quit") return InstanceRequest::kQuit;
    return std::nullopt;
}

}  // namespace vellomir

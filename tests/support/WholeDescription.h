#pragma once
// Tests look at a device description file as a whole: what each of the program's three readers finds
// in it (activation, defaults, report-rate restore), read from the same file.

#include <filesystem>
#include <optional>
#include <string>

#include "catalogue/DeviceDescription.h"

namespace vellomir::test {

struct WholeDescription {
    ModelDescription model;
    DeviceDefaults defaults;
    std::optional<std::string> report_rate_default;
};

// Nothing when the file does not load or is not well-formed.
inline std::optional<WholeDescription> ReadWholeDescription(const std::filesystem::path& file) {
    std::optional<ModelDescription> model = ReadModelDescription(file);
    if (!model) return std::nullopt;
    return WholeDescription{*model, ReadDeviceDefaults(file).value_or(DeviceDefaults{}),
                            ReadReportRateDefault(file)};
}

}  // namespace vellomir::test

#pragma once
// What the DPI and performance page shows of a profile, read from the store in one go (off the UI
// thread) and kept by the page, which changes its copy together with the store.

#include <array>
#include <cstdint>
#include <string>

#include "protocol/DpiPageRules.h"

namespace vellomir {

struct DpiPageValues {
    std::array<int, kDpiPageStages> stageValues{};             // dpi_group0_value ...
    std::array<std::uint32_t, kDpiPageStages> stageColours{};  // dpi_group0_rgb ... (0x00BBGGRR)
    int stageCount = 0;                                        // dpi_count
    int stageIndex = 0;                                        // dpi_index
    int reportRate = 0;                                        // report_rate (a rate code)
    std::string liftOff;                                       // liftoff_height, as stored
    int sensorFlag = 0;                                        // sensor_flag
    std::string buttonResponse;                                // button_respondtime, as stored
    int sleepLight = 0;                                        // sleep_light
    bool wakeOnMove = false;                                   // move_wakeup is 1
    bool lightOffOnMove = false;                               // move_closelight is 1
};

// The values of `profile`; a missing key reads as 0 (or an empty text).
DpiPageValues ReadDpiPageValues(int profile);

}  // namespace vellomir

#pragma once
// What makes one simulated mouse model: the identity it reports in its info block and the settings a
// factory reset brings back.

#include <array>
#include <cstdint>
#include <string>

namespace vellomir::sim {

inline constexpr std::uint8_t kBatteryNone = 0;
inline constexpr std::uint8_t kBatteryCharging = 1;
inline constexpr std::uint8_t kBatteryInUse = 2;

struct MouseModel {
    std::string deviceId = "ARC1";    // up to four characters, info bytes 4..7
    std::uint8_t sensorCode = 0x35;   // info byte 10
    std::uint8_t rateCapability = 0;  // info byte 11 (0x40: up to 8000 Hz)
    // Battery: info byte 12 is the level in percent, byte 13 the state (kBatteryNone: no battery
    // reading, as a mouse without a battery sends; kBatteryCharging; kBatteryInUse). The receiver's
    // 0xC0 link report carries them the other way round: C0 01 <state> <level>.
    std::uint8_t batteryA = 0;  // info byte 12: level
    std::uint8_t batteryB = 0;  // info byte 13: state

    // Factory settings.
    std::uint8_t reportRate = 0x01;  // 1000 Hz
    std::uint8_t dpiIndex = 1;
    std::uint8_t dpiCount = 4;
    std::array<std::uint16_t, 6> dpiCodes{4, 8, 16, 32, 64, 120};  // sensor codes of the stages
    std::array<std::uint32_t, 6> dpiColours{0xFF0000, 0x00FF00, 0x0000FF,
                                            0xFFFF00, 0x00FFFF, 0xFF00FF};  // 0xRRGGBB
    std::uint8_t lightMode = 1;
    std::uint8_t lightBrightness = 3;
    std::uint8_t lightSpeed = 2;
    std::uint8_t liftoffHeight = 1;
    std::array<std::uint8_t, 3> sensorOptions{0, 1, 0};
    // Sleep after one minute (in 10 s units), wake on move, lights off on move, 4 ms button response.
    std::array<std::uint8_t, 4> power{6, 1, 1, 4};
};

}  // namespace vellomir::sim

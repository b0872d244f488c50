/*
 * Turns the VELLOMIR_SIMULATE text into device configurations, and the configurations into
 * simulated devices. The list is split at commas. Each item is either a preset name (FindPreset)
 * or a colon-separated custom description (ParseCustom), optionally followed by "+offline". Any
 * bad item rejects the whole list, so no partial set of devices is built.
 */
#include "sim/SimulatePresets.h"

#include <cctype>

#include "common/Text.h"
#include "sim/SimulatedMouse.h"
#include "sim/SimulatedReceiver.h"

namespace vellomir::sim {

namespace {

// Given to presets only; custom items keep the vendor id they name.
constexpr std::uint16_t kVendor = 0x1209;

SimDeviceConfig Arc() {
    SimDeviceConfig config;
    config.usb.productId = 0x0001;
    config.mouse.deviceId = "ARC1";
    config.mouse.sensorCode = 0x35;  // 100..16000 DPI, code = dpi / 100
    config.mouse.dpiCodes = {4, 8, 16, 32, 64, 120};
    return config;
}

// The receiver variant differs in product id, release number and battery state; both variants
// share the mouse identity and DPI stages.
SimDeviceConfig Drift(bool receiver) {
    SimDeviceConfig config;
    config.receiver = receiver;
    config.usb.productId = receiver ? 0x0003 : 0x0002;
    config.usb.releaseNumber = receiver ? 0x0105 : 0x0102;
    config.mouse.deviceId = "DRF1";
    config.mouse.sensorCode = 0x11;  // 100..12000 DPI, code = dpi / 50 up to 10000
    config.mouse.dpiCodes = {8, 16, 32, 64, 120, 200};
    config.mouse.batteryA = 0x5A;
    // On its cable the mouse charges; through the receiver it runs on its battery.
    config.mouse.batteryB = receiver ? kBatteryInUse : kBatteryCharging;
    config.receiverModel = {1, 0x05};
    return config;
}

SimDeviceConfig Apex() {
    SimDeviceConfig config;
    config.usb.productId = 0x0004;
    config.usb.releaseNumber = 0x0110;
    config.mouse.deviceId = "APX8";
    config.mouse.sensorCode = 0x95;  // 100..26000 DPI, code = dpi / 50 - 1
    config.mouse.rateCapability = 0x40;
    config.mouse.dpiCodes = {7, 15, 31, 63, 127, 255};
    return config;
}

// At most four hex digits, so the value always fits 16 bits; signs, prefixes and spaces are
// refused.
bool ParseHex16(std::string_view text, std::uint16_t& out) {
    if (text.empty() || text.size() > 4) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    out = static_cast<std::uint16_t>(ReadHex(text));
    return true;
}

bool ValidDeviceId(std::string_view id) {
    if (id.empty() || id.size() > 4) return false;
    for (char c : id) {
        // Only printable ASCII without the space is allowed, one to four characters, as the info
        // block holds.
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // An empty field between or after separators is kept: "arc,,drift" gives three parts with
        // an empty middle one, and that empty part later fails the parse.
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// "cable:VID:PID:DEVID" or "receiver:VID:PID:DEVID".
std::optional<SimDeviceConfig> ParseCustom(std::string_view item) {
    // Exactly four fields: kind, vendor id, product id and device id, e.g.
    // receiver:1209:0010:XY01.
    const auto fields = Split(item, ':');
    if (fields.size() != 4) return std::nullopt;
    const std::string kind = ToLowerAscii(fields[0]);
    if (kind != "cable" && kind != "receiver") return std::nullopt;
    SimDeviceConfig config;
    config.receiver = kind == "receiver";
    if (!ParseHex16(fields[1], config.usb.vendorId) || !ParseHex16(fields[2], config.usb.productId) ||
        !ValidDeviceId(fields[3])) {
        return std::nullopt;
    }
    config.mouse.deviceId = std::string(fields[3]);
    // A custom receiver gets a 0x5A battery level in use, like the drift receiver preset; a cable
    // device keeps the model's defaults.
    if (config.receiver) {
        config.mouse.batteryA = 0x5A;
        config.mouse.batteryB = kBatteryInUse;
    }
    return config;
}

std::optional<SimDeviceConfig> ParseItem(std::string_view item) {
    item = TrimAscii(item);
    bool offline = false;
    // Only the text after the first '+' is checked, so "arc+x+offline" is refused.
    const std::size_t plus = item.find('+');
    if (plus != std::string_view::npos) {
        if (ToLowerAscii(TrimAscii(item.substr(plus + 1))) != "offline") return std::nullopt;
        offline = true;
        item = TrimAscii(item.substr(0, plus));
    }
    // An item without a colon is taken as a preset name.
    auto config = item.find(':') == std::string_view::npos ? FindPreset(item) : ParseCustom(item);
    if (!config) return std::nullopt;
    if (offline) {
        if (!config->receiver) return std::nullopt;  // only a receiver can have its mouse away
        config->mouseOnline = false;
    }
    return config;
}

}  // namespace

std::optional<SimDeviceConfig> FindPreset(std::string_view name) {
    const std::string key = ToLowerAscii(TrimAscii(name));
    SimDeviceConfig config;
    if (key == "arc") {
        config = Arc();
    } else if (key == "drift") {
        config = Drift(false);
    } else if (key == "drift-receiver") {
        config = Drift(true);
    } else if (key == "apex8k" || key == "apex") {
        config = Apex();
    } else {
        return std::nullopt;
    }
    config.usb.vendorId = kVendor;
    return config;
}

std::optional<std::vector<SimDeviceConfig>> ParseSimulateList(std::string_view text) {
    // A blank list is refused rather than giving no devices.
    if (TrimAscii(text).empty()) return std::nullopt;
    std::vector<SimDeviceConfig> devices;
    for (std::string_view item : Split(text, ',')) {
        auto config = ParseItem(item);
        if (!config) return std::nullopt;
        devices.push_back(std::move(*config));
    }
    return devices;
}

std::shared_ptr<SimulatedDevice> CreateDevice(const SimDeviceConfig& config) {
    if (config.receiver) {
        // mouseOnline matters only for receivers; ParseItem never clears it for a cable device.
        return SimulatedReceiver::Create(config.usb, config.receiverModel, config.mouse, config.mouseOnline);
    }
    return SimulatedMouse::Create(config.usb, config.mouse);
}

}  // namespace vellomir::sim

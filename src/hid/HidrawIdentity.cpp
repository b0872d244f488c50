/*
 * Reads vendor, product and interface numbers from udev strings (HID_ID, HID_PHYS and sysfs device
 * paths) and joins them into a hot-plug path. Small validators check hex and decimal fields before
 * ReadHex and ReadDecimal see them. Split cuts paths and ids into parts. ParseHidrawDevpath
 * combines the HID folder and USB interface folder parsers, and its result feeds
 * FormatHotplugPath.
 */
#include "hid/HidrawIdentity.h"

#include <cctype>
#include <vector>

#include "common/Text.h"

namespace vellomir {
namespace {

bool IsHex(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool IsDigits(std::string_view text) {
    // Capped at three digits, so ReadDecimal only ever sees values from 0 to 999.
    if (text.empty() || text.size() > 3) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool ReadHex16(std::string_view text, std::uint16_t& out) {
    // Up to eight hex digits are allowed, so HID_ID's zero-padded "00001209" passes; the range
    // check then rejects any value that does not fit 16 bits.
    if (!IsHex(text) || text.size() > 8) return false;
    const long value = ReadHex(text);
    if (value < 0 || value > 0xFFFF) return false;
    out = static_cast<std::uint16_t>(value);
    return true;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Empty parts are kept, and `<=` adds one after a trailing separator: "ab:" gives "ab" and "",
    // and an empty text gives one empty part.
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        parts.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return parts;
}

// "0003:1209:0001.0005" -> vendor, product.
bool ParseHidFolder(std::string_view name, std::uint16_t& vendorId, std::uint16_t& productId) {
    // For "0003:1209:0001.0005" the text after the dot must be hex, and the bus, vendor and
    // product fields must each be exactly four hex digits, giving vendor 0x1209 and product
    // 0x0001.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || !IsHex(name.substr(dot + 1))) return false;
    const auto parts = Split(name.substr(0, dot), ':');
    if (parts.size() != 3 || parts[0].size() != 4 || !IsHex(parts[0])) return false;
    return parts[1].size() == 4 && parts[2].size() == 4 && ReadHex16(parts[1], vendorId) &&
           ReadHex16(parts[2], productId);
}

// "1-2:1.2" (bus-ports:configuration.interface) -> interface, or -1.
int ParseUsbInterfaceFolder(std::string_view name) {
    const std::size_t colon = name.find(':');
    // Only the first colon counts; for "1-2:1.2" the rest is "1.2", and the digits after the dot,
    // 2, are the interface.
    if (colon == std::string_view::npos || colon == 0) return -1;
    const std::string_view rest = name.substr(colon + 1);
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !IsDigits(rest.substr(0, dot)) || !IsDigits(rest.substr(dot + 1))) {
        return -1;
    }
    return ReadDecimal(rest.substr(dot + 1));
}

}  // namespace

bool ParseHidId(std::string_view hidId, std::uint16_t& vendorId, std::uint16_t& productId) {
    const auto parts = Split(hidId, ':');
    // The bus field may be any length of hex digits; the outputs are written only once both ids
    // have parsed.
    if (parts.size() != 3 || !IsHex(parts[0])) return false;
    std::uint16_t vendor = 0, product = 0;
    if (!ReadHex16(parts[1], vendor) || !ReadHex16(parts[2], product)) return false;
    vendorId = vendor;
    productId = product;
    return true;
}

int ParseHidPhysInterface(std::string_view phys) {
    const std::size_t at = phys.rfind("/input");
    if (at == std::string_view::npos) return -1;
    // 6 is the length of "/input". The last occurrence is used, and "/input" with nothing after it
    // yields -1.
    const std::string_view digits = phys.substr(at + 6);
    return IsDigits(digits) ? ReadDecimal(digits) : -1;
}

InterfaceIds ParseHidrawDevpath(std::string_view devpath) {
    InterfaceIds ids;
    const auto parts = Split(devpath, '/');
    // The loop does not stop at a match, so the last HID folder in the path decides the ids, and
    // the interface number comes from the folder just above it (-1 if that is not a USB interface
    // folder).
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::uint16_t vendor = 0, product = 0;
        if (!ParseHidFolder(parts[i], vendor, product)) continue;
        ids.known = true;
        ids.vendorId = vendor;
        ids.productId = product;
        if (i > 0) ids.interfaceNumber = ParseUsbInterfaceFolder(parts[i - 1]);
    }
    return ids;
}

std::string FormatHotplugPath(std::string_view devnode, const InterfaceIds& ids) {
    std::string path(devnode);
    if (!ids.known) return path;
    path += StrFormat("#VID_%04X&PID_%04X", ids.vendorId, ids.productId);
    // %02X gives two uppercase hex digits, so interface 10 becomes "MI_0A".
    if (ids.interfaceNumber >= 0) path += StrFormat("&MI_%02X", static_cast<unsigned>(ids.interfaceNumber));
    return path;
}

}  // namespace vellomir

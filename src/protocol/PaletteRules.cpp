/*
 * Converts between a 0x00BBGGRR colour and the decimal texts of the red, green and blue edits,
 * clamping each typed text through ClampColourEdit before it becomes a byte.
 */
#include "protocol/PaletteRules.h"

#include "protocol/SettingsCommands.h"

namespace vellomir {

namespace {
// The clamp keeps the value within 0..255, so the narrowing cast loses nothing.
std::uint8_t EditByte(std::string_view typed) {
    return static_cast<std::uint8_t>(ClampColourEdit(typed).value);
}
}  // namespace

std::array<std::string, 3> ColourEditTexts(std::uint32_t colour) {
    const Rgb rgb = RgbFromColour(colour);
    return {std::to_string(rgb.red), std::to_string(rgb.green), std::to_string(rgb.blue)};
}

TypedNumber ClampColourEdit(std::string_view typed) {
    return ClampTypedNumber(typed, 0, 255);
}

std::uint32_t ColourFromEdits(std::string_view red, std::string_view green, std::string_view blue) {
    return ColourFromRgb({EditByte(red), EditByte(green), EditByte(blue)});
}

}  // namespace vellomir

#pragma once
// The rules of the colour palette dialog that do not need a window: the preset colours, the red,
// green and blue edits and the colour they compose. Colours are 0x00BBGGRR (red in the low byte); 0
// is the dialog's "no choice".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/TypedNumber.h"

namespace vellomir {

inline constexpr std::uint32_t kNoColourChosen = 0;
// The preview's colour before the first update.
inline constexpr std::uint32_t kPalettePreviewStart = 0xD027FB;

// The eight preset buttons (ids 40 to 47), in order.
inline constexpr int kFirstPresetButton = 40;
inline constexpr std::array<std::uint32_t, 8> kPresetColours = {0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF,
                                                                0xFF00FF, 0xFFFF00, 0xFF00FF, 0xFFFFFF};

// The texts of the red, green and blue edits for a colour.
std::array<std::string, 3> ColourEditTexts(std::uint32_t colour);

// A value typed into one of the edits, clamped to 0..255.
TypedNumber ClampColourEdit(std::string_view typed);

// The colour of the three edits' texts, each clamped to 0..255.
std::uint32_t ColourFromEdits(std::string_view red, std::string_view green, std::string_view blue);

}  // namespace vellomir

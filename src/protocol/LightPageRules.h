#pragma once
// The rules of the lighting page that do not need a window: which controls an effect uses, the texts
// of the brightness and speed values, the effect the page shows for a profile, the preset colours and
// how a chosen colour goes into an effect's row. Colours are 0x00BBGGRR (red in the low byte).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "storage/LightSetting.h"

namespace vellomir {

// Bits of a row's config_func: the controls the effect uses.
inline constexpr int kLightHasBrightness = 0x01;
inline constexpr int kLightHasSpeed = 0x02;
inline constexpr int kLightHasOneColour = 0x10;  // presets, colour field and red/green/blue edits
inline constexpr int kLightHasSevenColours = 0x800;

struct LightControlGroups {
    bool brightness = false;
    bool speed = false;
    bool oneColour = false;
    bool sevenColours = false;
    bool operator==(const LightControlGroups&) const = default;
};
LightControlGroups LightGroupsFor(int configFunc);

// The two sliders: brightness in five steps, speed in five steps (both 0..4); the values are stored
// as the slider gives them.
inline constexpr int kLightBrightnessMax = 4;
inline constexpr int kLightSpeedMax = 4;

// "<word>: 0%" … "<word>: 100%" for brightness 0..3; any other value reads as 100%.
std::string BrightnessText(std::string_view word, int brightness);
// "<word>: <speed>" as the page shows a stored speed.
std::string SpeedText(std::string_view word, int speed);
// "<word>：<speed>" (a full-width colon) while the thumb is dragged.
std::string DraggedSpeedText(std::string_view word, int speed);

// The effect the page shows: the active mode when the profile has a row for it, else the first row's
// mode (the profile then gets it as its active row); nothing without rows.
std::optional<int> ShownLightMode(std::span<const LightSetting> rows, int activeMode);

// The page's eight preset swatches, in order.
inline constexpr std::array<std::uint32_t, 8> kLightPresetColours = {0x0000FF, 0xFF00F0, 0xFF0C00, 0xFCFF00,
                                                                     0x06FF00, 0x00DEFF, 0x0048FF, 0xFFFFFF};

// A colour chosen for an effect: its first colour becomes `colour`. An effect with seven colours also
// gives `colour` to its marked swatch (`marked`, 0..6; none when no swatch is marked) and stores the
// seven swatches' colours as its seven colours. `swatches` is updated in place.
LightSetting WithChosenColour(LightSetting row, std::uint32_t colour,
                              std::array<std::uint32_t, kLightColorValues>& swatches,
                              std::optional<int> marked);

}  // namespace vellomir

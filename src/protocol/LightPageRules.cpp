/*
 * Window-free helpers for the lighting page: they split a row's config_func bits into control
 * groups, format slider texts and pick the shown effect. WithChosenColour writes a picked colour
 * into both a row and the caller's swatch array.
 */
#include "protocol/LightPageRules.h"

#include <algorithm>

#include "common/Text.h"

namespace vellomir {

LightControlGroups LightGroupsFor(int configFunc) {
    return {(configFunc & kLightHasBrightness) != 0, (configFunc & kLightHasSpeed) != 0,
            (configFunc & kLightHasOneColour) != 0, (configFunc & kLightHasSevenColours) != 0};
}

std::string BrightnessText(std::string_view word, int brightness) {
    static constexpr int kPercent[] = {0, 25, 50, 75};
    // Brightness 2 reads 50%; both 4 and a negative value read 100%. The word goes through %.*s
    // because a string_view need not end in a null.
    const int percent = brightness >= 0 && brightness < 4 ? kPercent[brightness] : 100;
    return StrFormat("%.*s: %d%%", static_cast<int>(word.size()), word.data(), percent);
}

std::string SpeedText(std::string_view word, int speed) {
    return StrFormat("%.*s: %d", static_cast<int>(word.size()), word.data(), speed);
}

std::string DraggedSpeedText(std::string_view word, int speed) {
    return StrFormat("%.*s\xEF\xBC\x9A%d", static_cast<int>(word.size()), word.data(), speed);
}

std::optional<int> ShownLightMode(std::span<const LightSetting> rows, int activeMode) {
    if (rows.empty()) return std::nullopt;
    const bool listed = std::any_of(rows.begin(), rows.end(),
                                    [activeMode](const LightSetting& row) { return row.mode == activeMode; });
    return listed ? activeMode : rows.front().mode;
}

LightSetting WithChosenColour(LightSetting row, std::uint32_t colour,
                              std::array<std::uint32_t, kLightColorValues>& swatches,
                              std::optional<int> marked) {
    row.color_value[0] = static_cast<int>(colour);
    // A seven-colour effect then has all its colours overwritten from the swatches, so its first
    // colour ends as swatches[0], which equals `colour` only when swatch 0 is the marked one.
    if ((row.config_func & kLightHasSevenColours) == 0) return row;
    if (marked && *marked >= 0 && *marked < kLightColorValues)
        swatches[static_cast<std::size_t>(*marked)] = colour;
    for (std::size_t i = 0; i < swatches.size(); ++i)
        row.color_value[i] = static_cast<int>(swatches[i]);
    return row;
}

}  // namespace vellomir

#pragma once
// The lighting page's controls and where they go: their ids, and a table of {class, id, place, text}
// at the window's design size (1300 x 788). The page runs down in sections: the fixed head (title,
// effect selector, reset), then the brightness, speed, seven-colour and one-colour groups, each shown
// only when the effect uses it; a hidden group gives its room to the groups below.

#include <array>
#include <span>

#include "dui/Rect.h"

namespace vellomir {

enum LightPageControl : int {
    kIdLightPanel = 192,
    kIdLightCaption = 193,
    kIdLightTitle = 194,
    kIdLightEffectLabel = 196,
    kIdLightEffect = 197,
    kIdLightResetLabel = 200,
    kIdLightReset = 201,
    kIdLightBrightnessLabel = 202,
    kIdLightBrightnessValue = 203,
    kIdLightBrightness = 204,
    kIdLightSpeedLabel = 205,
    kIdLightSpeedValue = 206,
    kIdLightSpeed = 207,
    kIdLightColourLabel = 208,
    kIdLightFirstPreset = 209,  // 209–216
    kIdLightLastPreset = 216,
    kIdLightSevenLabel = 217,
    kIdLightFirstSeven = 218,  // 218–224
    kIdLightLastSeven = 224,
    kIdLightCustomLabel = 225,
    kIdLightPalette = 226,
    kIdLightPreview = 227,
    kIdLightRedLabel = 228,
    kIdLightGreenLabel = 229,
    kIdLightBlueLabel = 230,
    kIdLightRed = 231,
    kIdLightGreen = 232,
    kIdLightBlue = 233,
};

enum class LightSection : int { kHead, kBrightness, kSpeed, kSevenColours, kOneColour, kCount };
inline constexpr int kLightSectionCount = static_cast<int>(LightSection::kCount);

struct LightPagePlace {
    const char* className;
    int id;
    DUI::Rect rect;  // kHead: window coordinates; the groups: top and bottom from the section's top
    int text;        // language text of its title; 0: none
    LightSection section;
};

std::span<const LightPagePlace> LightPageControls();

// True for the ids of the table (the notifications the page takes).
bool IsLightPageControl(int id);

// The top of every section at the design size when `shown` tells which are shown, and the bottom of
// the last shown one.
struct LightSectionTops {
    std::array<int, kLightSectionCount> top{};
    int bottom = 0;
};
LightSectionTops PlaceLightSections(const std::array<bool, kLightSectionCount>& shown);

// A control's place at the design size for the section tops.
DUI::Rect LightControlRect(const LightPagePlace& entry, const LightSectionTops& tops);

}  // namespace vellomir

/*
 * Describes where each lighting-page control sits at the design size, and works out the section
 * tops that move the optional groups up or down. The table kControls gives every control its
 * class, id, rectangle, title text and section; LightPageControls hands the table out and
 * IsLightPageControl searches it. A caller first runs PlaceLightSections with the shown flags,
 * then passes each table entry with the returned tops to LightControlRect to get its rectangle.
 * Head entries keep their window coordinates, while group entries are shifted down by their
 * section's top.
 */
#include "ui/LightPageLayout.h"

#include <algorithm>

#include "dui/CArea.h"
#include "dui/CColorButton.h"
#include "dui/CImageButton.h"
#include "dui/LightSlider.h"
#include "dui/MComboBox.h"
#include "dui/MEdit.h"
#include "dui/MPalette.h"
#include "dui/MPicture.h"
#include "dui/MText.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

using S = LightSection;

// The panel runs from (230, 80) to x 730; its height follows the sections shown.
constexpr int kHeadBottom = 170;
// Space between the head and the first group, and between one shown group and the next.
constexpr int kSectionGap = 12;
// Height of each section in LightSection order. The head's 0 is never read, because placement
// starts at section 1. The one-colour group is 268 high, the bottom edge of its palette.
constexpr int kSectionHeight[kLightSectionCount] = {0, 66, 66, 66, 268};

// Eight (or seven) swatches in a row, 44 apart.
constexpr DUI::Rect Swatch(int index) {
    // Coordinates from the section's top: swatch 0 spans x 250 to 284 and swatch 7 spans x 558 to
    // 592, each 34 wide and 30 to 64 down.
    return {250 + index * 44, 30, 284 + index * 44, 64};
}
// The red, green and blue rows beside the colour field.
constexpr DUI::Rect ChannelLabel(int index) {
    // Rows 36 apart, starting 160 below the one-colour section's top: red 160 to 188, green 196 to
    // 224, blue 232 to 260, all within the palette's 108 to 268 height.
    return {530, 160 + index * 36, 556, 188 + index * 36};
}
constexpr DUI::Rect ChannelEdit(int index) {
    return {560, 160 + index * 36, 640, 188 + index * 36};
}

// Short names that keep the rows of the table below readable.
constexpr const char* kText = DUI::MText::kClassName;
constexpr const char* kSwatch = DUI::CColorButton::kClassName;

// The rows are grouped by section. Group rectangles hold y values measured from their section's
// top, and head rectangles hold window coordinates. A text of 0 gives the control no language
// title.
constexpr LightPagePlace kControls[] = {
    {DUI::MPicture::kClassName, kIdLightPanel, {230, 80, 730, 250}, 0, S::kHead},
    {DUI::MPicture::kClassName, kIdLightCaption, {230, 80, 730, 122}, 0, S::kHead},
    {kText, kIdLightTitle, {250, 80, 560, 122}, kTextLighting, S::kHead},
    {kText, kIdLightEffectLabel, {250, 138, 340, 170}, kTextLightEffect, S::kHead},
    {DUI::MComboBox::kClassName, kIdLightEffect, {340, 138, 540, 170}, 0, S::kHead},
    {kText, kIdLightResetLabel, {540, 138, 674, 170}, kTextRestoreLighting, S::kHead},
    {DUI::CImageButton::kClassName, kIdLightReset, {680, 140, 710, 168}, 0, S::kHead},

    {kText, kIdLightBrightnessLabel, {250, 0, 450, 24}, kTextBrightnessLabel, S::kBrightness},
    {kText, kIdLightBrightnessValue, {450, 0, 710, 24}, 0, S::kBrightness},
    {DUI::LightSlider::kClassName, kIdLightBrightness, {250, 28, 710, 64}, 0, S::kBrightness},

    {kText, kIdLightSpeedLabel, {250, 0, 450, 24}, kTextSpeedLabel, S::kSpeed},
    {kText, kIdLightSpeedValue, {450, 0, 710, 24}, 0, S::kSpeed},
    {DUI::LightSlider::kClassName, kIdLightSpeed, {250, 28, 710, 64}, 0, S::kSpeed},

    {kText, kIdLightSevenLabel, {250, 0, 710, 24}, kTextPresetColours, S::kSevenColours},
    {kSwatch, kIdLightFirstSeven + 0, Swatch(0), 0, S::kSevenColours},
    {kSwatch, kIdLightFirstSeven + 1, Swatch(1), 0, S::kSevenColours},
    {kSwatch, kIdLightFirstSeven + 2, Swatch(2), 0, S::kSevenColours},
    {kSwatch, kIdLightFirstSeven + 3, Swatch(3), 0, S::kSevenColours},
    {kSwatch, kIdLightFirstSeven + 4, Swatch(4), 0, S::kSevenColours},
    {kSwatch, kIdLightFirstSeven + 5, Swatch(5), 0, S::kSevenColours},
    {kSwatch, kIdLightFirstSeven + 6, Swatch(6), 0, S::kSevenColours},

    {kText, kIdLightColourLabel, {250, 0, 710, 24}, kTextColourLabel, S::kOneColour},
    {kSwatch, kIdLightFirstPreset + 0, Swatch(0), 0, S::kOneColour},
    {kSwatch, kIdLightFirstPreset + 1, Swatch(1), 0, S::kOneColour},
    {kSwatch, kIdLightFirstPreset + 2, Swatch(2), 0, S::kOneColour},
    {kSwatch, kIdLightFirstPreset + 3, Swatch(3), 0, S::kOneColour},
    {kSwatch, kIdLightFirstPreset + 4, Swatch(4), 0, S::kOneColour},
    {kSwatch, kIdLightFirstPreset + 5, Swatch(5), 0, S::kOneColour},
    {kSwatch, kIdLightFirstPreset + 6, Swatch(6), 0, S::kOneColour},
    {kSwatch, kIdLightFirstPreset + 7, Swatch(7), 0, S::kOneColour},
    {kText, kIdLightCustomLabel, {250, 78, 710, 102}, kTextCustomColour, S::kOneColour},
    {DUI::MPalette::kClassName, kIdLightPalette, {250, 108, 510, 268}, 0, S::kOneColour},
    {DUI::CArea::kClassName, kIdLightPreview, {530, 108, 710, 148}, 0, S::kOneColour},
    {kText, kIdLightRedLabel, ChannelLabel(0), 0, S::kOneColour},
    {kText, kIdLightGreenLabel, ChannelLabel(1), 0, S::kOneColour},
    {kText, kIdLightBlueLabel, ChannelLabel(2), 0, S::kOneColour},
    {DUI::MEdit::kClassName, kIdLightRed, ChannelEdit(0), 0, S::kOneColour},
    {DUI::MEdit::kClassName, kIdLightGreen, ChannelEdit(1), 0, S::kOneColour},
    {DUI::MEdit::kClassName, kIdLightBlue, ChannelEdit(2), 0, S::kOneColour},
};

}  // namespace

std::span<const LightPagePlace> LightPageControls() {
    return kControls;
}

bool IsLightPageControl(int id) {
    // A linear scan of the table, so an id the table does not list, such as 195 between the enum's
    // values, gives false.
    return std::any_of(std::begin(kControls), std::end(kControls),
                       [id](const LightPagePlace& entry) { return entry.id == id; });
}

LightSectionTops PlaceLightSections(const std::array<bool, kLightSectionCount>& shown) {
    LightSectionTops tops;
    // The first group starts 16 below the head: 170 + 12 + 4 = 186.
    int next = kHeadBottom + kSectionGap + 4;
    // With no group shown, the bottom stays at the head's 170.
    tops.bottom = kHeadBottom;
    for (int section = 1; section < kLightSectionCount; ++section) {
        // A hidden section still gets a top, the same as the next section placed, so its controls
        // still have a rectangle while hidden.
        tops.top[section] = next;
        if (!shown[section]) continue;
        // With brightness and one-colour shown: brightness gets top 186 and bottom 252, speed and
        // seven-colour both get top 264, and one-colour gets top 264 and bottom 532.
        tops.bottom = next + kSectionHeight[section];
        next = tops.bottom + kSectionGap;
    }
    return tops;
}

DUI::Rect LightControlRect(const LightPagePlace& entry, const LightSectionTops& tops) {
    // Head rectangles are already in window coordinates, so top[0] is never used.
    if (entry.section == LightSection::kHead) return entry.rect;
    // For example, the brightness slider's {250, 28, 710, 64} with a top of 186 becomes {250, 214,
    // 710, 250}.
    return entry.rect.Offset(0, tops.top[static_cast<int>(entry.section)]);
}

}  // namespace vellomir

#include <gtest/gtest.h>

#include <vector>

#include "protocol/LightPageRules.h"

namespace vellomir {
namespace {

TEST(LightPageRulesTest, AnEffectShowsTheControlsItsConfigFuncNames) {
    struct Case {
        int configFunc;
        LightControlGroups groups;
    } cases[] = {
        {0x00, {false, false, false, false}},  // off
        {0x03, {true, true, false, false}},    // flowing, breathing, neon, rainbow wave
        {0x11, {true, false, true, false}},    // steady
        {0x02, {false, true, false, false}},
        {0x813, {true, true, true, true}},
        {0x800, {false, false, false, true}},
        {0x7EC, {false, false, false, false}},  // bits that name no control
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configFunc);
        EXPECT_EQ(LightGroupsFor(c.configFunc), c.groups);
    }
}

TEST(LightPageRulesTest, BrightnessAndSpeedTexts) {
    const std::pair<int, const char*> brightness[] = {
        {0, "Brightness: 0%"},   {1, "Brightness: 25%"},  {2, "Brightness: 50%"},  {3, "Brightness: 75%"},
        {4, "Brightness: 100%"}, {9, "Brightness: 100%"}, {-1, "Brightness: 100%"}};
    for (const auto& [value, text] : brightness)
        EXPECT_EQ(BrightnessText("Brightness", value), text) << value;
    EXPECT_EQ(SpeedText("Speed", 3), "Speed: 3");
    EXPECT_EQ(DraggedSpeedText("Speed", 3),
              "Speed\xEF\xBC\x9A"
              "3");
    // A missing word leaves the separator first.
    EXPECT_EQ(BrightnessText("", 2), ": 50%");
    EXPECT_EQ(SpeedText("", 0), ": 0");
}

std::vector<LightSetting> Rows(std::initializer_list<int> modes) {
    std::vector<LightSetting> rows;
    for (int mode : modes) {
        LightSetting row;
        row.mode = mode;
        rows.push_back(row);
    }
    return rows;
}

TEST(LightPageRulesTest, TheShownEffectIsTheActiveOneOrTheFirstListed) {
    struct Case {
        std::vector<LightSetting> rows;
        int active;
        std::optional<int> shown;
    } cases[] = {
        {Rows({1, 2, 3, 4}), 3, 3},
        // Steady and off only: no active row reads as mode 0, which the profile has.
        {Rows({3, 0}), 0, 0},
        // A profile without the active effect shows its first one rather than an empty page.
        {Rows({3, 5}), 0, 3},
        {Rows({2, 3}), 4, 2},
        {Rows({}), 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        EXPECT_EQ(ShownLightMode(c.rows, c.active), c.shown);
    }
}

TEST(LightPageRulesTest, AChosenColourGoesToTheFirstColourAndTheMarkedSwatch) {
    const std::array<std::uint32_t, 7> swatches = {1, 2, 3, 4, 5, 6, 7};
    LightSetting row;
    row.color_value = {10, 20, 30, 40, 50, 60, 70};
    struct Case {
        int configFunc;
        std::optional<int> marked;
        std::array<int, 7> stored;
        std::array<std::uint32_t, 7> swatchesAfter;
    } cases[] = {
        // One colour: only the first colour changes; the swatches are not the effect's.
        {0x11, 0, {0xABCDEF, 20, 30, 40, 50, 60, 70}, swatches},
        // Seven colours with the first swatch marked: it and the first colour take the colour.
        {0x811, 0, {0xABCDEF, 2, 3, 4, 5, 6, 7}, {0xABCDEF, 2, 3, 4, 5, 6, 7}},
        // The fourth swatch marked: it takes the colour; the seven colours are the swatches'.
        {0x811, 3, {1, 2, 3, 0xABCDEF, 5, 6, 7}, {1, 2, 3, 0xABCDEF, 5, 6, 7}},
        // No swatch marked: the seven colours are the swatches' as they are.
        {0x800, std::nullopt, {1, 2, 3, 4, 5, 6, 7}, swatches},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configFunc);
        row.config_func = c.configFunc;
        std::array<std::uint32_t, 7> shown = swatches;
        const LightSetting changed = WithChosenColour(row, 0xABCDEF, shown, c.marked);
        EXPECT_EQ(changed.color_value, c.stored);
        EXPECT_EQ(shown, c.swatchesAfter);
        EXPECT_EQ(changed.config_func, c.configFunc);
    }
}

}  // namespace
}  // namespace vellomir

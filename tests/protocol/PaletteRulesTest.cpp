/*
 * Tests the colour-edit helpers: a packed colour split into three decimal edit texts, the texts
 * composed back into a colour, clamping of a single typed field to 0–255, and spot checks of the
 * preset colour table.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "protocol/PaletteRules.h"

namespace vellomir {
namespace {

TEST(PaletteRulesTest, EditsShowAndComposeTheColour) {
    // The low byte comes first: 0x123456 gives 0x56 = 86, 0x34 = 52 and 0x12 = 18.
    EXPECT_EQ(ColourEditTexts(0x123456), (std::array<std::string, 3>{"86", "52", "18"}));
    EXPECT_EQ(ColourFromEdits("86", "52", "18"), 0x123456u);
    // Each field clamps as ClampColourEdit does below: 300 becomes 255 in the low byte, while -5
    // and the non-number become 0.
    EXPECT_EQ(ColourFromEdits("300", "-5", "abc"), 0x0000FFu);

    struct Case {
        const char* typed;
        int value;
        bool rewrite;
    } cases[] = {
        {"300", 255, true}, {"-5", 0, true}, {"128", 128, false}, {"x", 0, false}, {"255", 255, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClampColourEdit(c.typed).value, c.value) << c.typed;
        // rewrite is true only when the typed text was out of range; the unparsable "x" reads as 0
        // without a rewrite.
        EXPECT_EQ(ClampColourEdit(c.typed).rewrite, c.rewrite) << c.typed;
    }
    // Preset 43 is 0x00FFFF: red and green full.
    EXPECT_EQ(kPresetColours[43 - kFirstPresetButton], 0x00FFFFu);
    EXPECT_EQ(ColourEditTexts(kPresetColours[43 - kFirstPresetButton]),
              (std::array<std::string, 3>{"255", "255", "0"}));
    EXPECT_EQ(kPresetColours[44 - kFirstPresetButton], kPresetColours[46 - kFirstPresetButton]);
}

}  // namespace
}  // namespace vellomir

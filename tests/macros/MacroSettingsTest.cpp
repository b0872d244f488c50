// The macro page's play and delay choices: the radio buttons a stored macro shows, and the settings
// stored from the radio buttons and number fields.

#include <gtest/gtest.h>

#include "macros/MacroSettings.h"

namespace vellomir {
namespace {

MacroInfo Macro(int playType, int playTimes, int delayType, int delayTime) {
    return {.macro_id = 7,
            .name = "Custom 1",
            .play_type = playType,
            .play_times = playTimes,
            .delay_type = delayType,
            .delay_time = delayTime};
}

TEST(MacroSettingsTest, StoredSettingsShowTheirChoicesAndFields) {
    struct Case {
        MacroInfo macro;
        int delayChoice, playChoice;
        const char* delayField;
        const char* playField;
    } cases[] = {
        {Macro(0, 5, 1, 0), 1, 2, "", "5"},
        {Macro(1, 1, 2, 250), 2, 0, "250", ""},
        {Macro(2, 1, 0, 0), 0, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.macro.play_type * 10 + c.macro.delay_type);
        EXPECT_EQ(DelayChoiceOf(c.macro), c.delayChoice);
        EXPECT_EQ(PlayChoiceOf(c.macro), c.playChoice);
        EXPECT_EQ(DelayFieldText(c.macro), c.delayField);
        EXPECT_EQ(PlayCountFieldText(c.macro), c.playField);
    }
}

TEST(MacroSettingsTest, PageChoicesBecomeStoredSettingsWithinRange) {
    struct Case {
        int delayChoice;
        const char* delayText;
        int playChoice;
        const char* playText;
        int deviceType;
        MacroInfo stored;
    } cases[] = {
        // Only the chosen option's field is read; the others store 0 and 1.
        {0, "500", 0, "7", 1, Macro(1, 1, 0, 0)},
        {1, "", 1, "", 1, Macro(2, 1, 1, 0)},
        // An empty field reads as its start text.
        {2, "", 2, "", 1, Macro(0, 1, 2, 10)},
        {2, "20000", 2, "1000", 1, Macro(0, 999, 2, 10000)},
        {2, "0", 2, "0", 1, Macro(0, 1, 2, 1)},
        // Models from type 201 on play at most 255 times.
        {2, "40", 2, "300", 201, Macro(0, 255, 2, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.delayText) + "/" + c.playText);
        EXPECT_EQ(WithPageSettings(Macro(0, 1, 1, 0), c.delayChoice, c.delayText, c.playChoice, c.playText,
                                   c.deviceType),
                  c.stored);
    }
}

}  // namespace
}  // namespace vellomir

/*
 * Tests the pure rules behind the DPI settings page, which turn stored strings and numbers into
 * what the page shows and back. The page uses them for sleep-time items, the three sensor options
 * packed into one flag, lift-off and button-response values, the stage count and active index, and
 * typed or dragged stage values. Text is looked up through a callback that maps a number to a
 * string, so FakeText makes the chosen text numbers visible. Typed and slider values are checked
 * against the sensor ranges from DpiTables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/DpiPageRules.h"
#include "protocol/DpiTables.h"

namespace vellomir {
namespace {

// Gives real units only for the two unit texts, so sleep items read naturally. Every other number
// comes back as "T" plus the number, so a test can see which texts were picked and in what order.
std::string FakeText(int number) {
    switch (number) {
        case kTextSecondsUnit:
            return "s";
        case kTextMinutesUnit:
            return "min";
        default:
            return "T" + std::to_string(number);
    }
}

// The stored sleepLight value counts 10-second steps: 1 is 10 s, 6 is 60 s and shows as 1 min, and
// 180 is 1800 s and shows as 30 min.
TEST(DpiPageRulesTest, SleepTimeItems) {
    std::vector<std::string> texts;
    std::vector<int> data;
    for (const SleepTimeItem& item : SleepTimeItems()) {
        texts.push_back(SleepTimeItemText(item, FakeText));
        data.push_back(item.sleepLight);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"10 s", "30 s", "1 min", "2 min", "5 min", "10 min", "20 min",
                                               "30 min"}));
    EXPECT_EQ(data, (std::vector<int>{1, 3, 6, 12, 30, 60, 120, 180}));
    EXPECT_EQ(SleepTimeItemIndex(1), 0);
    EXPECT_EQ(SleepTimeItemIndex(180), 7);
    // A stored value that matches no item, including 0, gives -1 rather than the nearest item.
    EXPECT_EQ(SleepTimeItemIndex(2), -1);
    EXPECT_EQ(SleepTimeItemIndex(0), -1);
}

// Only bits 4, 8 and 16 are read. The written flag is the sum of the bits that are set, so 53
// (32+16+4+1) becomes 20 and -1 (all bits) becomes 28. Any other bits are dropped when the flag is
// written back.
TEST(DpiPageRulesTest, SensorOptionsAreThreeBitsOfTheStoredFlag) {
    struct Case {
        int stored;
        SensorOptions options;
        int written;
    } cases[] = {
        {53, {true, false, true}, 20},  // the default 53 keeps only bits 4 and 16
        {0, {}, 0},
        {4, {true, false, false}, 4},
        {8, {false, true, false}, 8},
        {16, {false, false, true}, 16},
        {28, {true, true, true}, 28},
        {-1, {true, true, true}, 28},
        {3, {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SensorOptionsFromFlag(c.stored), c.options) << c.stored;
        EXPECT_EQ(SensorFlagFromOptions(SensorOptionsFromFlag(c.stored)), c.written) << c.stored;
    }
}

TEST(DpiPageRulesTest, LiftOffAndButtonResponse) {
    // Only the exact string "2" selects the second lift-off height, so "02" and "2 " do not.
    EXPECT_TRUE(LiftOffIsSecond("2"));
    for (const char* stored : {"1", "", "2 ", "02", "3"})
        EXPECT_FALSE(LiftOffIsSecond(stored)) << stored;
    EXPECT_STREQ(LiftOffValue(true), "2");
    EXPECT_STREQ(LiftOffValue(false), "1");

    // Button response is kept between 4 and 20. rewrite says the field must show the corrected
    // value: 3 becomes 4 and 21 becomes 20, and text that is not a number falls back to 4.
    struct Case {
        const char* typed;
        int value;
        bool rewrite;
    } cases[] = {{"8", 8, false},  {"3", 4, true},    {"21", 20, true}, {"", 4, true},
                 {"abc", 4, true}, {"20", 20, false}, {"4", 4, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClampButtonResponse(c.typed).value, c.value) << c.typed;
        EXPECT_EQ(ClampButtonResponse(c.typed).rewrite, c.rewrite) << c.typed;
    }
}

// The count is held between 1 and maxCount. An index at or past the new count moves to the last
// stage, so count 3 with index 4 gives index 2 and rewrite true. A negative index becomes 0, also
// with rewrite.
TEST(DpiPageRulesTest, StageCountAndIndex) {
    struct Case {
        int count, index, maxCount;
        StageCountChange change;
    } cases[] = {
        {3, 4, 6, {3, 2, true}},  // lowering the count from 5 to 3 with stage 4 active
        {5, 2, 6, {5, 2, false}}, {6, 5, 6, {6, 5, false}},
        {7, 1, 6, {6, 1, false}},  // more stages than the description offers
        {0, 0, 6, {1, 0, false}}, {4, 3, 4, {4, 3, false}},
        {2, -1, 6, {2, 0, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeStageCount(c.count, c.index, c.maxCount), c.change) << c.count << "/" << c.index;

    // A description offering 0 stages, or more than 6, allows the full 6.
    EXPECT_EQ(MaxStageCount(4), 4);
    EXPECT_EQ(MaxStageCount(6), 6);
    EXPECT_EQ(MaxStageCount(8), 6);
    EXPECT_EQ(MaxStageCount(0), 6);

    EXPECT_EQ(ShownStageIndex(1, 6), 1);
    // An index equal to the count, or a negative one, is shown as the first stage.
    EXPECT_EQ(ShownStageIndex(6, 6), 0);
    EXPECT_EQ(ShownStageIndex(-1, 6), 0);
}

// TypedStageDpi snaps the value and then keeps it inside the range. Text that is not a number,
// empty text or a negative value gives the sensor's lowest DPI (100 for 0x04 and 0x19). An unknown
// sensor such as 0x30 falls back to 50.
TEST(DpiPageRulesTest, TypedStageValuesAreSnappedForTheSensor) {
    const auto normal = DpiTableVariant::kNormal;
    struct Case {
        int sensor;
        const char* typed;
        int stored;
    } cases[] = {
        {0x04, "1234", 1200},
        {0x11, "1234", 1200},
        {0x26, "99999", 10000},
        {0x30, "30", 50},
        {0x25, "7300", 7000},
        {0x04, "abc", 100},
        {0x04, "", 100},
        {0x19, "-500", 100},
        // SnapDpi lets 50 through for these sensors, below their lowest DPI of 100.
        {0x11, "30", 100},
        {0x95, "60", 100},
        {0x95, "26050", 26000},
        {0x35, "16001", 16000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypedStageDpi(c.sensor, SensorDpiRangeFor(c.sensor, normal), c.typed), c.stored)
            << c.sensor << " " << c.typed;
    }
}

// The slider value is turned into DPI and then limited to the range. That is why position 1 of
// 0x11 gives 100 and the last position of 0x26 gives 10000.
TEST(DpiPageRulesTest, SliderPositionsGiveStageValuesWithinTheRange) {
    const auto normal = DpiTableVariant::kNormal;
    struct Case {
        int sensor;
        int position;
        int stored;
    } cases[] = {
        // The slider of sensor 0x95 adds its offset before the conversion: position 0 is 100 DPI.
        {0x95, 0, 100},   {0x95, 30, 1600},  {0x95, 520, 26000}, {0x35, 0, 100},
        {0x35, 16, 1600}, {0x11, 1, 100},    {0x11, 220, 12000}, {0x04, 0, 100},
        {0x26, 0, 200},   {0x26, 59, 10000}, {0x19, 173, 29000}, {0x77, 0, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SliderStageDpi(c.sensor, SensorDpiRangeFor(c.sensor, normal), c.position), c.stored)
            << c.sensor << " " << c.position;
    }
}

// dpi_count does not matter here: only the stages that are filled in are counted. Stage 4 counts
// even though stages 2 and 3 are missing, so the result is 3.
TEST(DpiPageRulesTest, TheDescriptionCountsTheStagesItDefines) {
    DpiDefaults dpi;
    dpi.dpi_count = "4";
    EXPECT_EQ(DescriptionStageCount(dpi), 0);
    dpi.stages[0] = DpiStageDefault{"400", "#FF0000"};
    dpi.stages[1] = DpiStageDefault{"800", "#00FF00"};
    dpi.stages[4] = DpiStageDefault{"6400", "#0000FF"};
    EXPECT_EQ(DescriptionStageCount(dpi), 3);
    EXPECT_EQ(MaxStageCount(DescriptionStageCount(dpi)), 3);
}

// The first argument is the number of items in the list and the second is the stored rate code.
// Code 8 is the first item of a four-item list and code 1 the fourth. Code 0x40 exists only in a
// seven-item list, where it is the seventh item.
TEST(DpiPageRulesTest, ReportRateItemOfTheStoredCode) {
    EXPECT_EQ(ReportRateItemIndex(4, 8), 0);
    EXPECT_EQ(ReportRateItemIndex(4, 1), 3);
    EXPECT_EQ(ReportRateItemIndex(4, 0x10), -1);  // a four-item list has no 2000 Hz
    EXPECT_EQ(ReportRateItemIndex(6, 0x40), -1);
    EXPECT_EQ(ReportRateItemIndex(7, 0x40), 6);
    EXPECT_EQ(ReportRateItemIndex(7, 3), -1);
}

TEST(DpiPageRulesTest, HelpText) {
    // The help text joins the texts in a fixed order with line breaks. The empty lines between
    // groups are part of the expected string.
    EXPECT_EQ(DpiHelpText(FakeText), "T503\nT512\nT511\nT508\n\nT507\nT509\n\nT506\nT505");
}

}  // namespace
}  // namespace vellomir

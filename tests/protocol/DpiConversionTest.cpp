/*
 * Tests the per-sensor DPI conversions of the protocol layer. DpiToCode and CodeToDpi turn DPI
 * into the code the mouse stores and back, with a step size that changes at a knee.
 * SensorDpiRangeFor gives each sensor's limits and slider size for both table variants.
 * SliderToDpi and DpiToSlider map slider positions to DPI, and SnapDpi and ClampDpi bring typed
 * values into range. Sensors missing from the tables fall back to one range: 50 to 26000 with a
 * slider of 520.
 */
#include <gtest/gtest.h>

#include "protocol/DpiCodes.h"
#include "protocol/DpiTables.h"
#include "protocol/SettingsCommands.h"

namespace vellomir {
namespace {

// One row serves both directions: the encode test reads it as DPI to code, and the decode test
// reads it as code to DPI.
struct CodeCase {
    int sensor;
    int dpi;
    int code;
};

// Each sensor changes its step at a knee. For 0x11 a code is worth 50 DPI up to 10000 (100 gives
// 2, 10000 gives 200) and 100 DPI above it (12000 gives 220). For 0x05 the knee is 6400: 6400
// gives 128, and the 56 hundreds up to 12000 give 184. Unknown sensors such as 0x77 count in 50s
// from 50, so 26000 gives 519.
TEST(DpiCodesTest, EncodesEverySensorFamilyAroundItsKnee) {
    const CodeCase cases[] = {
        {0x11, 100, 2},     {0x11, 10000, 200}, {0x11, 10100, 201}, {0x11, 12000, 220}, {0x05, 50, 1},
        {0x05, 6400, 128},  {0x05, 6500, 129},  {0x05, 12000, 184}, {0x25, 5000, 50},   {0x25, 5500, 51},
        {0x25, 7500, 55},   {0x25, 10000, 60},  {0x26, 200, 1},     {0x26, 5000, 49},   {0x26, 5500, 51},
        {0x19, 16000, 159}, {0x19, 17000, 161}, {0x19, 100, 0},     {0x04, 8000, 80},   {0x10, 4800, 48},
        {0x12, 150, 1},     {0x35, 16000, 160}, {0x95, 100, 1},     {0x95, 26000, 519}, {0x77, 50, 0},
        {0x77, 26000, 519},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DpiToCode(c.sensor, c.dpi), c.code) << "sensor " << c.sensor << " dpi " << c.dpi;
    }
}

// Decoding walks the same knees backwards, for example 0x11 code 199 gives 9950. Code 0 gives 0
// for 0x25 but 50 for the unknown sensor 0x42, so the lowest code does not mean the same thing for
// every sensor.
TEST(DpiCodesTest, DecodesEverySensorFamilyAroundItsKnee) {
    const CodeCase cases[] = {
        {0x11, 9950, 199}, {0x11, 10000, 200}, {0x11, 12000, 220}, {0x05, 6400, 128},
        {0x05, 6500, 129}, {0x25, 4900, 49},   {0x25, 5000, 50},   {0x25, 7500, 55},
        {0x26, 4900, 49},  {0x26, 5500, 50},   {0x19, 15900, 159}, {0x19, 16000, 160},
        {0x35, 1600, 16},  {0x95, 100, 1},     {0x42, 50, 0},      {0x25, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeToDpi(c.sensor, c.code), c.dpi) << "sensor " << c.sensor << " code " << c.code;
    }
}

// The firmware tables of these two sensors do not invert each other; the asymmetry is kept as it is.
TEST(DpiCodesTest, SensorsWithAsymmetricTablesReadBackOtherValues) {
    // For 0x26, 200 encodes as code 1 but reads back as 100, and 5500 (code 51 in the encode
    // table) reads back as 6000. For 0x19, 16000 goes to code 159 and comes back as 15900. The
    // last two rows show that 0x25 and 0x11 do survive the trip.
    EXPECT_EQ(CodeToDpi(0x26, DpiToCode(0x26, 200)), 100);
    EXPECT_EQ(CodeToDpi(0x26, DpiToCode(0x26, 5500)), 6000);
    EXPECT_EQ(CodeToDpi(0x19, DpiToCode(0x19, 16000)), 15900);
    EXPECT_EQ(CodeToDpi(0x25, DpiToCode(0x25, 7500)), 7500);
    EXPECT_EQ(CodeToDpi(0x11, DpiToCode(0x11, 12000)), 12000);
}

// The fourth member is the slider offset (2 for 0x95, as the slider test uses). The first two
// match the limits that ClampDpi uses, which is 100 to 12000 for 0x11 normal. The link-up variant
// can widen a sensor: 0x11 goes from 12000 to 24000, and 0x19 from a 173 to a 520 slider.
TEST(DpiTablesTest, RangesOfBothVariants) {
    struct Case {
        int sensor;
        DpiTableVariant variant;
        SensorDpiRange range;
    };
    const auto normal = DpiTableVariant::kNormal;
    const auto linkUp = DpiTableVariant::kLinkUp;
    const Case cases[] = {
        {0x04, normal, {100, 8000, 80, 0}},   {0x05, normal, {50, 12000, 183, 0}},
        {0x05, linkUp, {50, 12000, 184, 0}},  {0x10, normal, {100, 4800, 48, 0}},
        {0x11, normal, {100, 12000, 220, 0}}, {0x11, linkUp, {50, 24000, 232, 0}},
        {0x12, linkUp, {100, 4800, 48, 0}},   {0x19, normal, {100, 30000, 173, 0}},
        {0x19, linkUp, {50, 26000, 520, 0}},  {0x25, normal, {100, 10000, 60, 0}},
        {0x26, linkUp, {200, 10000, 59, 0}},  {0x35, normal, {100, 16000, 160, 0}},
        {0x95, normal, {100, 26000, 520, 2}}, {0x95, linkUp, {100, 26000, 520, 2}},
        {0x00, normal, {50, 26000, 520, 0}},  {0xAB, linkUp, {50, 26000, 520, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SensorDpiRangeFor(c.sensor, c.variant), c.range)
            << "sensor " << c.sensor << (c.variant == linkUp ? " link-up" : " normal");
    }
}

TEST(DpiTablesTest, SliderPositionsAndBack) {
    struct Case {
        int sensor;
        int dpi;
        int slider;
    };
    // Round trips: the slider shows a stored value and dragging it back gives the same value.
    const Case roundTrips[] = {
        {0x11, 9950, 199},  {0x11, 10000, 200}, {0x11, 12000, 220}, {0x05, 6400, 128},
        {0x05, 12000, 184}, {0x25, 7500, 55},   {0x25, 10000, 60},  {0x26, 200, 1},
        {0x26, 4900, 48},   {0x19, 3200, 32},   {0x19, 16000, 160}, {0x19, 30000, 174},
        {0x04, 8000, 80},   {0x10, 4800, 48},   {0x35, 16000, 160}, {0x44, 26000, 520},
    };
    for (const auto& c : roundTrips) {
        EXPECT_EQ(DpiToSlider(c.sensor, c.dpi), c.slider) << "sensor " << c.sensor << " dpi " << c.dpi;
        EXPECT_EQ(SliderToDpi(c.sensor, c.slider), c.dpi) << "sensor " << c.sensor << " slider " << c.slider;
    }
    // Upper limits of the slider conversion.
    EXPECT_EQ(SliderToDpi(0x11, 300), 12000);
    EXPECT_EQ(SliderToDpi(0x04, 200), 8000);
    EXPECT_EQ(SliderToDpi(0x19, 250), 30000);
    EXPECT_EQ(SliderToDpi(0x99, 999), 26000);
    // Sensor 0x95: the slider keeps an offset of 2 that is added before the conversion.
    const SensorDpiRange range95 = SensorDpiRangeFor(0x95, DpiTableVariant::kNormal);
    // SliderToDpi expects the offset already added, but DpiToSlider returns a position without it.
    // So 100 DPI shows as 0, and 26000 shows as 518 even though the slider range is 520.
    EXPECT_EQ(SliderToDpi(0x95, 0 + range95.sliderOffset), 100);
    EXPECT_EQ(DpiToSlider(0x95, 100), 0);
    EXPECT_EQ(DpiToSlider(0x95, 26000), 518);
}

// Wherever the thumb stands, moving it to the position of the value it gives and reading it again
// gives that value: selecting a stage and letting go of the thumb never changes the stage. Every
// sensor of both tables, every position of its slider.
TEST(DpiTablesTest, EverySliderPositionShowsItsOwnValueAgain) {
    // Covers every position of every listed sensor in both variants, including 0x00 for the
    // fallback range. ASSERT_EQ stops at the first mismatch so a broken table does not flood the
    // output.
    for (const DpiTableVariant variant : {DpiTableVariant::kNormal, DpiTableVariant::kLinkUp}) {
        for (const int sensor : {0x04, 0x05, 0x10, 0x11, 0x12, 0x19, 0x25, 0x26, 0x35, 0x95, 0x00}) {
            const SensorDpiRange range = SensorDpiRangeFor(sensor, variant);
            for (int position = 0; position <= range.sliderRange; ++position) {
                // The offset is added both here and before the read-back, which mirrors how the
                // page turns a thumb position into DPI.
                const int dpi = SliderToDpi(sensor, position + range.sliderOffset);
                const int shown = DpiToSlider(sensor, dpi);
                ASSERT_EQ(SliderToDpi(sensor, shown + range.sliderOffset), dpi)
                    << "sensor " << sensor << " position " << position << " dpi " << dpi;
            }
        }
    }
}

// Values below the knee snap down to the sensor's fine step: 0x11 turns 1234 into 1200 and 1260
// into 1250. Above the knee the step is coarser (0x25 turns 7300 into 7000). Values outside the
// limits go to the nearest limit: 0x26 turns 150 into 200 and 99999 into 10000.
TEST(DpiTablesTest, SnapsTypedValuesToTheSensorSteps) {
    struct Case {
        int sensor;
        int typed;
        int stored;
    };
    const Case cases[] = {
        {0x04, 1234, 1200},   {0x11, 1234, 1200},   {0x11, 1260, 1250},   {0x26, 99999, 10000},
        {0x26, 150, 200},     {0x77, 30, 50},       {0x19, 29999, 26000}, {0x25, 7300, 7000},
        {0x25, 50, 100},      {0x25, 4999, 4900},   {0x25, 12000, 10000}, {0x10, 9000, 4800},
        {0x35, 16050, 16000}, {0x05, 12345, 12000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SnapDpi(c.sensor, c.typed), c.stored) << "sensor " << c.sensor << " typed " << c.typed;
    }
}

// Only the range is used here, no sensor steps, so 800 passes unchanged while 40 and 15000 go to
// the limits 100 and 12000.
TEST(DpiTablesTest, ClampDpiKeepsValuesInsideTheRange) {
    const SensorDpiRange range = SensorDpiRangeFor(0x11, DpiTableVariant::kNormal);
    EXPECT_EQ(ClampDpi(range, 40), 100);
    EXPECT_EQ(ClampDpi(range, 15000), 12000);
    EXPECT_EQ(ClampDpi(range, 800), 800);
}

}  // namespace
}  // namespace vellomir

/*
 * Implements the DPI and performance page's rules as stateless lookups and conversions between
 * stored values and what the page shows. A typed or slid stage value passes through DpiTables'
 * snapping or slider conversion and then through ClampDpi, so the sensor's range always has the
 * last word. List positions come from the constant tables here and in ReportRates, so an index is
 * only meaningful for the same table it was taken from.
 */
#include "protocol/DpiPageRules.h"

#include <algorithm>

#include "common/Text.h"
#include "protocol/DpiTables.h"
#include "protocol/ReportRates.h"
#include "protocol/SettingsCommands.h"

namespace vellomir {

namespace {

// Ascending order, and sleepLight counts 10-second units: 2 minutes is 120 s, so 12, and 30
// minutes is 180. An item's index in the page's list is its position here.
constexpr SleepTimeItem kSleepTimeItems[] = {
    {10, kTextSecondsUnit, 1},   {30, kTextSecondsUnit, 3},   {1, kTextMinutesUnit, 6},
    {2, kTextMinutesUnit, 12},   {5, kTextMinutesUnit, 30},   {10, kTextMinutesUnit, 60},
    {20, kTextMinutesUnit, 120}, {30, kTextMinutesUnit, 180},
};

// Only these three bits of sensor_flag survive a round trip: SensorOptionsFromFlag ignores the
// others and SensorFlagFromOptions writes only these.
constexpr int kSensorOptionA = 4;
constexpr int kSensorOptionB = 8;
constexpr int kSensorOptionC = 16;

}  // namespace

std::span<const SleepTimeItem> SleepTimeItems() {
    return kSleepTimeItems;
}

std::string SleepTimeItemText(const SleepTimeItem& item, const TextLookup& text) {
    return StrFormat("%d %s", item.number, text(item.unit).c_str());
}

// Linear search for the first equal value: sleepLight 30 gives index 4, while 7 matches no item
// and gives -1.
int SleepTimeItemIndex(int sleepLight) {
    const auto found =
        std::find_if(std::begin(kSleepTimeItems), std::end(kSleepTimeItems),
                     [sleepLight](const SleepTimeItem& item) { return item.sleepLight == sleepLight; });
    return found == std::end(kSleepTimeItems) ? -1 : static_cast<int>(found - std::begin(kSleepTimeItems));
}

SensorOptions SensorOptionsFromFlag(int sensorFlag) {
    return {(sensorFlag & kSensorOptionA) != 0, (sensorFlag & kSensorOptionB) != 0,
            (sensorFlag & kSensorOptionC) != 0};
}

int SensorFlagFromOptions(SensorOptions options) {
    return (options.a ? kSensorOptionA : 0) | (options.b ? kSensorOptionB : 0) |
           (options.c ? kSensorOptionC : 0);
}

// Only the exact text "2" counts, so "2.0", an empty value or any other text selects the first
// choice.
bool LiftOffIsSecond(std::string_view stored) {
    return stored == "2";
}

const char* LiftOffValue(bool second) {
    return second ? "2" : "1";
}

TypedNumber ClampButtonResponse(std::string_view typed) {
    return ClampTypedNumber(typed, kButtonResponseMin, kButtonResponseMax);
}

// A count above kDpiStagesSent is cut to it, and a missing or non-positive count offers all
// kDpiStagesSent stages.
int MaxStageCount(int descriptionStageCount) {
    if (descriptionStageCount <= 0) return kDpiStagesSent;
    return std::min(descriptionStageCount, kDpiStagesSent);
}

int DescriptionStageCount(const DpiDefaults& dpi) {
    return static_cast<int>(std::count_if(dpi.stages.begin(), dpi.stages.end(),
                                          [](const auto& stage) { return stage.has_value(); }));
}

int ShownStageIndex(int dpiIndex, int stageCount) {
    return dpiIndex >= 0 && dpiIndex < stageCount ? dpiIndex : 0;
}

// Traced: count 9, index 7, max 6 gives count 6, index 5, changed. Count 0 gives 1. Index -1 gives
// 0, changed. The max(maxCount, 1) keeps std::clamp's low bound at or below its high bound when
// maxCount is 0.
StageCountChange ChangeStageCount(int count, int dpiIndex, int maxCount) {
    StageCountChange change;
    change.count = std::clamp(count, 1, std::max(maxCount, 1));
    change.index = dpiIndex;
    if (dpiIndex >= change.count || dpiIndex < 0) {
        change.index = dpiIndex < 0 ? 0 : change.count - 1;
        change.indexChanged = true;
    }
    return change;
}

int TypedStageDpi(int sensor, const SensorDpiRange& range, std::string_view typed) {
    return ClampDpi(range, SnapDpi(sensor, ReadDecimal(typed)));
}

// For sensor 0x95, whose range has offset 2, position 0 becomes 2, SliderToDpi's default gives
// 2*50 = 100, and ClampDpi keeps 100.
int SliderStageDpi(int sensor, const SensorDpiRange& range, int position) {
    return ClampDpi(range, SliderToDpi(sensor, position + range.sliderOffset));
}

// The item list depends on the capability, so the same code may sit at different indexes, or at
// none (-1), for different mice.
int ReportRateItemIndex(int capability, int reportRateCode) {
    const std::span<const ReportRateItem> items = ReportRateItems(capability);
    const auto found = std::find_if(items.begin(), items.end(), [reportRateCode](const ReportRateItem& item) {
        return item.code == reportRateCode;
    });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

std::string DpiHelpText(const TextLookup& text) {
    const TextId parts[] = {kTextHelpSensorOptions,       kTextHelpMotionSync,    kTextHelpRippleControl,
                            kTextHelpAngleSnapping,       kTextHelpLiftOffTitle,  kTextHelpLiftOff,
                            kTextHelpButtonResponseTitle, kTextHelpButtonResponse};
    // Four lines on the sensor options, then the lift-off and the button response explanations, each
    // after a blank line.
    const char* separators[] = {"\n", "\n", "\n", "\n\n", "\n", "\n\n", "\n", ""};
    // Each part is followed by its own separator, so the blank lines fall after the fourth and
    // sixth parts and nothing trails the last.
    std::string help;
    for (std::size_t i = 0; i < std::size(parts); ++i)
        help += text(parts[i]) + separators[i];
    return help;
}

}  // namespace vellomir

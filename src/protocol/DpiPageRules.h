#pragma once
// The rules of the DPI and performance page that do not need a window: the sleep-time items, the
// sensor-option bits, the lift-off choice, the button response time, the stage count and index, a
// typed stage value, the report-rate item of a stored code and the page's help text. The DPI
// conversions themselves are DpiTables.h's and the report-rate list is ReportRates.h's.

#include <span>
#include <string>
#include <string_view>

#include "catalogue/DeviceDescription.h"
#include "common/TypedNumber.h"
#include "protocol/DpiTables.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

// --- Sleep time (`sleep_light`, in units of 10 seconds) --------------------------------------------

struct SleepTimeItem {
    int number;      // shown before the unit
    TextId unit;     // kTextSecondsUnit or kTextMinutesUnit
    int sleepLight;  // the item's data, stored as `sleep_light`
};
std::span<const SleepTimeItem> SleepTimeItems();
// "<number> <unit>", e.g. "30 s" or "2 min" with the current language's unit words.
std::string SleepTimeItemText(const SleepTimeItem& item, const TextLookup& text);
// The index of the item with this data; -1 when no item has it.
int SleepTimeItemIndex(int sleepLight);

// --- Sensor options (`sensor_flag`) -----------------------------------------------------------------

struct SensorOptions {
    bool a = false;  // bit 4, kTextMotionSync
    bool b = false;  // bit 8, kTextRippleControl
    bool c = false;  // bit 16, kTextAngleSnapping
    bool operator==(const SensorOptions&) const = default;
};
inline constexpr TextId kSensorOptionTexts[] = {kTextMotionSync, kTextRippleControl, kTextAngleSnapping};
SensorOptions SensorOptionsFromFlag(int sensorFlag);
// The stored value holds only the three option bits.
int SensorFlagFromOptions(SensorOptions options);

// --- Lift-off distance (`liftoff_height`) -----------------------------------------------------------

inline constexpr const char* kLiftOffLabels[] = {"1.0mm", "2.0mm"};
// True when the second choice (2 mm) is the stored one: the text "2"; anything else is the first.
bool LiftOffIsSecond(std::string_view stored);
const char* LiftOffValue(bool second);

// --- Button response time (`button_respondtime`) ----------------------------------------------------

inline constexpr int kButtonResponseMin = 4;
inline constexpr int kButtonResponseMax = 20;
// The number in the edit, clamped to 4..20. Both the edit's end and its apply store this number, so
// a value typed out of range or as text never reaches the store or the mouse.
TypedNumber ClampButtonResponse(std::string_view typed);

// --- DPI stages -------------------------------------------------------------------------------------

// The stage list holds seven stages; the mouse takes six.
inline constexpr int kDpiPageStages = 7;
// The stage counts the selector offers: 1 to the description's count, at most the six stages the
// mouse takes (all six when the description gives none).
int MaxStageCount(int descriptionStageCount);
// The description's count: the stages its dpi_info defines (dpi_1 to dpi_6 present). The default
// stage count (dpi_count) is a default, not a limit: the mouse's own DPI button may use every stage.
int DescriptionStageCount(const DpiDefaults& dpi);
// The stage shown as selected: the stored index when it is below the count, else stage 0.
int ShownStageIndex(int dpiIndex, int stageCount);

// A new stage count (clamped to 1..maxCount) and the stored index lowered to fit it (a negative
// index becomes 0).
struct StageCountChange {
    int count = 1;
    int index = 0;
    bool indexChanged = false;  // `dpi_index` has to be stored again
    bool operator==(const StageCountChange&) const = default;
};
StageCountChange ChangeStageCount(int count, int dpiIndex, int maxCount);

// A value typed into a stage, snapped for the sensor (SnapDpi) and kept within the sensor's DPI range
// (SnapDpi's own bounds are wider for some sensors); text that is not a number reads as 0 and so
// becomes the lowest value.
int TypedStageDpi(int sensor, const SensorDpiRange& range, std::string_view typed);
// The stage value of a slider position: SliderToDpi of the position plus the slider's offset, kept
// within the sensor's DPI range (the lowest positions of some sliders stand for less than the lowest
// DPI).
int SliderStageDpi(int sensor, const SensorDpiRange& range, int position);

// --- Report rate ------------------------------------------------------------------------------------

// The index of the list item whose code is stored; -1 when the list offers no such rate.
int ReportRateItemIndex(int capability, int reportRateCode);

// --- Help -------------------------------------------------------------------------------------------

// The page's help text: the sensor, button response and lift-off explanations in one block.
std::string DpiHelpText(const TextLookup& text);

}  // namespace vellomir

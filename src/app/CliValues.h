#pragma once
// The values vellomir-cli takes and shows, as pure functions: numbers, switches, colours, report
// rates, sleep times, lift-off distances, lighting effects and sensor options. Every parser returns
// nothing for a text it does not understand; range checks against the mouse are the verbs' business.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "protocol/DpiPageRules.h"
#include "texts/TextIds.h"

namespace vellomir {

// A whole decimal number (an optional '-' and digits only) that fits an int.
std::optional<int> ParseWholeNumber(std::string_view text);

// on/off, yes/no, true/false, 1/0 (any letter case).
std::optional<bool> ParseSwitch(std::string_view text);

// A colour as "#RRGGBB", "RRGGBB", "0xRRGGBB" or one of the names of ColourNames(); the result is
// the stored form 0x00BBGGRR (red in the low byte).
std::optional<int> ParseColour(std::string_view text);
// The stored form as "#rrggbb".
std::string FormatColour(int stored);
// "red, green, ...": the names ParseColour knows.
std::string ColourNames();

// Report rates: the code stored and sent (one bit per rate) and its rate in Hz.
struct ReportRate {
    int code;
    int hertz;
};
// "500", "500hz", "500 Hz" -> 500.
std::optional<int> ParseHertz(std::string_view text);
// The rate of a code; nothing for a code no rate has.
std::optional<int> HertzOfCode(int code);

// "30s", "30", "1min", "10m" -> seconds; nothing when it is not a time.
std::optional<int> ParseSeconds(std::string_view text);
// "10 s", "1 min" ...
std::string FormatSeconds(int seconds);

// Lift-off distance: "1", "1mm", "1.0mm" -> 1; "2" ... -> 2.
std::optional<int> ParseLiftOff(std::string_view text);

// Lighting effects by mode, with the names the command line uses and the texts the program shows.
struct LightEffect {
    int mode;
    std::string_view name;
    TextId text;
};
std::span<const LightEffect> LightEffects();
const LightEffect* FindLightEffect(int mode);
const LightEffect* FindLightEffect(std::string_view name);

// The three sensor options' command-line names, in the page's order (a, b, c of SensorOptions).
std::span<const std::string_view> SensorOptionNames();
// The index (0 to 2) of an option's name; -1 when there is none.
int FindSensorOption(std::string_view name);
// Option `index` of the page's three.
bool& SensorOption(SensorOptions& options, int index);
bool SensorOption(const SensorOptions& options, int index);

// Lower case with blanks and underscores turned into '-': "Left click" -> "left-click". Names typed
// by the user are compared in this form.
std::string CommandLineName(std::string_view text);

}  // namespace vellomir

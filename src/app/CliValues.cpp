/*
 * Pure parse and format helpers for the command line's values, built on small constant tables kept
 * in this file. Each parser trims and lower-cases the text first, strips an optional unit suffix,
 * then demands that the rest be consumed whole, so "500 Hz" and "500" give the same result and
 * "500x" gives nothing. Colours move between the user's 0xRRGGBB and the stored form, which has
 * red in the low byte, only through StoredFromRgb and FormatColour. Name lookups run every typed
 * name through CommandLineName and then walk the tables in order, taking the first match.
 */
#include "app/CliValues.h"

#include <array>
#include <charconv>

#include "common/Text.h"

namespace vellomir {

namespace {

struct NamedColour {
    std::string_view name;
    int rgb;  // 0xRRGGBB
};

constexpr std::array<NamedColour, 9> kColourNames = {{{"red", 0xFF0000},
                                                      {"green", 0x00FF00},
                                                      {"blue", 0x0000FF},
                                                      {"yellow", 0xFFFF00},
                                                      {"cyan", 0x00FFFF},
                                                      {"magenta", 0xFF00FF},
                                                      {"white", 0xFFFFFF},
                                                      {"orange", 0xFFA320},
                                                      {"black", 0x000000}}};

constexpr std::array<ReportRate, 7> kReportRates = {
    {{8, 125}, {4, 250}, {2, 500}, {1, 1000}, {0x10, 2000}, {0x20, 4000}, {0x40, 8000}}};

constexpr std::array<LightEffect, 6> kLightEffects = {{{1, "flowing", kTextEffectFlowing},
                                                       {2, "breathing", kTextEffectBreathing},
                                                       {3, "steady", kTextEffectSteady},
                                                       {4, "neon", kTextEffectNeon},
                                                       {5, "rainbow-wave", kTextEffectRainbowWave},
                                                       {0, "off", kTextEffectOff}}};

// The position in this array is the option's index: 0, 1 and 2 stand for a, b and c of
// SensorOptions, so reordering it changes which option each name switches.
constexpr std::array<std::string_view, 3> kSensorOptionNames = {"motion-sync", "ripple-control",
                                                                "angle-snapping"};

// Removes `suffix` (compared in lower case) and the blanks before it; false when it is not there.
bool StripSuffix(std::string& text, std::string_view suffix) {
    // The comparison is exact, so the lower-case match depends on callers lower-casing `text`
    // first, as every caller here does.
    if (text.size() < suffix.size() ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    text.resize(text.size() - suffix.size());
    // Drops the blank between number and unit: "500 hz" becomes "500", not "500 ".
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return true;
}

// Exactly six hex digits are required; from_chars must also use up all of them, so "ff00zz" is
// refused, while upper or lower case are both accepted.
std::optional<int> ParseHex24(std::string_view digits) {
    if (digits.size() != 6) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Swaps the red and blue bytes: red 0xFF0000 becomes 0x0000FF, and green 0x00FF00 stays as it is.
int StoredFromRgb(int rgb) {
    const int red = (rgb >> 16) & 0xFF;
    const int green = (rgb >> 8) & 0xFF;
    const int blue = rgb & 0xFF;
    return red | (green << 8) | (blue << 16);
}

}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    // Base 10 with no leading blanks or '+'; a value too big for an int returns an error code from
    // from_chars, so it yields nothing instead of wrapping around.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseSwitch(std::string_view text) {
    const std::string lower = ToLowerAscii(text);
    for (std::string_view on : {"on", "yes", "true", "1"}) {
        if (lower == on) return true;
    }
    for (std::string_view off : {"off", "no", "false", "0"}) {
        if (lower == off) return false;
    }
    return std::nullopt;
}

std::optional<int> ParseColour(std::string_view text) {
    // Named colours are tried before hex digits; a name that fails falls through, finds no valid
    // six hex digits and yields nothing.
    const std::string lower = ToLowerAscii(TrimAscii(text));
    for (const NamedColour& named : kColourNames) {
        if (lower == named.name) return StoredFromRgb(named.rgb);
    }
    // Because the text is already lower case, "0X" is taken as "0x" as well.
    std::string_view digits = lower;
    if (digits.starts_with('#')) {
        digits.remove_prefix(1);
    } else if (digits.starts_with("0x")) {
        digits.remove_prefix(2);
    }
    const auto rgb = ParseHex24(digits);
    if (!rgb) return std::nullopt;
    return StoredFromRgb(*rgb);
}

std::string FormatColour(int stored) {
    // Reverses StoredFromRgb: stored 0x0000FF prints as "#ff0000".
    return StrFormat("#%02x%02x%02x", stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

std::string ColourNames() {
    std::string names;
    for (const NamedColour& named : kColourNames) {
        if (!names.empty()) names += ", ";
        names += named.name;
    }
    return names;
}

std::optional<int> ParseHertz(std::string_view text) {
    std::string lower = ToLowerAscii(TrimAscii(text));
    // The suffix is optional, so its result is ignored; the number is not checked against the rate
    // table here.
    StripSuffix(lower, "hz");
    return ParseWholeNumber(lower);
}

std::optional<int> HertzOfCode(int code) {
    for (const ReportRate& rate : kReportRates) {
        if (rate.code == code) return rate.hertz;
    }
    return std::nullopt;
}

std::optional<int> ParseSeconds(std::string_view text) {
    std::string lower = ToLowerAscii(TrimAscii(text));
    int unit = 1;
    // "min" is tried first; "10m" has no "min" but ends in "m", so it gives 10 * 60 = 600, and
    // "30s" or "30" keep unit 1 and give 30.
    if (StripSuffix(lower, "min") || StripSuffix(lower, "m")) {
        unit = 60;
    } else {
        StripSuffix(lower, "s");
    }
    const auto number = ParseWholeNumber(lower);
    // The limit applies to the number before it is multiplied: "1440min" passes (1440 ≤ 86400) and
    // gives 86400 seconds, and the product can never overflow an int.
    if (!number || *number < 0 || *number > 24 * 60 * 60) return std::nullopt;
    return *number * unit;
}

std::string FormatSeconds(int seconds) {
    // 600 gives "10 min", 90 gives "90 s", and 0 gives "0 s" because of the ≥ 60 test.
    if (seconds >= 60 && seconds % 60 == 0) return StrFormat("%d min", seconds / 60);
    return StrFormat("%d s", seconds);
}

std::optional<int> ParseLiftOff(std::string_view text) {
    std::string lower = ToLowerAscii(TrimAscii(text));
    StripSuffix(lower, "mm");
    // After "mm" is stripped, "1.0mm" becomes "1.0"; only these four spellings are recognised.
    if (lower == "1" || lower == "1.0") return 1;
    if (lower == "2" || lower == "2.0") return 2;
    return std::nullopt;
}

std::span<const LightEffect> LightEffects() {
    return kLightEffects;
}

const LightEffect* FindLightEffect(int mode) {
    for (const LightEffect& effect : kLightEffects) {
        if (effect.mode == mode) return &effect;
    }
    return nullptr;
}

const LightEffect* FindLightEffect(std::string_view name) {
    // Allows "Rainbow Wave" or "rainbow_wave" to find "rainbow-wave".
    const std::string wanted = CommandLineName(name);
    for (const LightEffect& effect : kLightEffects) {
        if (effect.name == wanted) return &effect;
    }
    return nullptr;
}

std::span<const std::string_view> SensorOptionNames() {
    return kSensorOptionNames;
}

int FindSensorOption(std::string_view name) {
    const std::string wanted = CommandLineName(name);
    for (std::size_t i = 0; i < kSensorOptionNames.size(); ++i) {
        if (kSensorOptionNames[i] == wanted) return static_cast<int>(i);
    }
    return -1;
}

bool& SensorOption(SensorOptions& options, int index) {
    // Index 0 picks a, 1 picks b, and every other value picks c.
    return index == 0 ? options.a : index == 1 ? options.b : options.c;
}

bool SensorOption(const SensorOptions& options, int index) {
    return index == 0 ? options.a : index == 1 ? options.b : options.c;
}

std::string CommandLineName(std::string_view text) {
    std::string name = ToLowerAscii(TrimAscii(text));
    // Only blanks and underscores are changed; the outer blanks were already removed by the trim.
    for (char& c : name) {
        if (c == ' ' || c == '_') c = '-';
    }
    return name;
}

}  // namespace vellomir

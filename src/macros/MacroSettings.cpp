/*
 * Maps stored macro settings to the page's radio-button positions and field texts, and back.
 * WithPageSettings writes the choices into a copy of the macro, clamping out-of-range choices and
 * reading a number only from the field of the chosen option.
 */
#include "macros/MacroSettings.h"

#include <algorithm>

#include "common/Text.h"
#include "macros/MacroModel.h"

namespace vellomir {

namespace {

// Stored play_type by play choice, and back.
constexpr int kPlayTypeOfChoice[] = {1, 2, 0};
constexpr int kPlayCountChoice = 2;
constexpr int kFixedDelayChoice = 2;

int FieldNumber(std::string_view text, std::string_view start) {
    // An empty field reads as its start text: an empty delay field gives 10.
    return ReadDecimal(text.empty() ? start : text);
}

}  // namespace

int DelayChoiceOf(const MacroInfo& macro) {
    // A stored delay_type outside 0..2 shows as the nearest choice: 7 shows as fixed delay, -1 as
    // no delay.
    return std::clamp(macro.delay_type, 0, kFixedDelayChoice);
}

int PlayChoiceOf(const MacroInfo& macro) {
    if (macro.play_type == 1) return 0;
    if (macro.play_type == 2) return 1;
    // Any play_type other than 1 or 2, 0 included, shows as the play-count choice.
    return kPlayCountChoice;
}

std::string DelayFieldText(const MacroInfo& macro) {
    return DelayChoiceOf(macro) == kFixedDelayChoice ? std::to_string(macro.delay_time) : std::string();
}

std::string PlayCountFieldText(const MacroInfo& macro) {
    return PlayChoiceOf(macro) == kPlayCountChoice ? std::to_string(macro.play_times) : std::string();
}

MacroInfo WithPageSettings(MacroInfo macro, int delayChoice, std::string_view delayText, int playChoice,
                           std::string_view playCountText, int deviceType) {
    macro.delay_type = std::clamp(delayChoice, 0, kFixedDelayChoice);
    macro.delay_time =
        macro.delay_type == kFixedDelayChoice ? ClampUserDelay(FieldNumber(delayText, kStartDelayText)) : 0;
    const int choice = std::clamp(playChoice, 0, kPlayCountChoice);
    macro.play_type = kPlayTypeOfChoice[choice];
    macro.play_times = choice == kPlayCountChoice
                           ? ClampPlayTimes(FieldNumber(playCountText, kStartPlayCountText), deviceType)
                           : 1;
    return macro;
}

}  // namespace vellomir

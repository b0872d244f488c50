#pragma once
// The play and delay choices of the macro page: which radio button shows a stored macro's choice, and
// the settings stored from the page's radio buttons and number fields.

#include <string>
#include <string_view>

#include "storage/MacroInfo.h"

namespace vellomir {

// The radio buttons by position: delay choices 0 no delay, 1 recorded delays, 2 fixed delay (the
// stored delay_type); play choices 0 repeat while held, 1 press again to stop, 2 play a number of
// times (stored play_type 1, 2 and 0).
int DelayChoiceOf(const MacroInfo& macro);
int PlayChoiceOf(const MacroInfo& macro);

// What the page shows in its fields when a macro is shown: the fixed delay and the play count, or
// empty fields for the other choices.
std::string DelayFieldText(const MacroInfo& macro);
std::string PlayCountFieldText(const MacroInfo& macro);

// The field texts a choice starts with: a fixed delay of 10 ms, one play.
inline constexpr std::string_view kStartDelayText = "10";
inline constexpr std::string_view kStartPlayCountText = "1";

// The macro's settings from the page: `delayChoice` and `playChoice` as above; the fields' texts are
// read for the fixed delay and the play count only (an empty field reads as its start text; the number
// is kept within 1..10000 ms and 1..MaxPlayTimes(deviceType)). Name and id stay as in `macro`.
MacroInfo WithPageSettings(MacroInfo macro, int delayChoice, std::string_view delayText, int playChoice,
                           std::string_view playCountText, int deviceType);

}  // namespace vellomir

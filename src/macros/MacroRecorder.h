#pragma once
// The macro recorder: key presses and releases of our window become rows of the selected macro's
// event list, with delay rows between them as the macro's delay choice says. Fed with decoded keys
// and a millisecond tick count, so it runs without a clock or a window.
//
// The page starts it with the record button, hands it every decoded key, and stops it with the
// record button or when Add reports the limit: it then stores the list, appends the trailing delay
// row that Stop returned (stored with the next change of the list), unlocks the page and, for the
// limit, shows kTextRecordingTitle / kTextMacroFull.

#include <cstdint>
#include <optional>

#include "macros/KeyDecoder.h"
#include "macros/MacroEventList.h"

namespace vellomir {

// The macro's delay choice (`delay_type`).
enum class DelayMode : int {
    kNone = 0,      // no delay rows
    kRecorded = 1,  // the time between keys, at most 31000 ms
    kFixed = 2,     // the macro's fixed delay between keys
};

enum class RecordOutcome {
    kIgnored,       // not recording, not a key, or the limit was already reported
    kAppended,      // rows were appended
    kLimitReached,  // the list reached the limit: stop and tell the user
};

class MacroRecorder {
public:
    bool Recording() const { return recording_; }

    // Starts recording at tick `now`. `fixedDelayMs` is used in mode kFixed only. The list is not
    // emptied: new rows follow the rows already there.
    void Start(DelayMode mode, int fixedDelayMs, std::uint32_t now);

    // One decoded key at tick `now`: a delay row as the mode says, then the key's row. Recording
    // reaches its limit when the list holds 30 events (rows that are not delays) or 200 rows; a delay
    // row that reaches it ends recording before the key's row.
    RecordOutcome Add(MacroEventList& list, const RawKeyEvent& key, std::uint32_t now);

    // Ends recording. Returns the trailing delay row (the time since the last key in mode kRecorded,
    // the fixed delay in mode kFixed when the list has events), to be appended after the list was
    // stored; none when there is no delay or no room for it.
    std::optional<MacroRow> Stop(const MacroEventList& list, std::uint32_t now);

private:
    std::optional<MacroRow> DelayBefore(const MacroEventList& list, std::uint32_t now);
    int NextStamp(const MacroEventList& list);
    static bool LimitReached(const MacroEventList& list);

    bool recording_ = false;
    bool limitReported_ = false;
    DelayMode mode_ = DelayMode::kNone;
    int fixedDelay_ = 0;
    std::optional<std::uint32_t> lastKey_;  // tick of the previous key (mode kRecorded)
    std::uint32_t stampCounter_ = 0;
};

}  // namespace vellomir

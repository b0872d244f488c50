/*
 * Turns decoded key events into rows of a MacroEventList, with a delay row before each key as the
 * mode chooses. Start sets the mode and resets state, Add appends rows until a limit check trips,
 * and Stop ends recording and returns a trailing delay row. Every row's stamp comes from one
 * counter that starts at the start tick and skips stamps already in the list.
 */
#include "macros/MacroRecorder.h"

#include <algorithm>

#include "macros/MacroModel.h"

namespace vellomir {

void MacroRecorder::Start(DelayMode mode, int fixedDelayMs, std::uint32_t now) {
    recording_ = true;
    limitReported_ = false;
    mode_ = mode;
    fixedDelay_ = mode == DelayMode::kFixed ? std::clamp(fixedDelayMs, 0, kMaxUserDelayMs) : 0;
    // Cleared so the first key after Start gets no recorded delay before it.
    lastKey_.reset();
    stampCounter_ = now;
}

bool MacroRecorder::LimitReached(const MacroEventList& list) {
    return list.EventCount() >= kRecordingEventLimit || list.RowCount() >= kMaxMacroRows;
}

int MacroRecorder::NextStamp(const MacroEventList& list) {
    // Stamps count up from the start tick; one a row of the list already has is skipped, so that an
    // edit by stamp never reaches an older row.
    do {
        ++stampCounter_;
    } while (list.HasStamp(static_cast<int>(stampCounter_)));
    return static_cast<int>(stampCounter_);
}

std::optional<MacroRow> MacroRecorder::DelayBefore(const MacroEventList& list, std::uint32_t now) {
    int delay = 0;
    if (mode_ == DelayMode::kRecorded) {
        // Unsigned subtraction keeps the interval right across a tick wraparound: a last key at
        // 0xFFFFFFF0 and now 0x10 give 32 ms, then the cap applies.
        if (lastKey_) delay = static_cast<int>(std::min<std::uint32_t>(now - *lastKey_, kMaxRecordedDelayMs));
        lastKey_ = now;
    } else if (mode_ == DelayMode::kFixed && list.EventCount() > 0) {
        delay = fixedDelay_;
    }
    // Two keys in the same tick, or mode kNone, add no delay row.
    if (delay == 0) return std::nullopt;
    return MacroRow{DelayEventText(delay), static_cast<int>(MacroEventType::Delay), delay, NextStamp(list)};
}

RecordOutcome MacroRecorder::Add(MacroEventList& list, const RawKeyEvent& key, std::uint32_t now) {
    if (!recording_ || limitReported_ || key.kind != RawKeyKind::kKeyboard || key.name.empty())
        return RecordOutcome::kIgnored;

    if (std::optional<MacroRow> delay = DelayBefore(list, now)) {
        list.Append(std::move(*delay));
        if (LimitReached(list)) {
            limitReported_ = true;
            return RecordOutcome::kLimitReached;
        }
    }
    const MacroEventType type = key.released ? MacroEventType::KeyUp : MacroEventType::KeyDown;
    list.Append(
        {KeyEventText(!key.released, key.name), static_cast<int>(type), key.virtualKey, NextStamp(list)});
    if (LimitReached(list)) {
        limitReported_ = true;
        return RecordOutcome::kLimitReached;
    }
    return RecordOutcome::kAppended;
}

std::optional<MacroRow> MacroRecorder::Stop(const MacroEventList& list, std::uint32_t now) {
    if (!recording_) return std::nullopt;
    recording_ = false;
    std::optional<MacroRow> trailing = DelayBefore(list, now);
    // The trailing row is dropped once the list already holds kMaxMacroRows rows.
    if (trailing && list.RowCount() >= kMaxMacroRows) return std::nullopt;
    return trailing;
}

}  // namespace vellomir

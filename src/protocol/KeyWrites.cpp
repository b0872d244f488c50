/*
 * Runs the key job. It takes the keys whose macros are pending and reads the current profile's
 * bindings once, then downloads each pending key's macro in the order taken. Finally it builds the
 * key table from every binding and sends it. Each key's download result goes into
 * WriteKeysResult.macros without touching the communication state; only a key table that
 * SendRequest rejects calls CommunicationFailed.
 */
#include "protocol/KeyWrites.h"

#include <optional>
#include <vector>

#include "common/Trace.h"
#include "device/CurrentTransaction.h"
#include "protocol/DeviceExchange.h"
#include "protocol/FunctionCodes.h"
#include "protocol/KeyTable.h"
#include "protocol/SettingsCommands.h"
#include "storage/KeyBindingStore.h"
#include "storage/MacroStore.h"

namespace vellomir {

namespace {

constexpr int kMacroType = static_cast<int>(BindingType::kMacro);

// The macro's steps; nothing when its events cannot be read (an empty macro is never sent for them).
std::optional<std::vector<MacroStep>> MacroSteps(int macroId) {
    std::vector<MacroEvent> events;
    // A negative return means the events could not be read; a readable but empty list still gives
    // an empty step list.
    if (ListMacroEvents(macroId, events) < 0) return std::nullopt;
    std::vector<MacroStep> steps;
    steps.reserve(events.size());
    for (const MacroEvent& event : events)
        steps.push_back({event.type, event.value});
    return steps;
}

PendingMacroResult DownloadPendingMacro(int keyValue, const std::vector<KeyBinding>& bindings) {
    PendingMacroResult result{keyValue};
    // Only the first binding of this key to a macro is used, since every path inside the loop
    // returns. A key with no such binding, a macro GetMacro cannot find, or unreadable events all
    // leave kMissing.
    for (const KeyBinding& binding : bindings) {
        if (binding.macro_type != kMacroType || binding.key_code != keyValue) continue;
        MacroInfo macro;
        if (!GetMacro(binding.macro_value, macro)) return result;
        const std::optional<std::vector<MacroStep>> steps = MacroSteps(macro.macro_id);
        if (!steps) {
            Trace("macro %d: its events could not be read; not sent", macro.macro_id);
            return result;
        }
        const MacroPayload payload = EncodeMacroPayload(keyValue, *steps);
        // The event count is recorded before the length check, so a refused macro still reports
        // how many events it has.
        result.events = payload.eventCount;
        if (payload.status == MacroPayloadStatus::kTooLong) {
            Trace("macro %d has %zu events, more than the mouse takes; not sent", macro.macro_id,
                  payload.eventCount);
            result.download = MacroDownload::kRefused;
            return result;
        }
        const ChunkedResult sent = SendChunked(command::kMacro, payload.bytes);
        if (!sent.ok()) Trace("command 08: %d of %d packets failed", sent.failed, sent.packets);
        result.download = sent.ok() ? MacroDownload::kSent : MacroDownload::kPacketsFailed;
        return result;
    }
    return result;
}

}  // namespace

WriteKeysResult WriteKeys(const ProtocolContext& context) {
    WriteKeysResult result;
    // Taken before the bindings are read: the page stores a binding before it marks its macro, so
    // every key taken here finds its binding below. A macro marked later waits for the next key job.
    const std::vector<int> pendingKeys = context.state.TakePendingMacros();
    const int profile = context.state.CurrentProfile();
    std::vector<KeyBinding> bindings;
    ListKeyBindings(profile, bindings);
    for (int key : pendingKeys)
        result.macros.push_back(DownloadPendingMacro(key, bindings));

    std::vector<BindingValues> values;
    values.reserve(bindings.size());
    for (const KeyBinding& binding : bindings) {
        // The table is built from the same bindings read above, so the macros just sent and the
        // table agree on which keys hold macros.
        values.push_back({binding.key_code, binding.macro_type, binding.macro_value, binding.macro_value2});
    }
    // The lookup gives a bound macro's play type and play times; a macro id GetMacro cannot find
    // gives nothing.
    const KeyTable table = BuildKeyTable(values, [](int macroId) -> std::optional<MacroPlay> {
        MacroInfo macro;
        if (!GetMacro(macroId, macro)) return std::nullopt;
        return MacroPlay{macro.play_type, macro.play_times};
    });
    if (SendRequest(EncodeKeyTable(table))) {
        result.keyTable = WriteResult::kSent;
    } else {
        context.CommunicationFailed();
        result.keyTable = WriteResult::kFailed;
    }
    return result;
}

}  // namespace vellomir

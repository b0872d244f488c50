#pragma once
// kJobWriteKeys: the macros just bound to buttons (those the key page left pending) and the key table.

#include <vector>

#include "protocol/MacroEncoding.h"
#include "protocol/ProtocolContext.h"

namespace vellomir {

enum class MacroDownload {
    kSent,           // every packet acknowledged
    kPacketsFailed,  // sent, but some packets were not acknowledged
    kRefused,        // longer than one download can carry; nothing sent
    kMissing,        // no binding of that key to a stored macro; nothing sent
};

struct PendingMacroResult {
    int keyValue = 0;
    MacroDownload download = MacroDownload::kMissing;
    std::size_t events = 0;  // events of the macro
    bool operator==(const PendingMacroResult&) const = default;
};

struct WriteKeysResult {
    std::vector<PendingMacroResult> macros;  // one per pending key, in the order they were bound
    WriteResult keyTable = WriteResult::kNotSent;
};

// Takes the pending macros first, then reads the bindings: a macro bound (its binding stored, then
// marked pending) while an earlier key job runs is either sent by that job or left for the next.
WriteKeysResult WriteKeys(const ProtocolContext& context);

}  // namespace vellomir

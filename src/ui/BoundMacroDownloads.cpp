/*
 * Scans the profile's key bindings and queues one macro download per button whose binding is a
 * macro with this id.
 */
#include "ui/BoundMacroDownloads.h"

#include <vector>

#include "protocol/FunctionCatalogue.h"
#include "storage/KeyBindingStore.h"
#include "ui/MainSession.h"

namespace vellomir {

int QueueBoundMacroDownloads(MainSession& session, int profile, int macroId) {
    // Ids of zero or below name no macro, so nothing is queued.
    if (macroId <= 0) return 0;
    std::vector<KeyBinding> bindings;
    ListKeyBindings(profile, bindings);
    int queued = 0;
    for (const KeyBinding& binding : bindings) {
        if (binding.macro_type != static_cast<int>(BindingType::kMacro) || binding.macro_value != macroId)
            continue;
        session.worker().QueueMacroDownload(binding.key_code);
        ++queued;
    }
    return queued;
}

}  // namespace vellomir

#pragma once
// A macro bound to buttons lives in the mouse as well as in the store: when its events or play settings
// change, the buttons of the current profile bound to it are marked for the macro download and the key
// job is queued, so the mouse plays the macro as it is shown. Call after the change is stored, on the
// thread that stored it (the key job reads the macro from the store).

namespace vellomir {

class MainSession;

// Queues the download for every button of `profile` bound to `macroId`. The number of buttons.
int QueueBoundMacroDownloads(MainSession& session, int profile, int macroId);

}  // namespace vellomir

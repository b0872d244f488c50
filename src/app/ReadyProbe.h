#pragma once
// For the start-up benchmark: when VELLOMIR_READY_PROBE is set, the program watches for the moment
// its window is on screen with a device on line in the device list, prints "ready widgets=N" (N: the
// window's widgets, for the bare window it is compared with) on standard output and quits. Unset,
// nothing is watched and nothing runs.

namespace vellomir {

class GuiSession;

// Starts watching when the variable is set; true when it did.
bool StartReadyProbe(GuiSession& session);

}  // namespace vellomir

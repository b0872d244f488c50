#pragma once
// The desktop's own mouse settings, opened from the performance page: the first of the known mouse
// settings tools (GNOME, KDE, Xfce, MATE, Cinnamon) found on the PATH, started on its own. Nothing
// happens when the desktop has none of them.

namespace vellomir {

// True when a tool was started.
bool OpenMouseControlPanel();

}  // namespace vellomir

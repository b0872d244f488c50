#pragma once
// Key events of our own window in the form the key page, the macro recorder and the key dialog use: Qt's
// native scan code (the X11 keycode, under X11 and Wayland alike) names the physical key, so the result
// does not depend on the keyboard layout, and the native modifier state gives Num Lock (X11's Mod2).

#include <cstdint>

#include "macros/KeyDecoder.h"

class QKeyEvent;

namespace vellomir {

// The Num Lock bit of the native modifier state (Mod2 of X11 and of xkb's usual keymaps).
inline constexpr std::uint32_t kNativeNumLockMask = 0x10;

// A press or release of one key; an event of kind kNone (empty name) for events that are neither, or
// keys the decoder does not know.
RawKeyEvent DecodeQtKeyEvent(const QKeyEvent& event);

}  // namespace vellomir

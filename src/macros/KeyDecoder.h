#pragma once
// Key events of our own window, decoded into the form the key page, the macro recorder and the key
// dialog work with: the Windows virtual-key code (the form macros store and the key page turns into a
// HID usage), the scan code, the extended-key (E0) flag and the key's name.
//
// The window hands over the evdev code of the key (X11 reports it as its keycode minus 8), whether
// it was pressed or released, and the Num Lock state. Left and right Shift, Ctrl, Alt and Windows
// keys have evdev codes of their own, so they come out as their left or right codes directly. Keypad
// keys come out as keypad codes whatever the Num Lock state; with Num Lock off they carry the name of
// the editing key they act as ("Home" for keypad 7), and keypad Enter is "Num Enter".

#include <string>

namespace vellomir {

enum class RawKeyKind : int {
    kNone = 0,      // nothing to use
    kKeyboard = 2,  // a key press or release
    kOtherHid = 3,  // input of another HID device
};

struct RawKeyEvent {
    RawKeyKind kind = RawKeyKind::kNone;
    bool released = false;
    int virtualKey = 0;
    int scanCode = 0;       // set-1 make code, without the E0 prefix
    bool extended = false;  // the make code carries the E0 prefix
    std::string name;       // empty: the event is not used
    bool operator==(const RawKeyEvent&) const = default;
};

struct KeyboardState {
    bool numLock = true;
};

// X11 keycodes (Qt's native scan code on X11 and Wayland) are evdev codes plus 8.
inline constexpr int kX11KeycodeOffset = 8;
int EvdevFromX11Keycode(int keycode);

// The event of one key of a standard keyboard (the 104/105-key set, F13-F24, the Application and Yen
// keys). Any other code gives an event of kind kNone with an empty name.
RawKeyEvent DecodeKey(int evdevCode, bool released, const KeyboardState& state);

}  // namespace vellomir

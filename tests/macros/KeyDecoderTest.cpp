#include <gtest/gtest.h>

#include "macros/KeyDecoder.h"
#include "macros/KeyNames.h"

namespace vellomir {
namespace {

// evdev codes of the keys below.
constexpr int kEsc = 1, kA = 30, kZ = 44, kDigit1 = 2, kDigit0 = 11, kLeftShift = 42, kRightShift = 54;
constexpr int kLeftCtrl = 29, kRightCtrl = 97, kLeftAlt = 56, kRightAlt = 100, kLeftMeta = 125;
constexpr int kRightMeta = 126, kCompose = 127, kKeypad7 = 71, kKeypad5 = 76, kKeypadDot = 83;
constexpr int kKeypadEnter = 96, kKeypadSlash = 98, kEnter = 28, kHome = 102, kPause = 119;
constexpr int kSysRq = 99, kNumLock = 69, kF1 = 59, kF10 = 68, kF11 = 87, kF12 = 88, kF13 = 183;
constexpr int kF24 = 194, kYen = 124, kDelete = 111, kLeft = 105, kMinus = 12;

struct DecodeCase {
    int evdev;
    bool numLock;
    int virtualKey;
    int scanCode;
    bool extended;
    const char* name;
};

TEST(KeyDecoderTest, KeysBecomeVirtualKeysWithScanCodesAndNames) {
    const DecodeCase cases[] = {
        // Left and right modifiers are told apart and carry the short names.
        {kLeftShift, true, 160, 0x2A, false, "Shift"},
        {kRightShift, true, 161, 0x36, false, "RShift"},
        {kLeftCtrl, true, 162, 0x1D, false, "Ctrl"},
        {kRightCtrl, true, 163, 0x1D, true, "RCtrl"},
        {kLeftAlt, true, 164, 0x38, false, "Alt"},
        {kRightAlt, true, 165, 0x38, true, "RAlt"},
        {kLeftMeta, true, 91, 0x5B, true, "Windows"},
        {kRightMeta, true, 92, 0x5C, true, "RWindows"},
        {kCompose, true, 93, 0x5D, true, "Application"},
        // The keypad gives keypad codes with Num Lock on and off; off, it bears the editing key's name.
        {kKeypad7, true, 103, 0x47, false, "Num 7"},
        {kKeypad7, false, 103, 0x47, false, "Home"},
        {kKeypad5, false, 101, 0x4C, false, "Num 5"},
        {kKeypadDot, false, 110, 0x53, false, "Delete"},
        {kKeypadDot, true, 110, 0x53, false, "Num Del"},
        {kKeypadSlash, true, 111, 0x35, true, "Num /"},
        // The editing block keeps its own codes, whatever Num Lock says.
        {kHome, false, 36, 0x47, true, "Home"},
        {kHome, true, 36, 0x47, true, "Home"},
        {kLeft, true, 37, 0x4B, true, "Left"},
        {kDelete, true, 46, 0x53, true, "Delete"},
        {kKeypadEnter, true, 108, 0x1C, true, "Num Enter"},
        {kEnter, true, 13, 0x1C, false, "Enter"},
        {kPause, true, 19, 0x45, false, "Pause"},
        {kSysRq, true, 44, 0x37, true, "Print Screen"},
        {kNumLock, false, 144, 0x45, false, "Num Lock"},
        {kA, true, 'A', 0x1E, false, "A"},
        {kZ, true, 'Z', 0x2C, false, "Z"},
        {kDigit1, true, '1', 0x02, false, "1"},
        {kDigit0, true, '0', 0x0B, false, "0"},
        {kMinus, true, 189, 0x0C, false, "-"},
        {kEsc, true, 27, 0x01, false, "Esc"},
        {kF1, true, 112, 0x3B, false, "F1"},
        {kF10, true, 121, 0x44, false, "F10"},
        {kF11, true, 122, 0x57, false, "F11"},
        {kF12, true, 123, 0x58, false, "F12"},
        {kF13, true, 124, 0x64, false, "F13"},
        {kF24, true, 135, 0x76, false, "F24"},
        {kYen, true, 137, 0x7D, false, "\uFFE5"},
    };
    for (const DecodeCase& c : cases) {
        for (bool released : {false, true}) {
            const RawKeyEvent event = DecodeKey(c.evdev, released, KeyboardState{c.numLock});
            SCOPED_TRACE(testing::Message()
                         << "evdev " << c.evdev << " numLock " << c.numLock << " released " << released);
            EXPECT_EQ(event.kind, RawKeyKind::kKeyboard);
            EXPECT_EQ(event.released, released);
            EXPECT_EQ(event.virtualKey, c.virtualKey);
            EXPECT_EQ(event.scanCode, c.scanCode);
            EXPECT_EQ(event.extended, c.extended);
            EXPECT_EQ(event.name, c.name);
        }
    }
}

TEST(KeyDecoderTest, UnknownKeysAreNotUsed) {
    // 0 (reserved), 113 (mute), 240 (unknown) and a negative code from a bad keycode.
    for (int evdev : {0, 113, 240, -8}) {
        const RawKeyEvent event = DecodeKey(evdev, false, {});
        EXPECT_EQ(event.kind, RawKeyKind::kNone) << evdev;
        EXPECT_TRUE(event.name.empty()) << evdev;
    }
    EXPECT_EQ(EvdevFromX11Keycode(38), kA);
}

TEST(KeyDecoderTest, EveryDecodedKeyHasTheNameOfItsCode) {
    // The key page and the macro page show stored codes by KeyName: a decoded key must read back the
    // same, except the keypad keys with Num Lock off, which bear the editing key's name.
    for (int evdev = 0; evdev < 256; ++evdev) {
        const RawKeyEvent event = DecodeKey(evdev, false, KeyboardState{true});
        if (event.kind == RawKeyKind::kNone) continue;
        EXPECT_FALSE(event.name.empty()) << evdev;
        EXPECT_EQ(event.name, KeyName(event.virtualKey)) << evdev;
    }
    EXPECT_EQ(KeyName(0), "");
    EXPECT_EQ(KeyName(16), "");  // the side-less Shift code never comes from the decoder
    EXPECT_EQ(KeyName(255), "");
}

}  // namespace
}  // namespace vellomir

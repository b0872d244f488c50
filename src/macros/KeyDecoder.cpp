#include "macros/KeyDecoder.h"

#include "macros/KeyNames.h"

namespace vellomir {

namespace {

struct KeyRow {
    int evdev;
    int virtualKey;
    int scanCode;
    bool extended;
    int numLockOffKey;  // keypad keys: the code they report with Num Lock off; 0 otherwise
};

// evdev codes 1 to 88 equal their set-1 scan codes; the rest carry theirs in the row.
// clang-format off
constexpr KeyRow kKeys[] = {
    {1, 27, 0x01, false, 0},    {2, '1', 0x02, false, 0},   {3, '2', 0x03, false, 0},
    {4, '3', 0x04, false, 0},   {5, '4', 0x05, false, 0},   {6, '5', 0x06, false, 0},
    {7, '6', 0x07, false, 0},   {8, '7', 0x08, false, 0},   {9, '8', 0x09, false, 0},
    {10, '9', 0x0A, false, 0},  {11, '0', 0x0B, false, 0},  {12, 189, 0x0C, false, 0},
    {13, 187, 0x0D, false, 0},  {14, 8, 0x0E, false, 0},    {15, 9, 0x0F, false, 0},
    {16, 'Q', 0x10, false, 0},  {17, 'W', 0x11, false, 0},  {18, 'E', 0x12, false, 0},
    {19, 'R', 0x13, false, 0},  {20, 'T', 0x14, false, 0},  {21, 'Y', 0x15, false, 0},
    {22, 'U', 0x16, false, 0},  {23, 'I', 0x17, false, 0},  {24, 'O', 0x18, false, 0},
    {25, 'P', 0x19, false, 0},  {26, 219, 0x1A, false, 0},  {27, 221, 0x1B, false, 0},
    {28, 13, 0x1C, false, 0},   {29, 162, 0x1D, false, 0},  {30, 'A', 0x1E, false, 0},
    {31, 'S', 0x1F, false, 0},  {32, 'D', 0x20, false, 0},  {33, 'F', 0x21, false, 0},
    {34, 'G', 0x22, false, 0},  {35, 'H', 0x23, false, 0},  {36, 'J', 0x24, false, 0},
    {37, 'K', 0x25, false, 0},  {38, 'L', 0x26, false, 0},  {39, 186, 0x27, false, 0},
    {40, 222, 0x28, false, 0},  {41, 192, 0x29, false, 0},  {42, 160, 0x2A, false, 0},
    {43, 220, 0x2B, false, 0},  {44, 'Z', 0x2C, false, 0},  {45, 'X', 0x2D, false, 0},
    {46, 'C', 0x2E, false, 0},  {47, 'V', 0x2F, false, 0},  {48, 'B', 0x30, false, 0},
    {49, 'N', 0x31, false, 0},  {50, 'M', 0x32, false, 0},  {51, 188, 0x33, false, 0},
    {52, 190, 0x34, false, 0},  {53, 191, 0x35, false, 0},  {54, 161, 0x36, false, 0},
    {55, 106, 0x37, false, 0},  {56, 164, 0x38, false, 0},  {57, 32, 0x39, false, 0},
    {58, 20, 0x3A, false, 0},   {59, 112, 0x3B, false, 0},  {60, 113, 0x3C, false, 0},
    {61, 114, 0x3D, false, 0},  {62, 115, 0x3E, false, 0},  {63, 116, 0x3F, false, 0},
    {64, 117, 0x40, false, 0},  {65, 118, 0x41, false, 0},  {66, 119, 0x42, false, 0},
    {67, 120, 0x43, false, 0},  {68, 121, 0x44, false, 0},  {69, 144, 0x45, false, 0},
    {70, 145, 0x46, false, 0},  {71, 103, 0x47, false, 36}, {72, 104, 0x48, false, 38},
    {73, 105, 0x49, false, 33}, {74, 109, 0x4A, false, 0},  {75, 100, 0x4B, false, 37},
    {76, 101, 0x4C, false, 12}, {77, 102, 0x4D, false, 39}, {78, 107, 0x4E, false, 0},
    {79, 97, 0x4F, false, 35},  {80, 98, 0x50, false, 40},  {81, 99, 0x51, false, 34},
    {82, 96, 0x52, false, 45},  {83, 110, 0x53, false, 46}, {86, 226, 0x56, false, 0},
    {87, 122, 0x57, false, 0},  {88, 123, 0x58, false, 0},
    {96, 13, 0x1C, true, 0},      // keypad Enter
    {97, 163, 0x1D, true, 0},     // right Ctrl
    {98, 111, 0x35, true, 0},     // keypad /
    {99, 44, 0x37, true, 0},      // Print Screen
    {100, 165, 0x38, true, 0},    // right Alt
    {102, 36, 0x47, true, 0},     // Home
    {103, 38, 0x48, true, 0},     // Up
    {104, 33, 0x49, true, 0},     // Page Up
    {105, 37, 0x4B, true, 0},     // Left
    {106, 39, 0x4D, true, 0},     // Right
    {107, 35, 0x4F, true, 0},     // End
    {108, 40, 0x50, true, 0},     // Down
    {109, 34, 0x51, true, 0},     // Page Down
    {110, 45, 0x52, true, 0},     // Insert
    {111, 46, 0x53, true, 0},     // Delete
    {119, 19, 0x45, false, 0},    // Pause
    {124, 255, 0x7D, false, 0},   // Yen: no code of its own in a US layout
    {125, 91, 0x5B, true, 0},     // left Windows
    {126, 92, 0x5C, true, 0},     // right Windows
    {127, 93, 0x5D, true, 0},     // Application
    // F13 to F24
    {183, 124, 0x64, false, 0},
    {184, 125, 0x65, false, 0},
    {185, 126, 0x66, false, 0},
    {186, 127, 0x67, false, 0},
    {187, 128, 0x68, false, 0},
    {188, 129, 0x69, false, 0},
    {189, 130, 0x6A, false, 0},
    {190, 131, 0x6B, false, 0},
    {191, 132, 0x6C, false, 0},
    {192, 133, 0x6D, false, 0},
    {193, 134, 0x6E, false, 0},
    {194, 135, 0x76, false, 0},
};
// clang-format on

const KeyRow* FindKey(int evdev) {
    for (const KeyRow& row : kKeys) {
        if (row.evdev == evdev) return &row;
    }
    return nullptr;
}

// Keys without the E0 prefix that report an editing-block code are keypad keys with Num Lock off:
// they are recorded as the keypad key itself.
int KeypadKeyOf(int virtualKey) {
    switch (virtualKey) {
        case 12:
            return 101;
        case 33:
            return 105;
        case 34:
            return 99;
        case 35:
            return 97;
        case 36:
            return 103;
        case 37:
            return 100;
        case 38:
            return 104;
        case 39:
            return 102;
        case 40:
            return 98;
        case 45:
            return 96;
        case 46:
            return 110;
        default:
            return virtualKey;
    }
}

constexpr int kYenMakeCode = 0x7D;

}  // namespace

int EvdevFromX11Keycode(int keycode) {
    return keycode - kX11KeycodeOffset;
}

RawKeyEvent DecodeKey(int evdevCode, bool released, const KeyboardState& state) {
    const KeyRow* row = FindKey(evdevCode);
    if (row == nullptr) return {};

    RawKeyEvent event;
    event.kind = RawKeyKind::kKeyboard;
    event.released = released;
    event.scanCode = row->scanCode;
    event.extended = row->extended;
    // The code the keyboard reports, which names the key: with Num Lock off a keypad key acts as
    // the editing key printed on it.
    event.virtualKey = (!state.numLock && row->numLockOffKey != 0) ? row->numLockOffKey : row->virtualKey;
    event.name = KeyName(event.virtualKey);

    if (!event.extended) {
        event.virtualKey = KeypadKeyOf(event.virtualKey);
    } else if (event.virtualKey == 13) {
        event.virtualKey = 108;
        event.name = KeyName(108);
    }
    if (event.virtualKey == 255 && event.scanCode == kYenMakeCode) {
        event.virtualKey = 137;
        event.name = KeyName(137);
    }
    return event;
}

}  // namespace vellomir

/*
 * Maps a virtual-key code to its display name. Digits and letters come out as one-character views
 * of a shared string, codes 112 to 135 index the F1 to F24 array, and every other code is found by
 * a linear scan of the listed pairs. Each name is a view of a constant with static storage, so a
 * caller may keep it. A code found nowhere yields an empty view.
 */
#include "macros/KeyNames.h"

#include <array>

namespace vellomir {

namespace {

// One listed code and its name; codes 12 and 101 are separate entries that carry the same name.
struct NamedKey {
    int virtualKey;
    std::string_view name;
};

// Letters, digits and F-keys are formed from their codes; everything else is listed.
constexpr NamedKey kNamedKeys[] = {
    {8, "Backspace"},    {9, "Tab"},           {12, "Num 5"},  // keypad 5 with Num Lock off
    {13, "Enter"},       {19, "Pause"},        {20, "Caps Lock"},
    {27, "Esc"},         {32, "Space"},        {33, "Page Up"},
    {34, "Page Down"},   {35, "End"},          {36, "Home"},
    {37, "Left"},        {38, "Up"},           {39, "Right"},
    {40, "Down"},        {44, "Print Screen"}, {45, "Insert"},
    {46, "Delete"},      {91, "Windows"},      {92, "RWindows"},
    {93, "Application"}, {96, "Num 0"},        {97, "Num 1"},
    {98, "Num 2"},       {99, "Num 3"},        {100, "Num 4"},
    {101, "Num 5"},      {102, "Num 6"},       {103, "Num 7"},
    {104, "Num 8"},      {105, "Num 9"},       {106, "Num *"},
    {107, "Num +"},      {108, "Num Enter"},   {109, "Num -"},
    {110, "Num Del"},    {111, "Num /"},       {137, "\uFFE5"},  // the Yen key of Japanese keyboards
    {144, "Num Lock"},   {145, "Scroll Lock"}, {160, "Shift"},
    {161, "RShift"},     {162, "Ctrl"},        {163, "RCtrl"},
    {164, "Alt"},        {165, "RAlt"},        {186, ";"},
    {187, "="},          {188, ","},           {189, "-"},
    {190, "."},          {191, "/"},           {192, "`"},
    {219, "["},          {220, "\\"},          {221, "]"},
    {222, "'"},          {226, "\\"},  // the extra key beside left Shift on 102-key keyboards
};

// Digits sit at positions 0 to 9 and letters from 10 on, so 'C' (67) gives substr(10 + 2, 1),
// which is "C".
constexpr std::string_view kLettersAndDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr std::array<std::string_view, 24> kFunctionKeys{
    "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
    "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24",
};

}  // namespace

std::string_view KeyName(int vk) {
    if (vk >= '0' && vk <= '9') return kLettersAndDigits.substr(vk - '0', 1);
    if (vk >= 'A' && vk <= 'Z') return kLettersAndDigits.substr(10 + vk - 'A', 1);
    // Codes 112 to 135 index the array directly: 112 gives F1, 123 gives F12, 135 gives F24.
    if (vk >= 112 && vk <= 135) return kFunctionKeys[vk - 112];
    for (const NamedKey& key : kNamedKeys) {
        if (key.virtualKey == vk) return key.name;
    }
    return {};
}

}  // namespace vellomir

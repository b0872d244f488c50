/*
 * Window-free rules of the key page: every lookup, SelectionForBinding included, reads the single
 * kGroupControls table that ties each function group to its control. The key-combination, fire-key
 * and disable panels each turn their inputs into a new KeyBinding, filling macro_type,
 * macro_value, macro_value2 and macro_desc. Row and list heights are plain arithmetic on the
 * display scale.
 */
#include "protocol/KeyPageRules.h"

#include <algorithm>

#include "common/Text.h"
#include "protocol/KeyTable.h"
#include "protocol/VirtualKeys.h"

namespace vellomir {

namespace {

using BT = BindingType;

// Control ids of the key page's function panel.
constexpr int kMouseSelector = 73;
constexpr int kMediaSelector = 75;
constexpr int kMacroSelector = 77;
constexpr int kShortcutSelector = 79;
constexpr int kDpiSelector = 81;
constexpr int kSpecialSelector = 83;
constexpr int kKeyCombinationButton = 85;
constexpr int kFireKeyButton = 87;
constexpr int kDisableButton = 89;

// Rows follow BindingType order 1 to 9, and each type and each control id appears once, so a
// linear scan by either finds at most one row.
constexpr BindingGroupControl kGroupControls[] = {
    {BT::kMouse, kMouseSelector, kTextMouseFunctions, 0, true},
    {BT::kKeyboard, kKeyCombinationButton, kTextKeyCombination, -1, false},
    {BT::kMedia, kMediaSelector, kTextMultimedia, 3, true},
    {BT::kMacro, kMacroSelector, kTextMacroFunction, 0, true},
    {BT::kDpi, kDpiSelector, kTextDpiFunctions, -1, true},
    {BT::kSpecial, kSpecialSelector, kTextSpecialFunctions, -1, true},
    {BT::kFireKey, kFireKeyButton, kTextFireKey, -1, false},
    {BT::kShortcut, kShortcutSelector, kTextShortcuts, 2, true},
    {BT::kDisabled, kDisableButton, kTextDisabled, -1, false},
};

constexpr int kCtrlBit = 0x01, kShiftBit = 0x02, kAltBit = 0x04, kWinBit = 0x08;

}  // namespace

KeyAssignment CheckKeyAssignment(int keyValue) {
    // The locked check runs first, so key value 0 reports kLocked even though it lies inside the
    // table.
    if (KeyIsLocked(keyValue)) return KeyAssignment::kLocked;
    if (keyValue < 0 || keyValue >= kKeyTableKeys) return KeyAssignment::kOutsideTable;
    return KeyAssignment::kAllowed;
}

int KeyRowHeight(double scale) {
    // The product is truncated before 15 is added: scale 1.25 gives 37.5, so 15 + 37 = 52 pixels.
    return 15 + static_cast<int>(30 * scale);
}

int KeyListHeight(int keys, double scale) {
    // A negative count adds no rows; six keys at scale 1.0 give 200 + 6 x 45 = 470.
    return 200 + std::max(keys, 0) * KeyRowHeight(scale);
}

std::span<const BindingGroupControl> BindingGroupControls() {
    return kGroupControls;
}

const BindingGroupControl* GroupControlOf(BindingType type) {
    for (const BindingGroupControl& group : kGroupControls) {
        if (group.type == type) return &group;
    }
    return nullptr;
}

const BindingGroupControl* GroupControlWithId(int controlId) {
    for (const BindingGroupControl& group : kGroupControls) {
        if (group.controlId == controlId) return &group;
    }
    return nullptr;
}

BindingSelection SelectionForBinding(const std::optional<KeyBinding>& binding) {
    if (!binding) return {kMouseSelector, std::nullopt};
    const BT type = static_cast<BT>(binding->macro_type);
    switch (type) {
        case BT::kMouse:
        case BT::kMedia:
        case BT::kMacro:
        case BT::kShortcut:
        case BT::kDpi:
        case BT::kSpecial:
            // Each of these six types has a row in kGroupControls, so GroupControlOf cannot return
            // null here; the stored macro_value becomes the item data to select.
            return {GroupControlOf(type)->controlId, binding->macro_value};
        case BT::kDisabled:
            return {kDisableButton, std::nullopt};
        default:
            return {kMouseSelector, std::nullopt};
    }
}

std::optional<KeyBinding> KeyCombinationBinding(int capturedVirtualKey, std::string_view keyName,
                                                ModifierToggles modifiers) {
    int bits = 0;
    std::string modifierText;
    const auto add = [&](bool on, int bit, const char* name) {
        if (!on) return;
        bits |= bit;
        // The first modifier goes in bare and each later one as "+ name" with no blank before it,
        // so Shift and Ctrl give "Shift+ Ctrl" and bits 0x03.
        modifierText += modifierText.empty() ? name : std::string("+ ") + name;
    };
    add(modifiers.shift, kShiftBit, "Shift");
    add(modifiers.ctrl, kCtrlBit, "Ctrl");
    add(modifiers.win, kWinBit, "Win");
    add(modifiers.alt, kAltBit, "Alt");

    const int usage = VirtualKeyToUsage(capturedVirtualKey);
    // A binding is refused only when the key has no positive usage and no modifier is on;
    // modifiers alone still make one.
    if (usage <= 0 && bits == 0) return std::nullopt;

    const std::string keyText = capturedVirtualKey > 0 ? std::string(keyName) : std::string();
    KeyBinding binding;
    binding.macro_type = static_cast<int>(BT::kKeyboard);
    binding.macro_value = usage;
    binding.macro_value2 = bits;
    // Example: Shift, Ctrl and key name "A" give "Shift+ Ctrl + A"; a key alone gives just its
    // name, and modifiers alone give just their text.
    if (!modifierText.empty() && !keyText.empty()) {
        binding.macro_desc = StrFormat("%s + %s", modifierText.c_str(), keyText.c_str());
    } else {
        binding.macro_desc = modifierText.empty() ? keyText : modifierText;
    }
    return binding;
}

TypedNumber ClampFireKeyInterval(std::string_view typed) {
    return ClampTypedNumber(typed, kFireKeyIntervalMin, kFireKeyIntervalMax);
}

TypedNumber ClampFireKeyTimes(std::string_view typed) {
    return ClampTypedNumber(typed, 0, kFireKeyTimesMax);
}

KeyBinding FireKeyBinding(std::string_view intervalText, std::string_view timesText, std::string title) {
    KeyBinding binding;
    binding.macro_type = static_cast<int>(BT::kFireKey);
    // Both edits pass through the same clamp functions the panel uses, bounded by
    // kFireKeyIntervalMin..kFireKeyIntervalMax and 0..kFireKeyTimesMax.
    binding.macro_value = ClampFireKeyInterval(intervalText).value;
    binding.macro_value2 = ClampFireKeyTimes(timesText).value;
    binding.macro_desc = std::move(title);
    return binding;
}

KeyBinding DisabledBinding(std::string text) {
    KeyBinding binding;
    binding.macro_type = static_cast<int>(BT::kDisabled);
    binding.macro_value = disabled_function::kNothing;
    binding.macro_desc = std::move(text);
    return binding;
}

}  // namespace vellomir

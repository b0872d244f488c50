#pragma once
// The rules of the key assignment page that do not need a window: which control chooses which
// function group, what the page selects for a stored binding, the key-combination and fire-key
// bindings built from the panels, and the items shown before a device is known.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/TypedNumber.h"
#include "protocol/FunctionCodes.h"
#include "storage/KeyBinding.h"
#include "texts/TextIds.h"

namespace vellomir {

// The control that chooses a function group, its label, and the item a selector shows when a key
// without a binding of its group is selected (-1: it keeps its selection).
struct BindingGroupControl {
    BindingType type;
    int controlId;
    TextId label;
    int defaultIndex;
    bool isSelector;
};
std::span<const BindingGroupControl> BindingGroupControls();
const BindingGroupControl* GroupControlOf(BindingType type);
const BindingGroupControl* GroupControlWithId(int controlId);

// The key value of the key that keeps its function: the page refuses to assign, open a panel for or
// disable it (kTextKeyPageNotice / kTextLeftButtonLocked). Resetting it is allowed.
inline constexpr int kLockedKeyValue = 0;
inline bool KeyIsLocked(int keyValue) {
    return keyValue == kLockedKeyValue;
}

// Whether the page may give a key a function: the locked key keeps its own, and a key whose value has
// no entry in the mouse's key table (values 0 to 20) has nowhere to take one.
enum class KeyAssignment { kAllowed, kLocked, kOutsideTable };
KeyAssignment CheckKeyAssignment(int keyValue);

// What the page shows for the selected key: every selector goes to its default item, then
// `markedControl` is marked and, when `itemData` is set, its item with that data is selected. Keyboard
// and fire-key bindings, and keys without a binding, leave the Mouse selector marked.
struct BindingSelection {
    int markedControl = 0;
    std::optional<int> itemData;
    bool operator==(const BindingSelection&) const = default;
};
BindingSelection SelectionForBinding(const std::optional<KeyBinding>& binding);

// The four modifier toggles of the key-combination panel.
struct ModifierToggles {
    bool shift = false;
    bool ctrl = false;
    bool win = false;
    bool alt = false;
};

// The binding the key-combination panel makes: `macro_type` Keyboard, the HID usage of the captured
// key, the modifier bits and the description "<modifiers> + <key name>" (the modifiers as "Shift",
// then "+ Ctrl", "+ Win", "+ Alt" appended without a blank). `keyName` is the captured key's name; it
// is left out when no key was captured (code 0), so the field's prompt never becomes part of a
// description. Empty when neither a key nor a modifier was chosen: nothing is stored then.
std::optional<KeyBinding> KeyCombinationBinding(int capturedVirtualKey, std::string_view keyName,
                                                ModifierToggles modifiers);

// The fire-key panel: the interval edit takes 5..255, the repeat edit 0..255.
inline constexpr int kFireKeyIntervalMin = 5;
inline constexpr int kFireKeyTimesMax = 255;
inline constexpr int kFireKeyIntervalMax = 255;
inline constexpr const char* kFireKeyIntervalStart = "5";
inline constexpr const char* kFireKeyTimesStart = "1";
TypedNumber ClampFireKeyInterval(std::string_view typed);
TypedNumber ClampFireKeyTimes(std::string_view typed);
// The FireKey binding of the two edits (clamped again, so a value typed without leaving the edit
// never reaches the mouse out of range); described by `title`.
KeyBinding FireKeyBinding(std::string_view intervalText, std::string_view timesText, std::string title);

// The disable button's binding, described by `text`.
KeyBinding DisabledBinding(std::string text);

// The key list: each row is 15 + 30 x scale pixels high (the product truncated), and the list is 200
// pixels higher than its rows.
int KeyRowHeight(double scale);
int KeyListHeight(int keys, double scale);

// The six list items shown before a device is known: "<kTextButtonWord> n", the description text and
// the key value.
struct PlaceholderKey {
    int number;
    TextId description;
    int keyValue;
};
inline constexpr PlaceholderKey kPlaceholderKeys[] = {
    {1, kTextLeftClick, 0}, {2, kTextRightClick, 2}, {3, kTextMiddleClick, 1},
    {4, kTextForward, 3},   {5, kTextBack, 4},       {6, kTextProfileSwitch, 7},
};

}  // namespace vellomir

/*
 * Checks the key page's rules. These cover which selector control and item a stored binding marks,
 * which keys may take a function, and how the key list's height follows the scale. They also cover
 * how a key combination becomes a group 2 binding, how fire-key edits are clamped, and what a
 * disabled binding encodes to and shows.
 */
#include <gtest/gtest.h>

#include "protocol/FunctionCatalogue.h"
#include "protocol/KeyEntries.h"
#include "protocol/KeyPageRules.h"

namespace vellomir {
namespace {

KeyBinding Binding(int type, int value) {
    // Only group and value are set; every other field keeps KeyBinding's default.
    KeyBinding binding;
    binding.macro_type = type;
    binding.macro_value = value;
    return binding;
}

TEST(KeyPageRulesTest, EachGroupHasItsControlAndASelectedBindingMarksIt) {
    struct Case {
        std::optional<KeyBinding> binding;
        BindingSelection selection;
    } cases[] = {
        {std::nullopt, {73, std::nullopt}},
        {Binding(1, 3), {73, 3}},
        {Binding(3, 2), {75, 2}},
        {Binding(4, 12), {77, 12}},
        {Binding(8, 9), {79, 9}},
        {Binding(5, 1), {81, 1}},
        {Binding(6, 2), {83, 2}},
        {Binding(9, 1), {89, std::nullopt}},
        // Keyboard and fire-key bindings leave the Mouse selector marked with its first item.
        {Binding(2, 4), {73, std::nullopt}},
        {Binding(7, 50), {73, std::nullopt}},
        {Binding(0, 1), {73, std::nullopt}},
    };
    // No binding, and the groups without an item here (2, 7 and the unknown 0), give the first
    // control with nothing selected. Group 9 has its own control but no item; the other groups
    // select their value in their own control.
    for (const auto& c : cases)
        EXPECT_EQ(SelectionForBinding(c.binding), c.selection) << (c.binding ? c.binding->macro_type : -1);

    // Every selector's group is the group its items come from; the defaults point at real items.
    for (const BindingGroupControl& group : BindingGroupControls()) {
        // Finding each entry again by its id and by its type means no two entries share either.
        EXPECT_EQ(GroupControlWithId(group.controlId), &group);
        EXPECT_EQ(GroupControlOf(group.type), &group);
        // Macro is skipped since OfferedFunctions has no items for it, and negative indexes are
        // not checked.
        if (group.defaultIndex >= 0 && group.type != BindingType::kMacro) {
            EXPECT_LT(static_cast<std::size_t>(group.defaultIndex), OfferedFunctions(group.type).size());
        }
    }
    // 98 belongs to no group, and key 0 is the only locked key among those tried.
    EXPECT_EQ(GroupControlWithId(98), nullptr);
    EXPECT_TRUE(KeyIsLocked(0));
    EXPECT_FALSE(KeyIsLocked(1));
}

// Only keys with an entry in the mouse's key table take a function; the key with value 0 never does.
TEST(KeyPageRulesTest, KeysOutsideTheTableAndTheLockedKeyTakeNoFunction) {
    const std::pair<int, KeyAssignment> cases[] = {
        {0, KeyAssignment::kLocked},        {1, KeyAssignment::kAllowed},
        {8, KeyAssignment::kAllowed},       {9, KeyAssignment::kAllowed},  // in the table, not sent
        {20, KeyAssignment::kAllowed},      {21, KeyAssignment::kOutsideTable},
        {-1, KeyAssignment::kOutsideTable}, {1000, KeyAssignment::kOutsideTable},
    };
    // Keys 1 to 20 may take a function, including 9, which is not sent; 21 and above and negative
    // keys are outside the table; 0 counts as locked, not outside.
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(CheckKeyAssignment(key), expected) << key;
}

TEST(KeyPageRulesTest, TheKeyListGrowsByOneRowPerKey) {
    EXPECT_EQ(KeyRowHeight(1.0), 45);
    // The list is 200 plus one row per key: 200 + 6 × 45 = 470 at scale 1 and 200 + 7 × 44 = 508
    // at 768/788. The 200 is not scaled, and zero or negative counts leave it alone.
    EXPECT_EQ(KeyListHeight(6, 1.0), 470);
    // 1366 x 768: the product 30 x 768 / 788 = 29.2 is truncated per row.
    EXPECT_EQ(KeyRowHeight(768.0 / 788), 44);
    EXPECT_EQ(KeyListHeight(7, 768.0 / 788), 508);
    EXPECT_EQ(KeyListHeight(0, 1.0), 200);
    EXPECT_EQ(KeyListHeight(-3, 1.0), 200);
}

TEST(KeyPageRulesTest, KeyCombinationBuildsUsageModifierBitsAndText) {
    struct Case {
        int virtualKey;
        const char* keyName;
        ModifierToggles modifiers;
        int usage;
        int bits;
        const char* desc;
    } cases[] = {
        {'A', "A", {.shift = true, .ctrl = true}, 4, 0x03, "Shift+ Ctrl + A"},
        {'A', "A", {}, 4, 0, "A"},
        {112, "F1", {.win = true, .alt = true}, 58, 0x0C, "Win+ Alt + F1"},
        {0, "", {.ctrl = true}, 0, 0x01, "Ctrl"},
        {0, "Press a key", {.alt = true}, 0, 0x04, "Alt"},  // no key: the field's prompt stays out
        {160, "Shift", {}, 225, 0, "Shift"},
        {103, "Home", {.shift = true}, 95, 0x02, "Shift + Home"},
    };
    // By the cases, Ctrl is bit 0x01, Shift 0x02, Alt 0x04 and Win 0x08 (0x0C less Alt). The text
    // lists the modifiers, then the key name when a key is chosen.
    for (const auto& c : cases) {
        const std::optional<KeyBinding> binding = KeyCombinationBinding(c.virtualKey, c.keyName, c.modifiers);
        ASSERT_TRUE(binding) << c.desc;
        EXPECT_EQ(binding->macro_type, 2);
        EXPECT_EQ(binding->macro_value, c.usage) << c.desc;
        EXPECT_EQ(binding->macro_value2, c.bits) << c.desc;
        EXPECT_EQ(binding->macro_desc, c.desc);
    }
    // Nothing chosen, or a key without a usage and no modifier: nothing to store.
    EXPECT_FALSE(KeyCombinationBinding(0, "", {}));
    // Virtual key 255 has no usage, and without a modifier no binding results.
    EXPECT_FALSE(KeyCombinationBinding(255, "X", {}));
    // Shift + Ctrl + A reaches the mouse as 70 03 04.
    const KeyBinding shiftCtrlA = *KeyCombinationBinding('A', "A", {.shift = true, .ctrl = true});
    // The entry carries the modifier bits (0x03) before the usage (4).
    EXPECT_EQ(EncodeKeyEntry({3, shiftCtrlA.macro_type, shiftCtrlA.macro_value, shiftCtrlA.macro_value2}, {}),
              (std::optional<KeyEntry>{{0x70, 0x03, 0x04}}));
}

TEST(KeyPageRulesTest, FireKeyEditsAreClamped) {
    struct Case {
        const char* typed;
        int interval;
        bool intervalRewrite;
        int times;
        bool timesRewrite;
    } cases[] = {
        {"3", 5, true, 3, false},       {"300", 255, true, 255, true}, {"abc", 5, true, 0, false},
        {"-7", 5, true, 0, true},       {"50", 50, false, 50, false},  {"255", 255, false, 255, false},
        {"12ms", 12, false, 12, false},
    };
    // Interval is clamped to 5–255 and times to 0–255, reading leading digits so "12ms" gives 12
    // unchanged. Text with no number gives the lower bound, but only the interval edit is marked
    // for rewrite.
    for (const auto& c : cases) {
        EXPECT_EQ(ClampFireKeyInterval(c.typed).value, c.interval) << c.typed;
        EXPECT_EQ(ClampFireKeyInterval(c.typed).rewrite, c.intervalRewrite) << c.typed;
        EXPECT_EQ(ClampFireKeyTimes(c.typed).value, c.times) << c.typed;
        EXPECT_EQ(ClampFireKeyTimes(c.typed).rewrite, c.timesRewrite) << c.typed;
    }
    // Text() gives the clamped value back as text to put in the edit.
    EXPECT_EQ(ClampFireKeyInterval("300").Text(), "255");

    // Applied without leaving the edits: the binding is clamped all the same.
    const KeyBinding fire = FireKeyBinding("3", "999", "Fire key");
    EXPECT_EQ(fire.macro_type, 7);
    EXPECT_EQ(fire.macro_value, 5);
    EXPECT_EQ(fire.macro_value2, 255);
    EXPECT_EQ(fire.macro_desc, "Fire key");
    const KeyBinding start = FireKeyBinding(kFireKeyIntervalStart, kFireKeyTimesStart, "");
    EXPECT_EQ(start.macro_value, 5);
    EXPECT_EQ(start.macro_value2, 1);

    const KeyBinding disabled = DisabledBinding("Disabled");
    // The disabled binding encodes to 60 00 00 for key 3 and is described with text 139.
    EXPECT_EQ(EncodeKeyEntry({3, disabled.macro_type, disabled.macro_value, 0}, {}),
              (std::optional<KeyEntry>{{0x60, 0x00, 0x00}}));
    EXPECT_EQ(DescribeBinding(disabled, 1033, [](int n) { return std::to_string(n); }), "139");
}

}  // namespace
}  // namespace vellomir

/*
 * Checks the catalogue of bindable functions against the table kExpected. For each group and value
 * it checks the row found, its offered and described text ids, its place in the group's selector
 * and the key entry the encoder builds for it. It also checks that each selector offers distinct
 * entries. Two further tests cover how DescribeBinding chooses between catalogue text and a stored
 * description, and how RelocalisedMacroName rewrites macro names for the current language.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "protocol/FunctionCatalogue.h"
#include "protocol/KeyEntries.h"

namespace vellomir {
namespace {

std::string FakeText(int number) {
    // Text ids become "T<number>", so an expected string shows which id was looked up.
    return "T" + std::to_string(number);
}

// The catalogue as the product defines it: group, code, selector position (0: not offered), the
// offered text (a number, or a fixed text), the described text (0: the stored one) and the entry the
// mouse receives.
struct Expected {
    int type;
    int value;
    int position;
    int offered;
    const char* offeredFixed;
    int described;
    KeyEntry bytes;
};
// Positions need not follow values: mouse value 3 is second and value 2 third. A described text of
// 0 means the stored description is shown, and a row may offer one text and describe with another
// (mouse value 4 offers 180 and describes with 111).
constexpr Expected kExpected[] = {
    {1, 1, 1, 106, nullptr, 106, {0x10, 0x01, 0x00}},
    {1, 3, 2, 107, nullptr, 107, {0x10, 0x02, 0x00}},
    {1, 2, 3, 108, nullptr, 108, {0x10, 0x04, 0x00}},
    {1, 5, 4, 109, nullptr, 109, {0x10, 0x10, 0x00}},
    {1, 6, 5, 110, nullptr, 110, {0x10, 0x08, 0x00}},
    {1, 4, 6, 180, nullptr, 111, {0x30, 0x32, 0x03}},
    {1, 7, 7, 112, nullptr, 112, {0x20, 0x01, 0x00}},
    {1, 8, 8, 113, nullptr, 113, {0x20, 0xFF, 0x00}},
    {1, 9, 0, 0, nullptr, 114, {0x10, 0x00, 0xF5}},
    {1, 10, 0, 0, nullptr, 115, {0x10, 0x00, 0xF6}},
    {3, 6, 1, 117, nullptr, 117, {0x80, 0xE9, 0x00}},
    {3, 7, 2, 118, nullptr, 118, {0x80, 0xEA, 0x00}},
    {3, 8, 3, 119, nullptr, 119, {0x80, 0xE2, 0x00}},
    {3, 1, 4, 120, nullptr, 120, {0x80, 0x83, 0x01}},
    {3, 2, 5, 121, nullptr, 121, {0x80, 0xCD, 0x00}},
    {3, 4, 6, 122, nullptr, 122, {0x80, 0xB6, 0x00}},
    {3, 5, 7, 123, nullptr, 123, {0x80, 0xB5, 0x00}},
    {3, 3, 8, 124, nullptr, 124, {0x80, 0xB7, 0x00}},
    {5, 3, 1, 142, nullptr, 0, {0x40, 0x01, 0x00}},
    {5, 1, 2, 0, "DPI +", 0, {0x40, 0x02, 0x00}},
    {5, 2, 3, 0, "DPI -", 0, {0x40, 0x03, 0x00}},
    {6, 1, 1, 151, nullptr, 151, {0x60, 0x04, 0x00}},
    {6, 2, 2, 181, nullptr, 0, {0x60, 0x01, 0x00}},
    // Not offered: the entry keeps the key's default bytes (key value 3 here: 10 08 00).
    {6, 3, 0, 0, nullptr, 152, {0x60, 0x08, 0x00}},
    {6, 4, 0, 0, nullptr, 153, {0x60, 0x08, 0x00}},
    {6, 5, 0, 0, nullptr, 154, {0x60, 0x08, 0x00}},
    {6, 6, 0, 0, nullptr, 155, {0x60, 0x08, 0x00}},
    {8, 1, 1, 127, nullptr, 127, {0x80, 0x6F, 0x00}},
    {8, 2, 2, 128, nullptr, 128, {0x80, 0x70, 0x00}},
    {8, 3, 3, 129, nullptr, 129, {0x80, 0x92, 0x01}},
    {8, 4, 4, 130, nullptr, 130, {0x80, 0x94, 0x01}},
    {8, 5, 5, 131, nullptr, 131, {0x80, 0x23, 0x02}},
    {8, 6, 6, 132, nullptr, 132, {0x80, 0x8A, 0x01}},
    {8, 7, 7, 133, nullptr, 133, {0x70, 0x08, 0x07}},
    {8, 8, 8, 134, nullptr, 134, {0x70, 0x08, 0x2B}},
    {8, 9, 9, 31, nullptr, 31, {0x70, 0x01, 0x06}},
    {8, 11, 10, 36, nullptr, 36, {0x70, 0x01, 0x1B}},
    {8, 10, 11, 32, nullptr, 32, {0x70, 0x01, 0x19}},
    {9, 1, 0, 0, nullptr, 139, {0x60, 0x00, 0x00}},
};

TEST(FunctionCatalogueTest, EveryRowHasItsTextsPlaceAndEntry) {
    // The count check keeps the catalogue from holding rows this table does not list.
    ASSERT_EQ(FunctionCatalogue().size(), std::size(kExpected));
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(testing::Message() << "type " << e.type << " value " << e.value);
        const BindingType type = static_cast<BindingType>(e.type);
        const CatalogueRow* row = FindFunction(type, e.value);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->offeredText, e.offered);
        EXPECT_EQ(row->describedText, e.described);
        // The item text is the fixed text when given, otherwise the offered id through the lookup,
        // otherwise empty.
        EXPECT_EQ(OfferedItemText(*row, FakeText),
                  e.offeredFixed ? e.offeredFixed : (e.offered ? FakeText(e.offered) : ""));
        EXPECT_EQ(row->Offered(), e.position > 0);
        if (e.position > 0) {
            const std::span<const CatalogueRow> offered = OfferedFunctions(type);
            ASSERT_GE(offered.size(), static_cast<std::size_t>(e.position));
            // Comparing addresses shows the offered span points at the same row FindFunction
            // returned, at index position - 1.
            EXPECT_EQ(&offered[e.position - 1], row);
        }
        // The encoders give each row the entry its meaning asks for.
        EXPECT_EQ(EncodeKeyEntry({3, e.type, row->value, 0}, std::nullopt), std::optional<KeyEntry>(e.bytes));
    }
}

TEST(FunctionCatalogueTest, SelectorsOfferEachFunctionOnce) {
    // These counts match the positions in kExpected: 8 mouse, 8 media, 3 DPI, 2 special and 11
    // shortcut items.
    const std::pair<BindingType, std::size_t> selectors[] = {
        {BindingType::kMouse, 8},   {BindingType::kMedia, 8},     {BindingType::kDpi, 3},
        {BindingType::kSpecial, 2}, {BindingType::kShortcut, 11},
    };
    for (auto [type, count] : selectors) {
        const std::span<const CatalogueRow> offered = OfferedFunctions(type);
        EXPECT_EQ(offered.size(), count) << static_cast<int>(type);
        std::set<KeyEntry> entries;
        for (const CatalogueRow& row : offered)
            entries.insert(*EncodeKeyEntry({0, static_cast<int>(row.type), row.value, 0}, std::nullopt));
        EXPECT_EQ(entries.size(), count) << "two items of one selector send the same function";
    }
    // Groups without a selector, and the out-of-range values 0 and 12, give an empty span.
    for (BindingType type : {BindingType::kKeyboard, BindingType::kMacro, BindingType::kFireKey,
                             BindingType::kDisabled, BindingType{0}, BindingType{12}})
        EXPECT_TRUE(OfferedFunctions(type).empty()) << static_cast<int>(type);
    // Mouse values run only to 10, so 11 has no row.
    EXPECT_EQ(FindFunction(BindingType::kMouse, 11), nullptr);
}

// value2 defaults to 0; only the keyboard and fire-key cases here pass 3.
KeyBinding Stored(int type, int value, std::string desc, int value2 = 0) {
    KeyBinding binding;
    binding.macro_type = type;
    binding.macro_value = value;
    binding.macro_value2 = value2;
    binding.macro_desc = std::move(desc);
    return binding;
}

TEST(FunctionCatalogueTest, DescribeBindingFollowsTheLanguageWhereTheCatalogueHasAText) {
    struct Case {
        KeyBinding binding;
        std::string shown;
    } cases[] = {
        {Stored(1, 4, "old"), "T111"},
        {Stored(1, 9, "old"), "T114"},
        {Stored(1, 11, "stored mouse"), "stored mouse"},  // no catalogue text
        {Stored(3, 2, "old"), "T121"},
        {Stored(6, 1, "old"), "T151"},                               // follows the language
        {Stored(6, 2, "DPI lock as stored"), "DPI lock as stored"},  // keeps its stored text
        {Stored(6, 5, "old"), "T154"},
        {Stored(8, 10, "old"), "T32"},
        {Stored(5, 1, "DPI +"), "DPI +"},
        {Stored(5, 3, "stored switch"), "stored switch"},
        {Stored(2, 4, "Shift+ Ctrl + A", 3), "Shift+ Ctrl + A"},
        {Stored(7, 50, "anything", 3), "T161"},
        {Stored(9, 1, "anything"), "T139"},
        {Stored(4, 7, "Custom 3"), "Custom 3"},  // English name in English
        {Stored(4, 7, "自定义4"), "T3514"},
        {Stored(0, 1, "unknown group"), "unknown group"},
        {Stored(12, 1, "unknown group"), "unknown group"},
    };
    // All cases use 1033. A row with a described id shows that text. A row with 0, or no row,
    // keeps the stored description. Keyboard bindings keep theirs. Fire keys show 161 whatever
    // their values, disabled shows 139, and a macro name stored in another language becomes text
    // 3514.
    for (const Case& c : cases)
        EXPECT_EQ(DescribeBinding(c.binding, 1033, FakeText), c.shown)
            << c.binding.macro_type << "/" << c.binding.macro_value;
}

TEST(FunctionCatalogueTest, MacroNamesOfOtherLanguagesAreShownInTheCurrentOne) {
    struct Case {
        int lcid;
        const char* stored;
        const char* shown;
    } cases[] = {
        {1033, "自定义4", "Macro4"},
        {1033, "カスタム 2", "Macro 2"},
        {1042, "自定义4", "自定义4"},  // a language without rules shows the stored name
        {2052, "Custom 3", "Macro 3"},
        {2052, "自定义 3", "自定义 3"},
        // A prefix ends the rule: a copy word after it stays as stored.
        {2052, "Custom 3 Copy", "Macro 3 Copy"},
        {1033, "Custom 3 Copy", "Custom 3 Copy"},
        {1033, "Jump 复制", "Jump  Copy"},
        {1028, "Jump Copy", "Jump  複製"},
        {1041, "Jump Копировать", "Jump  複製"},
        {1049, "Jump Copy", "Jump  Копировать"},
        {1049, "Пользоват 1", "Пользоват 1"},
        // Only the copy word at the end counts: the name before it is kept whole.
        {1033, "复制 list 复制", "复制 list  Copy"},
        {1033, "复制 list", "复制 list"},
        {1033, "", ""},
    };
    // A foreign prefix before the number becomes the given word and keeps the stored spacing
    // ("Macro4", "Macro 2"). A name already in the current language, or any name in a language
    // without rules, stays as stored. A copy word at the very end is replaced by the current
    // language's, and the separating space is kept, which gives two spaces.
    for (const Case& c : cases)
        EXPECT_EQ(RelocalisedMacroName(c.stored, c.lcid, "Macro"), c.shown) << c.lcid << " " << c.stored;
}

}  // namespace
}  // namespace vellomir

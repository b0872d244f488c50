#pragma once
// The function catalogue: every function a mouse button can be given, as one table that the key
// page, DescribeBinding and the tests share. A row names the function group and code (the
// `macro_type` and `macro_value` of a binding, FunctionCodes.h), the text of the selector item that
// offers it and the text that describes a stored binding of it. The bytes the mouse receives for a
// row are EncodeKeyEntry's (KeyEntries.h), which uses the same named codes.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "protocol/FunctionCodes.h"
#include "storage/KeyBinding.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

inline constexpr TextId kNoText = TextId{0};

struct CatalogueRow {
    BindingType type;
    int value;
    // The selector item: a language text, or a fixed text; neither when the function is not offered.
    TextId offeredText;
    const char* offeredFixedText;
    // The text of a stored binding; kNoText: the binding's stored description.
    TextId describedText;

    bool Offered() const { return offeredText != kNoText || offeredFixedText != nullptr; }
};

// Every row, grouped by function group; inside a group the offered rows come first, in the order in
// which the selector lists them.
std::span<const CatalogueRow> FunctionCatalogue();

// The rows a selector offers, in its order: groups Mouse, Media, Dpi, Special and Shortcut. Empty for
// the other groups (macros are offered from the stored macros; keyboard and fire-key functions have
// panels of their own).
std::span<const CatalogueRow> OfferedFunctions(BindingType type);

// The catalogue row of a function, if it has one.
const CatalogueRow* FindFunction(BindingType type, int value);

// The text of a selector item in the current language.
std::string OfferedItemText(const CatalogueRow& row, const TextLookup& text);

// The text that shows a stored binding: text 139 for Disabled, 161 for FireKey; for Mouse, Media,
// Special and Shortcut the row's described text where it has one; for a macro its stored name shown
// in the current language (RelocalisedMacroName); otherwise the stored description.
std::string DescribeBinding(const KeyBinding& binding, int lcid, const TextLookup& text);

// A macro name as stored with a macro binding, shown in language `lcid`: a default-name prefix of
// another language becomes `customWord` (the current language's kTextCustomWord); otherwise a copy
// word of another language at the end becomes the copy format of this language. Names in any other
// language, and names without such words, are shown as stored.
std::string RelocalisedMacroName(std::string_view stored, int lcid, std::string_view customWord);

}  // namespace vellomir

/*
 * Holds one table of bindable functions per binding type, with the text the key page offers in its
 * menus and the text used to describe a stored binding. OfferedFunctions slices a type's run of
 * offered rows out of that table. FindFunction looks a row up by type and value. DescribeBinding
 * turns a stored key binding into its label and falls back to the stored description when the
 * table gives none. Macro names stored with another language's default prefix or copy word are
 * rewritten into the caller's language.
 */
#include "protocol/FunctionCatalogue.h"

#include <algorithm>
#include <array>

#include "common/Text.h"

namespace vellomir {

namespace {

using BT = BindingType;

// A row whose menu text comes from the language lookup; an offered kNoText with no fixed text
// yields an empty item text in OfferedItemText.
constexpr CatalogueRow Row(BT type, int value, TextId offered, TextId described) {
    return {type, value, offered, nullptr, described};
}
// A row whose menu label is the same literal in every language; offeredText is kNoText so the
// fixed text is the only source.
constexpr CatalogueRow Fixed(BT type, int value, const char* offered, TextId described) {
    return {type, value, kNoText, offered, described};
}

// Row order matters: OfferedFunctions takes a type's rows from its first offered row up to the
// first row of another type or not offered. Each type's offered rows must therefore stand together
// before its non-offered ones, as the scroll-left and scroll-right rows follow the offered mouse
// rows.
constexpr CatalogueRow kCatalogue[] = {
    Row(BT::kMouse, mouse_function::kPrimary, kTextLeftClick, kTextLeftClick),
    Row(BT::kMouse, mouse_function::kSecondary, kTextRightClick, kTextRightClick),
    Row(BT::kMouse, mouse_function::kMiddle, kTextMiddleClick, kTextMiddleClick),
    Row(BT::kMouse, mouse_function::kForward, kTextForward, kTextForward),
    Row(BT::kMouse, mouse_function::kBack, kTextBack, kTextBack),
    Row(BT::kMouse, mouse_function::kRepeatedClick, kTextTripleClickItem, kTextTripleClick),
    Row(BT::kMouse, mouse_function::kWheelUp, kTextScrollUp, kTextScrollUp),
    Row(BT::kMouse, mouse_function::kWheelDown, kTextScrollDown, kTextScrollDown),
    Row(BT::kMouse, mouse_function::kDeviceCodeF5, kNoText, kTextScrollLeft),
    Row(BT::kMouse, mouse_function::kDeviceCodeF6, kNoText, kTextScrollRight),

    Row(BT::kMedia, media_function::kVolumeUp, kTextVolumeUp, kTextVolumeUp),
    Row(BT::kMedia, media_function::kVolumeDown, kTextVolumeDown, kTextVolumeDown),
    Row(BT::kMedia, media_function::kMute, kTextMute, kTextMute),
    Row(BT::kMedia, media_function::kMediaPlayer, kTextMediaPlayer, kTextMediaPlayer),
    Row(BT::kMedia, media_function::kPlayPause, kTextPlayPause, kTextPlayPause),
    Row(BT::kMedia, media_function::kPrevious, kTextPreviousTrack, kTextPreviousTrack),
    Row(BT::kMedia, media_function::kNext, kTextNextTrack, kTextNextTrack),
    Row(BT::kMedia, media_function::kStop, kTextStopMedia, kTextStopMedia),

    // DPI bindings always show the text they were stored with.
    Row(BT::kDpi, dpi_function::kDpiCycle, kTextDpiSwitch, kNoText),
    Fixed(BT::kDpi, dpi_function::kDpiUp, "DPI +", kNoText),
    Fixed(BT::kDpi, dpi_function::kDpiDown, "DPI -", kNoText),

    Row(BT::kSpecial, special_function::kCode4, kTextProfileSwitch, kTextProfileSwitch),
    Row(BT::kSpecial, special_function::kCode1, kTextDpiLock, kNoText),
    Row(BT::kSpecial, special_function::kKeepDefault3, kNoText, kTextLightingSwitch),
    Row(BT::kSpecial, special_function::kKeepDefault4, kNoText, kTextReportRateSwitch),
    Row(BT::kSpecial, special_function::kKeepDefault5, kNoText, kTextBatteryCheck),
    Row(BT::kSpecial, special_function::kKeepDefault6, kNoText, kTextPairing),

    Row(BT::kShortcut, shortcut_function::kBrightnessUp, kTextBrightnessUp, kTextBrightnessUp),
    Row(BT::kShortcut, shortcut_function::kBrightnessDown, kTextBrightnessDown, kTextBrightnessDown),
    Row(BT::kShortcut, shortcut_function::kCalculator, kTextCalculator, kTextCalculator),
    Row(BT::kShortcut, shortcut_function::kMyComputer, kTextFileManager, kTextFileManager),
    Row(BT::kShortcut, shortcut_function::kBrowserHome, kTextBrowserHome, kTextBrowserHome),
    Row(BT::kShortcut, shortcut_function::kMail, kTextEmail, kTextEmail),
    Row(BT::kShortcut, shortcut_function::kShowDesktop, kTextShowDesktop, kTextShowDesktop),
    Row(BT::kShortcut, shortcut_function::kTaskView, kTextSwitchWindows, kTextSwitchWindows),
    Row(BT::kShortcut, shortcut_function::kCopy, kTextCopyWord, kTextCopyWord),
    Row(BT::kShortcut, shortcut_function::kCut, kTextCut, kTextCut),
    Row(BT::kShortcut, shortcut_function::kPaste, kTextPaste, kTextPaste),

    // The disable button; its label is the described text.
    Row(BT::kDisabled, disabled_function::kNothing, kNoText, kTextDisabled),
};

// Relocalising stored macro names: per language, the default-name prefixes of the other languages
// and the copy words of the other languages with this language's copy format.
struct MacroNameLanguage {
    int lcid;
    // Prefixes of default names in the other languages; the first one the stored name starts with
    // is replaced.
    std::array<std::string_view, 4> prefixes;
    std::array<std::string_view, 3> copyWords;
    // printf format with one %s that receives the name without its copy word.
    const char* copyFormat;
};

// An empty copy word is skipped by the loop, and an lcid missing from this table leaves every name
// unchanged.
constexpr MacroNameLanguage kMacroNameLanguages[] = {
    {2052, {"Custom", "自定義", "カスタム", "Пользоват"}, {"Copy", "複製", "Копировать"}, "%s 复制"},
    {1033, {"自定义", "自定義", "カスタム", "Пользоват"}, {"复制", "複製", "Копировать"}, "%s Copy"},
    {1028, {"自定义", "Custom", "カスタム", "Пользоват"}, {"复制", "Copy", "Копировать"}, "%s 複製"},
    {1041, {"自定义", "Custom", "自定義", "Пользоват"}, {"复制", "Copy", "Копировать"}, "%s 複製"},
    {1049, {"自定义", "Custom", "自定義", "カスタム"}, {"复制", "Copy", ""}, "%s Копировать"},
};

// Only these types take their label from describedText; DPI rows are left out so their bindings
// keep the stored text.
bool DescribedByCatalogue(BT type) {
    return type == BT::kMouse || type == BT::kMedia || type == BT::kSpecial || type == BT::kShortcut;
}

}  // namespace

std::span<const CatalogueRow> FunctionCatalogue() {
    return kCatalogue;
}

// When a type has no offered row, first and last are both the end and the span is empty.
std::span<const CatalogueRow> OfferedFunctions(BindingType type) {
    const std::span<const CatalogueRow> all(kCatalogue);
    const auto first = std::find_if(all.begin(), all.end(), [type](const CatalogueRow& row) {
        return row.type == type && row.Offered();
    });
    const auto last = std::find_if(
        first, all.end(), [type](const CatalogueRow& row) { return row.type != type || !row.Offered(); });
    return {first, last};
}

// Linear scan that returns the first row matching both type and value, or null when none does.
const CatalogueRow* FindFunction(BindingType type, int value) {
    for (const CatalogueRow& row : kCatalogue) {
        if (row.type == type && row.value == value) return &row;
    }
    return nullptr;
}

std::string OfferedItemText(const CatalogueRow& row, const TextLookup& text) {
    // A fixed text takes precedence over the language lookup.
    if (row.offeredFixedText != nullptr) return row.offeredFixedText;
    return row.offeredText == kNoText ? std::string() : text(row.offeredText);
}

// Prefixes are checked before copy words and only one rewrite is made. With lcid 1033 and stored
// "Macro复制", the copy word "复制" is cut off and "%s Copy" gives "Macro Copy". A name starting with
// "自定义" instead gets customWord in place of that prefix, and the rest of the name is kept.
std::string RelocalisedMacroName(std::string_view stored, int lcid, std::string_view customWord) {
    const auto language = std::find_if(std::begin(kMacroNameLanguages), std::end(kMacroNameLanguages),
                                       [lcid](const MacroNameLanguage& l) { return l.lcid == lcid; });
    if (language == std::end(kMacroNameLanguages)) return std::string(stored);
    for (std::string_view prefix : language->prefixes) {
        if (stored.starts_with(prefix))
            return std::string(customWord) + std::string(stored.substr(prefix.size()));
    }
    for (std::string_view word : language->copyWords) {
        if (word.empty() || !stored.ends_with(word)) continue;
        // The copy word is the one at the end, as the macro list shows names: "Copy list Copy" keeps
        // "Copy list".
        const std::string before(stored.substr(0, stored.size() - word.size()));
        return StrFormat(language->copyFormat, before.c_str());
    }
    return std::string(stored);
}

// macro_type is read as a BindingType. Disabled, rapid-fire and macro bindings have fixed
// handling. Catalogue types use the row's describedText. Everything else, including DPI bindings
// and values with no row, shows the stored macro_desc.
std::string DescribeBinding(const KeyBinding& binding, int lcid, const TextLookup& text) {
    const BT type = static_cast<BT>(binding.macro_type);
    switch (type) {
        case BT::kDisabled:
            return text(kTextDisabled);
        case BT::kFireKey:
            return text(kTextRapidFire);
        case BT::kMacro:
            return RelocalisedMacroName(binding.macro_desc, lcid, text(kTextCustomWord));
        default:
            break;
    }
    if (DescribedByCatalogue(type)) {
        const CatalogueRow* row = FindFunction(type, binding.macro_value);
        // A row with no described text, such as the special DPI lock, falls through to the stored
        // description.
        if (row != nullptr && row->describedText != kNoText) return text(row->describedText);
    }
    return binding.macro_desc;
}

}  // namespace vellomir

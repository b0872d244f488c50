/*
 * Turns the command-line words for a button's function into the KeyBinding the key page would
 * store, and names stored bindings back. ParseFunction tries the fixed-function table first, then
 * the words disable, default, key, fire and macro. The key form goes through ParseKeyCombination,
 * which splits on '+', sets modifier flags through member pointers and resolves at most one key
 * with FindKey. FunctionCommandName and FixedFunctionNames read the same table as the parser, so
 * an entry added there is both accepted and shown. Results are FunctionParse values built by
 * Accept or Refuse.
 */
#include "app/CliFunctions.h"

#include <array>

#include "app/CliValues.h"
#include "common/Text.h"
#include "macros/KeyNames.h"
#include "protocol/FunctionCatalogue.h"
#include "protocol/VirtualKeys.h"

namespace vellomir {

namespace {

// One fixed function: its command-line name and the (group, value) pair stored as macro_type and
// macro_value. ParseFunction and FunctionCommandName match on these fields.
struct FixedFunction {
    std::string_view name;
    BindingType type;
    int value;
    int descText;             // 0: `desc` below
    std::string_view desc{};  // literal description
};

// In the order the key page offers them; the description is the text of the page's selector item.
constexpr std::array<FixedFunction, 32> kFixedFunctions = {{
    {"left", BindingType::kMouse, mouse_function::kPrimary},
    {"right", BindingType::kMouse, mouse_function::kSecondary},
    {"middle", BindingType::kMouse, mouse_function::kMiddle},
    {"forward", BindingType::kMouse, mouse_function::kForward},
    {"back", BindingType::kMouse, mouse_function::kBack},
    {"triple-click", BindingType::kMouse, mouse_function::kRepeatedClick},
    {"scroll-up", BindingType::kMouse, mouse_function::kWheelUp},
    {"scroll-down", BindingType::kMouse, mouse_function::kWheelDown},
    {"volume-up", BindingType::kMedia, media_function::kVolumeUp},
    {"volume-down", BindingType::kMedia, media_function::kVolumeDown},
    {"mute", BindingType::kMedia, media_function::kMute},
    {"media-player", BindingType::kMedia, media_function::kMediaPlayer},
    {"play-pause", BindingType::kMedia, media_function::kPlayPause},
    {"previous-track", BindingType::kMedia, media_function::kPrevious},
    {"next-track", BindingType::kMedia, media_function::kNext},
    {"stop", BindingType::kMedia, media_function::kStop},
    {"dpi-switch", BindingType::kDpi, dpi_function::kDpiCycle},
    {"dpi-up", BindingType::kDpi, dpi_function::kDpiUp},
    {"dpi-down", BindingType::kDpi, dpi_function::kDpiDown},
    {"profile-switch", BindingType::kSpecial, special_function::kCode4},
    {"dpi-lock", BindingType::kSpecial, special_function::kCode1},
    {"brightness-up", BindingType::kShortcut, shortcut_function::kBrightnessUp},
    {"brightness-down", BindingType::kShortcut, shortcut_function::kBrightnessDown},
    {"calculator", BindingType::kShortcut, shortcut_function::kCalculator},
    {"file-manager", BindingType::kShortcut, shortcut_function::kMyComputer},
    {"browser-home", BindingType::kShortcut, shortcut_function::kBrowserHome},
    {"email", BindingType::kShortcut, shortcut_function::kMail},
    {"show-desktop", BindingType::kShortcut, shortcut_function::kShowDesktop},
    {"switch-windows", BindingType::kShortcut, shortcut_function::kTaskView},
    {"copy", BindingType::kShortcut, shortcut_function::kCopy},
    {"paste", BindingType::kShortcut, shortcut_function::kPaste},
    {"cut", BindingType::kShortcut, shortcut_function::kCut},
}};

// Words for keys whose names are symbols or ambiguous; every other key is typed by its shown name
// (KeyName) in command-line form: "a", "f5", "page-up", "print-screen", "num-enter".
struct KeyAlias {
    std::string_view name;
    int virtualKey;
};
// Looked up before the scan over shown key names, so an alias wins whenever both could match.
constexpr std::array<KeyAlias, 29> kKeyAliases = {{
    {"return", 13},        {"escape", 27},         {"minus", 189},     {"equal", 187},
    {"left-bracket", 219}, {"right-bracket", 221}, {"backslash", 220}, {"semicolon", 186},
    {"apostrophe", 222},   {"grave", 192},         {"comma", 188},     {"period", 190},
    {"slash", 191},        {"menu", 93},           {"kp-divide", 111}, {"kp-multiply", 106},
    {"kp-minus", 109},     {"kp-plus", 107},       {"kp-enter", 108},  {"kp-0", 96},
    {"kp-1", 97},          {"kp-2", 98},           {"kp-3", 99},       {"kp-4", 100},
    {"kp-5", 101},         {"kp-6", 102},          {"kp-7", 103},      {"kp-8", 104},
    {"kp-9", 105},
}};
// Upper bound of FindKey's scan over codes 1 to 255.
constexpr int kHighestVirtualKey = 255;

// toggle points at a bool member of ModifierToggles, so several words share one flag: ctrl and
// control, and win, super and meta.
struct Modifier {
    std::string_view name;
    bool ModifierToggles::*toggle;
};
constexpr std::array<Modifier, 7> kModifiers = {{{"ctrl", &ModifierToggles::ctrl},
                                                 {"control", &ModifierToggles::ctrl},
                                                 {"shift", &ModifierToggles::shift},
                                                 {"alt", &ModifierToggles::alt},
                                                 {"win", &ModifierToggles::win},
                                                 {"super", &ModifierToggles::win},
                                                 {"meta", &ModifierToggles::win}}};

// The virtual-key code and shown name of one key that the mouse can send; false when the name is
// unknown.
bool FindKey(const std::string& name, int& virtualKey, std::string& shown) {
    // A found value of 0 means "not found", so no key with code 0 can be chosen. Aliases are
    // checked first, and the last matching alias is kept. Only if none matches are codes 1 to 255
    // scanned, keeping those VirtualKeyToUsage maps to nonzero and comparing the command-line form
    // of their shown name. The loop condition stops at the first match. For example, "kp-enter"
    // resolves from the alias table without any scan.
    int found = 0;
    for (const KeyAlias& alias : kKeyAliases) {
        if (alias.name == name) found = alias.virtualKey;
    }
    for (int code = 1; found == 0 && code <= kHighestVirtualKey; ++code) {
        if (VirtualKeyToUsage(code) != 0 && CommandLineName(KeyName(code)) == name) found = code;
    }
    // An alias whose code has no shown name is refused here as unknown.
    if (found == 0 || KeyName(found).empty()) return false;
    virtualKey = found;
    shown = std::string(KeyName(found));
    return true;
}

// ok stays false. outOfRange separates "understood but a number is out of bounds" from other
// refusals.
FunctionParse Refuse(std::string error, bool outOfRange = false) {
    FunctionParse parse;
    parse.error = std::move(error);
    parse.outOfRange = outOfRange;
    return parse;
}

FunctionParse Accept(FunctionChoice choice) {
    FunctionParse parse;
    parse.ok = true;
    parse.choice = std::move(choice);
    return parse;
}

}  // namespace

// An int that matches none of the listed BindingType values returns an empty string.
const char* FunctionGroupName(int type) {
    switch (static_cast<BindingType>(type)) {
        case BindingType::kMouse:
            return "mouse";
        case BindingType::kKeyboard:
            return "keyboard";
        case BindingType::kMedia:
            return "media";
        case BindingType::kMacro:
            return "macro";
        case BindingType::kDpi:
            return "dpi";
        case BindingType::kSpecial:
            return "special";
        case BindingType::kFireKey:
            return "fire-key";
        case BindingType::kShortcut:
            return "shortcut";
        case BindingType::kDisabled:
            return "disabled";
    }
    return "";
}

// Exact table pairs come first, so (kMouse, kPrimary) gives "left". Then whole groups map to one
// verb: any keyboard value gives "key", any fire-key value "fire", any macro "macro". Mouse,
// media, DPI, special or shortcut values missing from the table give "". "default" is never
// returned.
std::string FunctionCommandName(int type, int value) {
    for (const FixedFunction& function : kFixedFunctions) {
        if (static_cast<int>(function.type) == type && function.value == value)
            return std::string(function.name);
    }
    switch (static_cast<BindingType>(type)) {
        case BindingType::kKeyboard:
            return "key";
        case BindingType::kFireKey:
            return "fire";
        case BindingType::kMacro:
            return "macro";
        case BindingType::kDisabled:
            return "disable";
        default:
            return "";
    }
}

std::vector<std::string_view> FixedFunctionNames() {
    std::vector<std::string_view> names;
    for (const FixedFunction& function : kFixedFunctions)
        names.push_back(function.name);
    return names;
}

// out is reset first, so a refused parse leaves no stale key or flags. Each '+'-separated part is
// normalised by CommandLineName. A modifier may repeat, but only one non-modifier key is allowed.
// For example, "ctrl+shift+a" sets ctrl and shift and resolves "a". "alt" alone succeeds with
// virtualKey 0 and an empty keyName.
bool ParseKeyCombination(std::string_view text, KeyCombination& out, std::string& error) {
    out = {};
    const std::string whole(text);
    bool any = false;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = whole.find('+', start);
        const std::string part = CommandLineName(
            whole.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        // An empty part, as in "ctrl++a", a trailing "+", or empty text, is refused instead of
        // being skipped.
        if (part.empty()) {
            error = "empty key in \"" + whole + "\"";
            return false;
        }
        bool modifier = false;
        for (const Modifier& candidate : kModifiers) {
            if (candidate.name == part) {
                out.modifiers.*candidate.toggle = true;
                modifier = true;
            }
        }
        if (!modifier) {
            if (out.virtualKey != 0) {
                error = "more than one key in \"" + whole + "\"; a combination is modifiers and one key";
                return false;
            }
            if (!FindKey(part, out.virtualKey, out.keyName)) {
                error = "unknown key \"" + part + "\" (keys: a-z, 0-9, f1-f24, enter, esc, space, tab, ...)";
                return false;
            }
        }
        any = true;
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    if (!any) {
        error = "no key in \"" + whole + "\"";
        return false;
    }
    // The scan in FindKey only accepts codes with a usage, but aliases are not checked that way.
    // This catches an aliased key the mouse cannot send. Modifier-only input, with virtualKey 0,
    // skips the check.
    if (out.virtualKey != 0 && VirtualKeyToUsage(out.virtualKey) == 0) {
        error = "the key \"" + out.keyName + "\" cannot be sent by the mouse";
        return false;
    }
    return true;
}

// words[0] is normalised by CommandLineName. extra counts the words after it, and each form
// demands its exact count. The unknown-function message quotes the word as typed, not the
// normalised name.
FunctionParse ParseFunction(std::span<const std::string> words, const TextLookup& text) {
    if (words.empty()) return Refuse("no function given");
    const std::string name = CommandLineName(words[0]);
    const std::size_t extra = words.size() - 1;

    for (const FixedFunction& function : kFixedFunctions) {
        if (function.name != name) continue;
        if (extra != 0) return Refuse("the function \"" + name + "\" takes no further words");
        FunctionChoice choice;
        choice.binding.macro_type = static_cast<int>(function.type);
        choice.binding.macro_value = function.value;
        // If the catalogue has no row for this pair, macro_desc keeps its default value.
        if (const CatalogueRow* row = FindFunction(function.type, function.value)) {
            choice.binding.macro_desc = OfferedItemText(*row, text);
        }
        return Accept(std::move(choice));
    }
    if (name == "disable") {
        if (extra != 0) return Refuse("\"disable\" takes no further words");
        FunctionChoice choice;
        choice.binding = DisabledBinding(text(kTextDisabled));
        return Accept(std::move(choice));
    }
    // Only the kind is set. The binding stays default-constructed, since this form stands for the
    // stored binding being removed.
    if (name == "default") {
        if (extra != 0) return Refuse("\"default\" takes no further words");
        FunctionChoice choice;
        choice.kind = FunctionChoice::Kind::kDefault;
        return Accept(std::move(choice));
    }
    if (name == "key") {
        if (extra != 1) return Refuse("\"key\" takes one combination, such as ctrl+shift+a");
        KeyCombination combination;
        std::string error;
        if (!ParseKeyCombination(words[1], combination, error)) return Refuse(error);
        const auto binding =
            KeyCombinationBinding(combination.virtualKey, combination.keyName, combination.modifiers);
        // KeyCombinationBinding can return nothing even after a successful parse; that case is
        // refused as "no key".
        if (!binding) return Refuse("no key in \"" + words[1] + "\"");
        FunctionChoice choice;
        choice.binding = *binding;
        return Accept(std::move(choice));
    }
    // Both numbers are range-checked, but the binding is built from words[1] and words[2] as
    // typed, not from the parsed values. For example, "fire 10 3" stores the texts "10" and "3".
    if (name == "fire") {
        if (extra != 2)
            return Refuse("\"fire\" takes the interval in ms (5-255) and the number of times (0-255)");
        const auto interval = ParseWholeNumber(words[1]);
        const auto times = ParseWholeNumber(words[2]);
        if (!interval || !times) return Refuse("\"fire\" takes two whole numbers: interval (ms) and times");
        // The panel's edits would clamp; a command refuses instead, so nothing unexpected is stored.
        if (*interval < kFireKeyIntervalMin || *interval > kFireKeyIntervalMax) {
            return Refuse(StrFormat("fire interval %d ms is out of range: %d to %d", *interval,
                                    kFireKeyIntervalMin, kFireKeyIntervalMax),
                          true);
        }
        if (*times < 0 || *times > kFireKeyTimesMax) {
            return Refuse(StrFormat("fire times %d is out of range: 0 to %d", *times, kFireKeyTimesMax),
                          true);
        }
        FunctionChoice choice;
        choice.binding = FireKeyBinding(words[1], words[2], text(kTextFireKey));
        return Accept(std::move(choice));
    }
    // The macro is not resolved here. choice.macro keeps the id or name as typed, and only the
    // binding's group is set, so resolving it is left to the caller.
    if (name == "macro") {
        if (extra != 1) return Refuse("\"macro\" takes the macro's id or name");
        FunctionChoice choice;
        choice.kind = FunctionChoice::Kind::kMacro;
        choice.binding.macro_type = static_cast<int>(BindingType::kMacro);
        choice.macro = words[1];
        return Accept(std::move(choice));
    }
    return Refuse("unknown function \"" + words[0] + "\"; see \"vellomir-cli help button\"");
}

}  // namespace vellomir

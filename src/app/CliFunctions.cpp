#include "app/CliFunctions.h"

#include <array>

#include "app/CliValues.h"
#include "common/Text.h"
#include "protocol/FunctionCatalogue.h"
#include "protocol/VirtualKeys.h"

namespace vellomir {

namespace {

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

struct KeyName {
    std::string_view name;  // as typed (lower case)
    int virtualKey;
    std::string_view shown;  // in the stored description
};

// Keys by name; letters, digits and F1-F24 are handled apart.
constexpr std::array<KeyName, 49> kKeyNames = {{
    {"enter", 13, "Enter"},
    {"return", 13, "Enter"},
    {"esc", 27, "Esc"},
    {"escape", 27, "Esc"},
    {"backspace", 8, "Backspace"},
    {"tab", 9, "Tab"},
    {"space", 32, "Space"},
    {"minus", 189, "-"},
    {"equal", 187, "="},
    {"left-bracket", 219, "["},
    {"right-bracket", 221, "]"},
    {"backslash", 220, "\\"},
    {"semicolon", 186, ";"},
    {"apostrophe", 222, "'"},
    {"grave", 192, "`"},
    {"comma", 188, ","},
    {"period", 190, "."},
    {"slash", 191, "/"},
    {"caps-lock", 20, "Caps Lock"},
    {"print-screen", 44, "Prnt Scrn"},
    {"scroll-lock", 145, "Scroll Lock"},
    {"pause", 19, "Pause"},
    {"insert", 45, "Insert"},
    {"home", 36, "Home"},
    {"page-up", 33, "Page Up"},
    {"delete", 46, "Delete"},
    {"end", 35, "End"},
    {"page-down", 34, "Page Down"},
    {"right", 39, "Right"},
    {"left", 37, "Left"},
    {"down", 40, "Down"},
    {"up", 38, "Up"},
    {"num-lock", 144, "Num Lock"},
    {"kp-divide", 111, "Num /"},
    {"kp-multiply", 106, "Num *"},
    {"kp-minus", 109, "Num -"},
    {"kp-plus", 107, "Num +"},
    {"kp-enter", 108, "Num Enter"},
    {"kp-1", 97, "Num 1"},
    {"kp-2", 98, "Num 2"},
    {"kp-3", 99, "Num 3"},
    {"kp-4", 100, "Num 4"},
    {"kp-5", 101, "Num 5"},
    {"kp-6", 102, "Num 6"},
    {"kp-7", 103, "Num 7"},
    {"kp-8", 104, "Num 8"},
    {"kp-9", 105, "Num 9"},
    {"kp-0", 96, "Num 0"},
    {"menu", 93, "Application"},
}};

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

// The virtual-key code and shown name of one key; false when the name is unknown.
bool FindKey(const std::string& name, int& virtualKey, std::string& shown) {
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        shown = ToUpperAscii(name);
        virtualKey = static_cast<unsigned char>(shown[0]);
        return true;
    }
    if (name.size() >= 2 && name[0] == 'f') {
        if (const auto number = ParseWholeNumber(std::string_view(name).substr(1));
            number && *number >= 1 && *number <= 24) {
            virtualKey = 111 + *number;  // F1 is 112
            shown = StrFormat("F%d", *number);
            return true;
        }
    }
    for (const KeyName& key : kKeyNames) {
        if (key.name == name) {
            virtualKey = key.virtualKey;
            shown = key.shown;
            return true;
        }
    }
    return false;
}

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

bool ParseKeyCombination(std::string_view text, KeyCombination& out, std::string& error) {
    out = {};
    const std::string whole(text);
    bool any = false;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = whole.find('+', start);
        const std::string part = CommandLineName(
            whole.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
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
    if (out.virtualKey != 0 && VirtualKeyToUsage(out.virtualKey) == 0) {
        error = "the key \"" + out.keyName + "\" cannot be sent by the mouse";
        return false;
    }
    return true;
}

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
        if (!binding) return Refuse("no key in \"" + words[1] + "\"");
        FunctionChoice choice;
        choice.binding = *binding;
        return Accept(std::move(choice));
    }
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

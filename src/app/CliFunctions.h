#pragma once
// Button functions as the command line names them, turned into the binding the key page would store:
//
//   left | right | middle | forward | back | triple-click | scroll-up | scroll-down      (mouse)
//   volume-up | volume-down | mute | media-player | play-pause | previous-track |
//   next-track | stop                                                                (multimedia)
//   dpi-switch | dpi-up | dpi-down                                                    (DPI)
//   profile-switch | dpi-lock                                                         (special)
//   brightness-up | brightness-down | calculator | file-manager | browser-home | email |
//   show-desktop | switch-windows | copy | paste | cut                                (shortcuts)
//   key COMBINATION       e.g. key ctrl+shift+a, key f5, key alt (modifiers alone)
//   fire INTERVAL TIMES   repeated click: interval 5-255 ms, 0-255 times
//   macro MACRO           a stored macro, by id or name
//   disable               the button does nothing
//   default               the model's own function (the stored binding is removed)

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/FunctionCodes.h"
#include "protocol/KeyPageRules.h"
#include "storage/KeyBinding.h"
#include "texts/LanguageTexts.h"

namespace vellomir {

struct FunctionChoice {
    enum class Kind { kBinding, kMacro, kDefault };
    Kind kind = Kind::kBinding;
    // kBinding: the group, values and description, as the key page stores them (profile, layer and
    // key are the caller's).
    KeyBinding binding;
    std::string macro;  // kMacro: the macro's id or name as typed
};

struct FunctionParse {
    bool ok = false;
    bool outOfRange = false;  // understood, but a number is outside its range (error says which)
    FunctionChoice choice;
    std::string error;
};

// Parses the words after the button; `text` gives the language texts the descriptions are made of.
FunctionParse ParseFunction(std::span<const std::string> words, const TextLookup& text);

// The group name of a binding type ("mouse", "keyboard", ...; "" for an unknown type).
const char* FunctionGroupName(int type);
// The command-line name of a stored binding ("left", "key", "fire", "macro", "disable"); empty when
// the command line has no name for it.
std::string FunctionCommandName(int type, int value);

// The names of the fixed functions, for help texts and error messages.
std::vector<std::string_view> FixedFunctionNames();

// A key combination such as "ctrl+shift+a": the captured key's virtual-key code and name (0 and
// empty for modifiers alone) and the modifier toggles, as the key-combination panel has them.
struct KeyCombination {
    int virtualKey = 0;
    std::string keyName;
    ModifierToggles modifiers;
};
bool ParseKeyCombination(std::string_view text, KeyCombination& out, std::string& error);

}  // namespace vellomir

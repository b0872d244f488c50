// The button verbs: a function for one button, stored as the key page stores it and sent with the
// key job (with the macro's events when a macro was bound), and all buttons back to their defaults.

#include "app/CliConfiguration.h"
#include "app/CliFunctions.h"
#include "app/CliValues.h"
#include "app/CliVerbs.h"
#include "common/Text.h"
#include "storage/KeyBindingStore.h"
#include "storage/MacroStore.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {

// A button by its number in "show" or its name.
const CliButton* FindButton(const std::vector<CliButton>& buttons, const std::string& wanted) {
    const auto number = ParseWholeNumber(wanted);
    for (const CliButton& button : buttons) {
        if (number ? button.number == *number : CommandLineName(button.name) == CommandLineName(wanted)) {
            return &button;
        }
    }
    return nullptr;
}

// A stored macro by its id or name.
std::optional<MacroInfo> FindMacro(const std::string& wanted) {
    std::vector<MacroInfo> macros;
    ListMacros(macros);
    const auto id = ParseWholeNumber(wanted);
    for (const MacroInfo& macro : macros) {
        if (id ? macro.macro_id == *id : macro.name == wanted) return macro;
    }
    return std::nullopt;
}

}  // namespace

CliOutcome ButtonVerb(CliContext& context) {
    CliSession& session = context.session;
    const int profile = session.CurrentProfile();
    const std::vector<CliButton> buttons = ReadButtons(session, profile);
    const CliButton* button = FindButton(buttons, context.Operand(0));
    if (button == nullptr) {
        std::string names;
        for (const CliButton& each : buttons)
            names += StrFormat("\n  %d %s", each.number, each.name.c_str());
        return CliOutcome::Fail(kExitOutOfRange, "the " + session.ModelName(session.CurrentType()) +
                                                     " has no button \"" + context.Operand(0) +
                                                     "\"; its buttons are:" + names);
    }
    const std::vector<std::string> words(context.arguments.operands.begin() + 1,
                                         context.arguments.operands.end());
    const FunctionParse parse = ParseFunction(words, [&session](int id) { return session.Text(id); });
    if (!parse.ok) return CliOutcome::Fail(parse.outOfRange ? kExitOutOfRange : kExitUsage, parse.error);
    const FunctionChoice& choice = parse.choice;

    KeyBinding binding = choice.binding;
    binding.profile = profile;
    binding.fn_layer = 0;
    binding.key_code = button->keyValue;
    const std::string label =
        StrFormat("profile %d, button %d (%s)", profile, button->number, button->name.c_str());

    if (choice.kind == FunctionChoice::Kind::kDefault) {
        // As "reset this button": saving a binding without values removes the stored one.
        binding.macro_type = static_cast<int>(BindingType::kMouse);
        // Saving a binding without values only deletes and returns 0 either way; the check below says
        // whether the row is gone.
        static_cast<void>(SaveKeyBinding(binding));
        KeyBinding left;
        if (GetKeyBinding(profile, button->keyValue, left)) {
            return CliOutcome::Fail(kExitFailed,
                                    "the profile store did not take the change; nothing was sent");
        }
        return SendAndReport(context, kJobWriteKeys, label + ": its default function");
    }
    // The key page's guard: the locked key keeps its function, and a key without an entry in the
    // mouse's key table has nowhere to take one.
    switch (CheckKeyAssignment(button->keyValue)) {
        case KeyAssignment::kAllowed:
            break;
        case KeyAssignment::kLocked:
            return CliOutcome::Fail(kExitOutOfRange, session.Text(kTextLeftButtonLocked));
        case KeyAssignment::kOutsideTable:
            return CliOutcome::Fail(kExitOutOfRange, label + ": " + session.Text(kTextNotAllowed));
    }

    if (choice.kind == FunctionChoice::Kind::kMacro) {
        const auto macro = FindMacro(choice.macro);
        if (!macro) {
            return CliOutcome::Fail(kExitOutOfRange,
                                    "there is no macro \"" + choice.macro + "\" (see \"macros\")");
        }
        binding.macro_value = macro->macro_id;
        binding.macro_desc = macro->name;
    }
    if (SaveKeyBinding(binding) <= 0) {
        return CliOutcome::Fail(kExitFailed, "the profile store did not take the change; nothing was sent");
    }
    // The key job sends the macro's events only for the pending macro, which must be known before
    // the job is queued.
    if (choice.kind == FunctionChoice::Kind::kMacro) session.state().AddPendingMacro(button->keyValue);
    return SendAndReport(context, kJobWriteKeys, label + ": " + DescribeStoredBinding(session, binding));
}

CliOutcome ResetButtonsVerb(CliContext& context) {
    CliSession& session = context.session;
    if (!DeleteKeyBindings(session.CurrentProfile())) {
        return CliOutcome::Fail(kExitFailed, "the profile store did not take the change; nothing was sent");
    }
    return SendAndReport(
        context, kJobWriteKeys,
        StrFormat("profile %d: every button has its default function", session.CurrentProfile()));
}

}  // namespace vellomir

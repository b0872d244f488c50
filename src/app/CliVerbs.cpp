/*
 * Defines one constant table of the 33 verbs, which CliVerbs hands out in the same order it is
 * written, so the grouping in the source (reading, device and profile, DPI, lighting, buttons,
 * files, updates) is the order callers see. FindVerb picks one entry by name and accepts a single
 * alternative spelling. ReportDone is the common way for a verb to print the result of a change:
 * either as a plain line or, with --json, as an object that also names the current profile. The
 * table entries point to handlers through CliHandler, so each verb's run field has to match one of
 * the declared handler functions.
 */
#include "app/CliVerbs.h"

#include <array>

#include "app/CliJson.h"

namespace vellomir {

namespace {

// Each entry gives, in order, the name, synopsis, summary, details, minimum and maximum operands,
// verb options and needs, followed by the handler. "button" has a maximum of -1 because FUNCTION
// can take extra words ("fire 10 3", "key ctrl+a"). "light" accepts zero or one operand and then
// names its four options in one string separated by blanks. Only "export-profile" has the
// "profile" option. The details texts include "\n" breaks for help output, and the colour names
// listed for "dpi-colour" must be kept in step with kColourNames in CliValues.
constexpr std::array<CliVerb, 33> kVerbs = {{
    // Reading.
    {"show", "", "show the current configuration (the default verb)",
     "Prints the chosen mouse, its profiles, DPI stages with colours, report rate, lift-off distance,\n"
     "sensor and power options, lighting and every button's function. The settings the mouse keeps are\n"
     "read from it first; without the mouse (switched off, or not connected) the stored values are shown\n"
     "and marked as such. Buttons are always the profile's: the mouse is not asked for them.",
     0, 0, "", CliNeeds::kProfiles, ShowVerb},
    {"list", "", "list the supported models and which of them are connected",
     "Exits with 0 when a supported mouse is connected, 5 when none is, and 7 when one is connected but\n"
     "may not be opened (the udev rule is missing).",
     0, 0, "", CliNeeds::kScan, ListVerb},
    {"models", "", "list the models of the catalogue and where the program's data lies (no device scan)",
     "--list is the same.", 0, 0, "", CliNeeds::kProgram, ModelsVerb},
    {"macros", "", "list the stored macros of the current model", "", 0, 0, "", CliNeeds::kProfiles,
     MacrosVerb},
    {"language", "[LCID]", "show the language, or choose it (as the settings page does)",
     "Without LCID: the current language and those offered. With LCID (such as 1033 for English): that\n"
     "language is stored for both programs. --language LCID does the same for any verb.",
     0, 1, "", CliNeeds::kProgram, LanguageVerb},
    {"watch", "", "print what the mouse reports until Ctrl-C (--watch is the same)", "", 0, 0, "",
     CliNeeds::kScan, WatchVerb},

    // Device and profile.
    {"device", "MODEL", "choose the device the program works on, by model name or device type",
     "The choice is kept for later runs, as the device list of the window keeps it. --device MODEL\n"
     "chooses for one command only.",
     1, 1, "", CliNeeds::kProgram, DeviceVerb},
    {"profile", "NUMBER", "switch to profile NUMBER and write it to the mouse", "", 1, 1, "",
     CliNeeds::kMouse, ProfileVerb},

    // DPI and performance.
    {"dpi", "STAGE DPI", "set the DPI of a stage of the current profile (stages count from 1)",
     "The value is rounded to the steps the mouse's sensor takes; values outside its range are refused.", 2,
     2, "", CliNeeds::kMouse, DpiVerb},
    {"stages", "COUNT", "set the number of DPI stages (1 to 6)", "", 1, 1, "", CliNeeds::kMouse, StagesVerb},
    {"stage", "STAGE", "make a DPI stage the active one", "", 1, 1, "", CliNeeds::kMouse, StageVerb},
    {"dpi-colour", "STAGE COLOUR", "set the indicator colour of a DPI stage",
     "COLOUR is #RRGGBB or a name: red, green, blue, yellow, cyan, magenta, white, orange, black.", 2, 2, "",
     CliNeeds::kMouse, DpiColourVerb},
    {"rate", "HZ", "set the report rate (125, 250, 500, 1000; 2000, 4000, 8000 where the mouse has them)", "",
     1, 1, "", CliNeeds::kMouse, RateVerb},
    {"liftoff", "MM", "set the lift-off distance: 1 or 2 (mm)", "", 1, 1, "", CliNeeds::kMouse, LiftOffVerb},
    {"sensor", "OPTION on|off", "switch a sensor option: motion-sync, ripple-control, angle-snapping", "", 2,
     2, "", CliNeeds::kMouse, SensorVerb},
    {"response", "MS", "set the button response time (4 to 20 ms)", "", 1, 1, "", CliNeeds::kMouse,
     ResponseVerb},
    {"sleep", "TIME", "set the sleep time: 10s, 30s, 1min, 2min, 5min, 10min, 20min or 30min", "", 1, 1, "",
     CliNeeds::kMouse, SleepVerb},
    {"wake-on-move", "on|off", "wake the mouse when it is moved", "", 1, 1, "", CliNeeds::kMouse,
     WakeOnMoveVerb},
    {"lights-off-on-move", "on|off", "switch the lights off while the mouse moves", "", 1, 1, "",
     CliNeeds::kMouse, LightsOffOnMoveVerb},
    {"reset-dpi", "", "restore the model's DPI stages and colours", "", 0, 0, "", CliNeeds::kMouse,
     ResetDpiVerb},

    // Lighting.
    {"light", "[EFFECT] [--brightness N] [--speed N] [--colour C] [--colours C1,...,C7]",
     "choose the lighting effect and set its brightness, speed and colours",
     "EFFECT is one the model offers: flowing, breathing, steady, neon, rainbow-wave, off. Without it the\n"
     "current effect is changed. Brightness and speed are 0 to 4; each effect takes only the settings it\n"
     "has (\"show\" lists them).",
     0, 1, "brightness speed colour colours", CliNeeds::kMouse, LightVerb},
    {"reset-light", "", "let the mouse restore its lighting and read it back", "", 0, 0, "", CliNeeds::kMouse,
     ResetLightVerb},

    // Buttons.
    {"button", "BUTTON FUNCTION...", "give a button a function (BUTTON: its number or name from \"show\")",
     "FUNCTION is one of:\n"
     "  left, right, middle, forward, back, triple-click, scroll-up, scroll-down\n"
     "  volume-up, volume-down, mute, media-player, play-pause, previous-track, next-track, stop\n"
     "  dpi-switch, dpi-up, dpi-down, profile-switch, dpi-lock\n"
     "  brightness-up, brightness-down, calculator, file-manager, browser-home, email,\n"
     "  show-desktop, switch-windows, copy, paste, cut\n"
     "  key COMBINATION     a key with modifiers, such as ctrl+shift+a, alt+f4 or f5\n"
     "  fire INTERVAL TIMES repeated click: interval 5 to 255 ms, 0 to 255 times\n"
     "  macro MACRO         a stored macro, by its id or name (see \"macros\")\n"
     "  disable             the button does nothing\n"
     "  default             the model's own function\n"
     "The left button (button 1) keeps its function.",
     2, -1, "", CliNeeds::kMouse, ButtonVerb},
    {"reset-buttons", "", "give every button its default function again", "", 0, 0, "", CliNeeds::kMouse,
     ResetButtonsVerb},
    {"factory-reset", "", "restore the mouse's factory settings and the profile's defaults", "", 0, 0, "",
     CliNeeds::kMouse, FactoryResetVerb},

    // Files.
    {"export-profile", "FILE [--profile N]", "write a profile (the current one by default) to a profile file",
     "", 1, 1, "profile", CliNeeds::kProfiles, ExportProfileVerb},
    {"import-profile", "FILE", "read a profile file into the current profile and write it to the mouse",
     "The profile is renamed after the file, as the window does.", 1, 1, "", CliNeeds::kProfiles,
     ImportProfileVerb},
    {"export-macro", "MACRO FILE", "write one macro (by id or name) to a macro file", "", 2, 2, "",
     CliNeeds::kProfiles, ExportMacroVerb},
    {"export-macros", "FILE", "write every macro to one macro file", "", 1, 1, "", CliNeeds::kProfiles,
     ExportMacrosVerb},
    {"import-macro", "FILE", "read a single-macro file as a new macro", "", 1, 1, "", CliNeeds::kProfiles,
     ImportMacroVerb},
    {"import-macros", "FILE", "read a file of several macros as new macros", "", 1, 1, "",
     CliNeeds::kProfiles, ImportMacrosVerb},

    // Updates.
    {"check-update", "", "ask the update server for a newer program and firmware", "", 0, 0, "",
     CliNeeds::kScan, CheckUpdateVerb},
    {"update-firmware", "", "download the newest firmware and flash it into the mouse",
     "Do not unplug the mouse while this runs.", 0, 0, "", CliNeeds::kMouse, UpdateFirmwareVerb},
}};

}  // namespace

std::span<const CliVerb> CliVerbs() {
    // The span points into the static table, so it remains valid for the whole run of the program.
    return std::span<const CliVerb>(kVerbs.data(), kVerbs.size());
}

// Returns a pointer into the static table, or nullptr for an unknown or empty name; the comparison
// is exact and case-sensitive.
const CliVerb* FindVerb(std::string_view name) {
    std::string wanted(name);
    // "dpi-color" is the only alias: it is rewritten to "dpi-colour" before the search, so both
    // spellings reach the same entry.
    if (wanted == "dpi-color") wanted = "dpi-colour";
    // Verb names in the table are unique, so at most one entry can match.
    for (const CliVerb& verb : kVerbs) {
        if (verb.name == wanted) return &verb;
    }
    return nullptr;
}

void ReportDone(CliContext& context, const std::string& message) {
    // With --json the output is {"done": message, "profile": current profile}, so scripts get the
    // profile the change was applied to without running "show" again.
    if (context.json()) {
        JsonWriter json;
        json.BeginObject()
            .Field("done", message)
            .Field("profile", context.session.CurrentProfile())
            .EndObject();
        context.session.out() << json.Text();
    } else {
        // In plain mode only the message is printed, with a newline added; the profile is not
        // included.
        context.session.out() << message << "\n";
    }
}

}  // namespace vellomir

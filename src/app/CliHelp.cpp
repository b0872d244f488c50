/*
 * Builds the help texts from the verb table and a fixed exit-code table. ProgramHelp lays the
 * verbs out in an aligned column, then adds options, exit codes, environment, files and examples.
 * VerbHelp puts one verb's summary and details under its usage line. CliExitCodeTexts returns the
 * same array that ProgramHelp prints, so both lists always match.
 */
#include "app/CliHelp.h"

#include <algorithm>
#include <array>

namespace vellomir {

namespace {

// Printed in this order in the program help.
constexpr std::array<CliExitCodeText, 10> kExitCodes = {{
    {kExitOk, "done"},
    {kExitFailed, "the program could not do it (no catalogue, the profile store refused a change)"},
    {kExitUsage, "unknown option or verb, missing or extra operand, malformed value"},
    {kExitOutOfRange, "a value out of range, or not offered by this mouse (the message gives what is)"},
    {kExitUnknownDevice, "--device or \"device\" names no supported model"},
    {kExitNoDevice, "no supported mouse connected, the chosen one is not, or it is switched off"},
    {kExitDeviceBusy, "the mouse did not answer or did not accept the command"},
    {kExitNoPermission, "a supported mouse is connected but this user may not open it (udev rule)"},
    {kExitFile, "a file cannot be read, is not that kind of file, or cannot be written"},
    {kExitUpdate, "the update server did not answer, or the firmware update failed"},
}};

}  // namespace

std::span<const CliExitCodeText> CliExitCodeTexts() {
    return kExitCodes;
}

// The synopsis is appended only when non-empty, so a verb without operands gives just
// "vellomir-cli NAME".
std::string VerbUsage(const CliVerb& verb) {
    std::string usage = "vellomir-cli " + std::string(verb.name);
    if (!verb.synopsis.empty()) usage += " " + std::string(verb.synopsis);
    return usage;
}

std::string ProgramHelp() {
    std::string help =
        "Usage: vellomir-cli [OPTIONS] [VERB [OPERANDS...]]\n"
        "\n"
        "Shows and changes the settings of the supported mice, with the same profiles and the same\n"
        "device procedures as the Vellomir window. Changes are stored in the current profile and written\n"
        "to the mouse at once. Without a verb the current configuration is shown.\n"
        "\n"
        "Verbs:\n";
    // width is the longest "name synopsis" (name, space, synopsis), capped at 28 columns so one
    // long synopsis cannot push every summary far right.
    std::size_t width = 0;
    for (const CliVerb& verb : CliVerbs())
        width = std::max(width, verb.name.size() + 1 + verb.synopsis.size());
    width = std::min<std::size_t>(width, 28);
    for (const CliVerb& verb : CliVerbs()) {
        std::string left = std::string(verb.name);
        // The synopsis stays in the column only if name plus space plus synopsis is at most 28
        // characters; otherwise the name appears alone.
        if (!verb.synopsis.empty() && verb.synopsis.size() + left.size() < 28)
            left += " " + std::string(verb.synopsis);
        help += "  " + left;
        // Pads to width + 2 so the summaries line up. For example, with width 20, "show" (4) gets
        // 18 spaces. A column entry at or past width gets two spaces.
        help += left.size() < width ? std::string(width - left.size() + 2, ' ') : std::string("  ");
        help += std::string(verb.summary) + "\n";
    }
    // "help VERB" is 9 characters, so width - 9 + 2 spaces puts its summary in line with the
    // verbs' summaries.
    help += "  help VERB" + std::string(width - 9 + 2, ' ') +
            "the help of one verb\n"
            "\n"
            "Options:\n"
            "  -d, --device MODEL  work on this model for this command (its name, a word of it, or its\n"
            "                      device type; \"vellomir-cli models\" lists them)\n"
            "  --json              output for scripts: one JSON document on standard output\n"
            "  --language LCID     use and store this language (1033 English, 2052 Chinese, ...)\n"
            "  -h, --help          this help; \"VERB --help\" for one verb\n"
            "  -V, --version       the program's version\n"
            "  --list, --watch     the verbs \"models\" and \"watch\"\n"
            "\n"
            "Exit codes:\n";
    for (const CliExitCodeText& code : kExitCodes)
        help += "  " + std::to_string(code.code) + "  " + std::string(code.meaning) + "\n";
    help +=
        "\n"
        "Environment:\n"
        "  VELLOMIR_SIMULATE   use simulated devices instead of the real ones, e.g. arc,drift-receiver\n"
        "  VELLOMIR_TRACE      any value but empty, 0, no or false prints the debug trace on standard error\n"
        "\n"
        "Files:\n"
        "  $XDG_DATA_HOME/Vellomir Files/db/   the profiles and macros of each model\n"
        "  $XDG_CONFIG_HOME/Vellomir/settings.conf   language and chosen device\n"
        "\n"
        "Examples:\n"
        "  vellomir-cli list\n"
        "  vellomir-cli show --json\n"
        "  vellomir-cli dpi 2 1600\n"
        "  vellomir-cli rate 500\n"
        "  vellomir-cli profile 3\n"
        "  vellomir-cli --device drift show\n"
        "  vellomir-cli button 4 key ctrl+c\n"
        "  vellomir-cli light breathing --brightness 3 --speed 2\n";
    return help;
}

// The summary gets a closing full stop, and details are added only when non-empty.
std::string VerbHelp(const CliVerb& verb) {
    std::string help = "Usage: " + VerbUsage(verb) + "\n\n" + std::string(verb.summary) + ".\n";
    if (!verb.details.empty()) help += "\n" + std::string(verb.details) + "\n";
    help +=
        "\nThe program's options (--device, --json, --language) apply too; see \"vellomir-cli --help\".\n";
    return help;
}

}  // namespace vellomir

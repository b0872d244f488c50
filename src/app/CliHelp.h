#pragma once
// The help texts of vellomir-cli: the program's (verbs, options, exit codes, environment, files) and
// each verb's, built from the verb table.

#include <span>
#include <string>
#include <string_view>

#include "app/CliVerbs.h"

namespace vellomir {

struct CliExitCodeText {
    int code;
    std::string_view meaning;
};
// Every exit code with what it means, as --help and the manual page list them.
std::span<const CliExitCodeText> CliExitCodeTexts();

std::string ProgramHelp();
std::string VerbHelp(const CliVerb& verb);
// "vellomir-cli VERB SYNOPSIS": the usage line of a verb.
std::string VerbUsage(const CliVerb& verb);

}  // namespace vellomir

#pragma once
// The command line of vellomir-cli: `vellomir-cli [options] [verb [operands...]]`. Options may stand
// anywhere, before or after the verb; `--` ends them. Options that take a value accept `--name value`
// and `--name=value`.
//
// Program options: --json, --help (-h), --version (-V), --device (-d) NAME, --language LCID, and the
// aliases --list (the verb `models`) and --watch (the verb `watch`). Verb options (each takes a value)
// are checked against the verb later: --brightness, --speed, --colour (--color), --colours (--colors),
// --profile.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/CliOutcome.h"

namespace vellomir {

struct CliOption {
    std::string name;  // without the dashes, American spellings turned British ("color" -> "colour")
    std::string value;
};

struct CliArguments {
    std::string verb;  // empty: none given
    std::vector<std::string> operands;
    std::vector<CliOption> options;  // verb options, in the order given
    bool json = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> device;
    std::optional<std::string> language;

    // The value of a verb option; nothing when it was not given (the last one counts).
    std::optional<std::string> Option(const std::string& name) const;
};

struct CliParse {
    CliArguments arguments;
    CliOutcome outcome;  // kExitUsage with the reason when the line cannot be understood
};

// Parses the arguments after the program name.
CliParse ParseCliArguments(std::span<const std::string> args);

}  // namespace vellomir

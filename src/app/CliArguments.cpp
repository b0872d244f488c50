/*
 * Turns the arguments after the program name into a CliArguments and an outcome that fails with
 * kExitUsage when the line cannot be understood. ParseCliArguments reads the arguments once and
 * sorts each into a flag, a program option with a value, a verb option kept in order, or a plain
 * word. After the loop, the first word becomes the verb unless --list or --watch already set one,
 * and the remaining words become operands. Option reads back a verb option that was stored while
 * parsing.
 */
#include "app/CliArguments.h"

#include <array>
#include <string_view>

namespace vellomir {

namespace {

// Verb options; all of them take a value.
constexpr std::array<std::string_view, 5> kVerbOptions = {"brightness", "speed", "colour", "colours",
                                                          "profile"};

// Only these two spellings are mapped and every other name passes through unchanged, so "--colors"
// and "--colours" both end up stored under "colours".
std::string BritishSpelling(std::string name) {
    if (name == "color") return "colour";
    if (name == "colors") return "colours";
    return name;
}

bool IsVerbOption(std::string_view name) {
    for (std::string_view option : kVerbOptions) {
        if (option == name) return true;
    }
    return false;
}

CliOutcome Usage(std::string message) {
    return CliOutcome::Fail(kExitUsage, std::move(message));
}

// A verb given by an alias option (--list, --watch) or as the first operand; only one.
CliOutcome SetVerb(CliArguments& arguments, const std::string& verb, const std::string& spelledAs) {
    // Only a different verb fails, so repeating an alias such as "--list --list" is accepted.
    if (!arguments.verb.empty() && arguments.verb != verb) {
        return Usage("\"" + spelledAs + "\" cannot be combined with the verb \"" + arguments.verb + "\"");
    }
    arguments.verb = verb;
    return CliOutcome::Ok();
}

}  // namespace

// Scans every option without stopping early, so "--speed 2 --speed 5" returns "5".
std::optional<std::string> CliArguments::Option(const std::string& name) const {
    std::optional<std::string> value;
    for (const CliOption& option : options) {
        if (option.name == name) value = option.value;
    }
    return value;
}

CliParse ParseCliArguments(std::span<const std::string> args) {
    CliParse parse;
    CliArguments& out = parse.arguments;
    bool optionsEnded = false;
    std::vector<std::string> words;
    bool verbFromAlias = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is shorter than two characters and so becomes a word; after "--", every
        // argument is a word.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name;
        std::optional<std::string> inlineValue;
        if (arg[1] == '-') {
            name = arg.substr(2);
            // Only the first '=' splits the argument: "--profile=a=b" gives the name "profile" and
            // the value "a=b".
            if (const auto equals = name.find('='); equals != std::string::npos) {
                inlineValue = name.substr(equals + 1);
                name.resize(equals);
            }
        } else if (arg == "-h") {
            name = "help";
        } else if (arg == "-V") {
            name = "version";
        } else if (arg == "-d") {
            name = "device";
        } else if (arg.find_first_not_of("0123456789", 1) == std::string::npos) {
            words.push_back(arg);  // a negative number: an operand, refused later with its range
            continue;
        } else {
            parse.outcome = Usage("unknown option \"" + arg + "\"");
            return parse;
        }
        // The name is normalised before the flag and option checks, so American spellings pass
        // those checks as well.
        name = BritishSpelling(name);

        const bool flag =
            name == "json" || name == "help" || name == "version" || name == "list" || name == "watch";
        if (flag) {
            if (inlineValue) {
                parse.outcome = Usage("option \"--" + name + "\" takes no value");
                return parse;
            }
            if (name == "json") out.json = true;
            if (name == "help") out.help = true;
            if (name == "version") out.version = true;
            if (name == "list" || name == "watch") {
                // The argument as typed is passed in, so a conflict message quotes "--list" rather
                // than "models".
                parse.outcome = SetVerb(out, name == "list" ? "models" : "watch", arg);
                if (!parse.outcome.ok()) return parse;
                verbFromAlias = true;
            }
            continue;
        }
        if (name != "device" && name != "language" && !IsVerbOption(name)) {
            parse.outcome = Usage("unknown option \"" + arg + "\"");
            return parse;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is consumed even when it begins with a dash, so "--speed -3" takes
            // "-3" as the value.
            value = args[++i];
        } else {
            parse.outcome = Usage("option \"" + arg + "\" needs a value");
            return parse;
        }
        if (name == "device") {
            out.device = value;
        } else if (name == "language") {
            out.language = value;
        } else {
            out.options.push_back({name, value});
        }
    }

    std::size_t first = 0;
    // When an alias set the verb, any word at all is refused, so such a verb can take no operands.
    if (!words.empty() && !verbFromAlias) {
        out.verb = words[0];
        first = 1;
    } else if (!words.empty() && verbFromAlias) {
        parse.outcome = Usage("\"" + words[0] + "\" cannot be combined with the verb \"" + out.verb + "\"");
        return parse;
    }
    // first is 1 only when a word became the verb; otherwise every word becomes an operand.
    out.operands.assign(words.begin() + static_cast<std::ptrdiff_t>(first), words.end());
    return parse;
}

}  // namespace vellomir

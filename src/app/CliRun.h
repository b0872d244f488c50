#pragma once
// vellomir-cli as a function: parses the arguments, runs the verb and returns the exit code. Output
// goes to the environment's streams, so tests run it in the process with their own backend.

#include <span>
#include <string>

#include "app/CliSession.h"

namespace vellomir {

// `args` are the arguments after the program name.
int RunCli(std::span<const std::string> args, const CliEnvironment& environment);

// The program's version, as --version prints it.
const char* CliVersion();

}  // namespace vellomir

// vellomir-cli: the command-line tool for the supported mice. Everything it does is in RunCli.

#include <iostream>
#include <string>
#include <vector>

#include "app/CliRun.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const vellomir::CliEnvironment environment{std::cout, std::cerr, {}};
    return vellomir::RunCli(args, environment);
}

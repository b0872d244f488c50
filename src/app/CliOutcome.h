#pragma once
// How a vellomir-cli command ends: its exit code and, for a failure, the message that names what was
// wrong. The codes are part of the program's interface (listed by --help and the manual page), so
// scripts can tell the failures apart.

#include <string>

namespace vellomir {

enum CliExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,         // the program could not do it (no catalogue, the profile store refused)
    kExitUsage = 2,          // unknown option or verb, missing or extra operand, malformed value
    kExitOutOfRange = 3,     // a value outside its allowed range, or not allowed for this mouse
    kExitUnknownDevice = 4,  // --device or `device` names no model of the catalogue
    kExitNoDevice = 5,       // no supported mouse connected, or the chosen one is not, or it is switched off
    kExitDeviceBusy = 6,     // the mouse did not answer or did not accept the command
    kExitNoPermission = 7,   // a supported mouse is connected but may not be opened (udev rule missing)
    kExitFile = 8,           // a file could not be read, is not that kind of file, or could not be written
    kExitUpdate = 9,         // the update server could not be reached, or the firmware update failed
};

struct CliOutcome {
    int code = kExitOk;
    std::string message;  // what was wrong; empty on success

    bool ok() const { return code == kExitOk; }
    static CliOutcome Ok() { return {}; }
    static CliOutcome Fail(int code, std::string message) { return {code, std::move(message)}; }
};

}  // namespace vellomir

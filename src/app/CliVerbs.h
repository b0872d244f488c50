#pragma once
// The verbs of vellomir-cli: one table that the runner, the help texts and the manual page follow.
// Each verb states what it needs before it runs (the catalogue only, the device scan, the current
// profile's stores, or a mouse that answers), its operands and its options.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app/CliArguments.h"
#include "app/CliOutcome.h"
#include "app/CliSession.h"
#include "common/JobCodes.h"

namespace vellomir {

struct CliContext {
    CliSession& session;
    const CliArguments& arguments;

    bool json() const { return arguments.json; }
    const std::string& Operand(std::size_t index) const { return arguments.operands[index]; }
    std::size_t OperandCount() const { return arguments.operands.size(); }
};

using CliHandler = CliOutcome (*)(CliContext& context);

enum class CliNeeds {
    kProgram,   // the catalogue and the texts
    kScan,      // the device scan has run
    kProfiles,  // the current model's profiles are open (a connected mouse's, or the stored ones)
    kMouse,     // a mouse that answers, with its profiles
};

struct CliVerb {
    std::string_view name;
    std::string_view synopsis;  // the operands and options, as help shows them
    std::string_view summary;   // one line
    std::string_view details;   // the rest of the verb's help; may be empty
    int minOperands = 0;
    int maxOperands = 0;       // -1: any number
    std::string_view options;  // the verb options it takes, separated by blanks
    CliNeeds needs = CliNeeds::kProgram;
    CliHandler run = nullptr;
};

std::span<const CliVerb> CliVerbs();
const CliVerb* FindVerb(std::string_view name);

// Prints the result of a change: its description as a line, or with --json as {"done": ...}.
void ReportDone(CliContext& context, const std::string& message);

// The end of every verb that changes the mouse: runs the job (the values are stored already) and
// reports `done`; a job the mouse did not accept ends in kExitDeviceBusy.
CliOutcome SendAndReport(CliContext& context, JobCode job, const std::string& done);
// Stores configuration values of the current profile, all or nothing, then SendAndReport.
CliOutcome StoreAndSend(CliContext& context,
                        std::initializer_list<std::pair<std::string, std::string>> values, JobCode job,
                        const std::string& done);

// The handlers, by file.
CliOutcome ShowVerb(CliContext& context);
CliOutcome ListVerb(CliContext& context);
CliOutcome ModelsVerb(CliContext& context);
CliOutcome MacrosVerb(CliContext& context);
CliOutcome LanguageVerb(CliContext& context);
CliOutcome WatchVerb(CliContext& context);

CliOutcome DeviceVerb(CliContext& context);
CliOutcome ProfileVerb(CliContext& context);
CliOutcome DpiVerb(CliContext& context);
CliOutcome StagesVerb(CliContext& context);
CliOutcome StageVerb(CliContext& context);
CliOutcome DpiColourVerb(CliContext& context);
CliOutcome RateVerb(CliContext& context);
CliOutcome LiftOffVerb(CliContext& context);
CliOutcome SensorVerb(CliContext& context);
CliOutcome ResponseVerb(CliContext& context);
CliOutcome SleepVerb(CliContext& context);
CliOutcome WakeOnMoveVerb(CliContext& context);
CliOutcome LightsOffOnMoveVerb(CliContext& context);
CliOutcome ResetDpiVerb(CliContext& context);
CliOutcome FactoryResetVerb(CliContext& context);

CliOutcome LightVerb(CliContext& context);
CliOutcome ResetLightVerb(CliContext& context);

CliOutcome ButtonVerb(CliContext& context);
CliOutcome ResetButtonsVerb(CliContext& context);

CliOutcome ExportProfileVerb(CliContext& context);
CliOutcome ImportProfileVerb(CliContext& context);
CliOutcome ExportMacroVerb(CliContext& context);
CliOutcome ExportMacrosVerb(CliContext& context);
CliOutcome ImportMacroVerb(CliContext& context);
CliOutcome ImportMacrosVerb(CliContext& context);

CliOutcome CheckUpdateVerb(CliContext& context);
CliOutcome UpdateFirmwareVerb(CliContext& context);

}  // namespace vellomir

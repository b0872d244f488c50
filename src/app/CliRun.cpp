#include "app/CliRun.h"

#include <signal.h>

#include <algorithm>

#include "app/CliArguments.h"
#include "app/CliHelp.h"
#include "app/CliVerbs.h"
#include "app/InstanceClient.h"
#include "app/InstancePaths.h"
#include "device/DeviceRecord.h"
#include "platform/AppIdentity.h"

namespace vellomir {

namespace {

int Fail(const CliEnvironment& environment, const CliOutcome& outcome) {
    environment.err << "vellomir-cli: " << outcome.message << "\n";
    if (outcome.code == kExitUsage) environment.err << "Try \"vellomir-cli --help\".\n";
    return outcome.code;
}

// Checks the operands and options against the verb's table entry.
CliOutcome CheckArguments(const CliVerb& verb, const CliArguments& arguments) {
    const int count = static_cast<int>(arguments.operands.size());
    if (count < verb.minOperands || (verb.maxOperands >= 0 && count > verb.maxOperands)) {
        const char* what = count < verb.minOperands ? "missing operand" : "too many operands";
        return CliOutcome::Fail(kExitUsage, std::string(what) + " for \"" + std::string(verb.name) +
                                                "\"; usage: " + VerbUsage(verb));
    }
    for (const CliOption& option : arguments.options) {
        const std::string padded = " " + std::string(verb.options) + " ";
        if (padded.find(" " + option.name + " ") == std::string::npos) {
            return CliOutcome::Fail(kExitUsage, "option \"--" + option.name + "\" does not apply to \"" +
                                                    std::string(verb.name) + "\"");
        }
    }
    return CliOutcome::Ok();
}

// Gets the session to what the verb needs, as far as it can.
CliOutcome Prepare(CliSession& session, const CliVerb& verb, std::optional<int> deviceType) {
    if (verb.needs == CliNeeds::kProgram) return CliOutcome::Ok();
    CliOutcome connected = session.Connect(deviceType, /*remember=*/false);
    // Nothing connected at all: the stored profiles of the chosen model can still be read.
    const bool storedWillDo = verb.needs == CliNeeds::kProfiles && connected.code == kExitNoDevice &&
                              session.ConnectionKind() == kConnectionNone;
    if (!connected.ok() && !storedWillDo) return connected;
    switch (verb.needs) {
        case CliNeeds::kProgram:
        case CliNeeds::kScan:
            return CliOutcome::Ok();
        case CliNeeds::kProfiles:
            return session.RequireProfiles();
        case CliNeeds::kMouse: {
            const CliOutcome mouse = session.RequireMouse();
            if (!mouse.ok()) return mouse;
            return session.RequireProfiles();
        }
    }
    return CliOutcome::Ok();
}

// Runs the verb in a session of its own; `changedMouse` tells whether a job changed the mouse or its
// profiles. The session (and with it the worker and the open device) has ended when this returns.
int RunVerb(const CliVerb& verb, const CliArguments& arguments, const CliEnvironment& environment,
            bool& changedMouse) {
    CliSession session(environment);
    if (const CliOutcome loaded = session.LoadProgram(arguments.language); !loaded.ok()) {
        return Fail(environment, loaded);
    }
    std::optional<int> deviceType;
    if (arguments.device) {
        int type = 0;
        if (const CliOutcome found = session.FindModel(*arguments.device, type); !found.ok()) {
            return Fail(environment, found);
        }
        deviceType = type;
    }
    if (const CliOutcome prepared = Prepare(session, verb, deviceType); !prepared.ok()) {
        return Fail(environment, prepared);
    }
    CliContext context{session, arguments};
    const CliOutcome outcome = verb.run(context);
    changedMouse = session.ChangedMouse();
    if (!outcome.ok()) return Fail(environment, outcome);
    return kExitOk;
}

// Nobody listening (no window, or one still starting) is no error.
void TellRunningWindow() {
    const std::filesystem::path runtime = InstanceRuntimeFolder();
    if (runtime.empty()) return;
    PostInstanceRequest(InstanceSocketPath(runtime, AppIdentity::Instance().DeviceName()),
                        InstanceRequest::kReload);
}

}  // namespace

const char* CliVersion() {
    return VELLOMIR_VERSION;
}

int RunCli(std::span<const std::string> args, const CliEnvironment& environment) {
    const CliParse parse = ParseCliArguments(args);
    if (!parse.outcome.ok()) return Fail(environment, parse.outcome);
    const CliArguments& arguments = parse.arguments;

    if (arguments.version) {
        environment.out << "vellomir-cli " << CliVersion() << "\n";
        return kExitOk;
    }
    if (arguments.verb == "help" || arguments.help) {
        std::string name = arguments.verb == "help" ? "" : arguments.verb;
        if (arguments.verb == "help" && !arguments.operands.empty()) name = arguments.operands[0];
        if (name.empty()) {
            environment.out << ProgramHelp();
            return kExitOk;
        }
        const CliVerb* verb = FindVerb(name);
        if (verb == nullptr)
            return Fail(environment, CliOutcome::Fail(kExitUsage, "unknown verb \"" + name + "\""));
        environment.out << VerbHelp(*verb);
        return kExitOk;
    }

    const CliVerb* verb = FindVerb(arguments.verb.empty() ? "show" : arguments.verb);
    if (verb == nullptr) {
        return Fail(environment, CliOutcome::Fail(kExitUsage, "unknown verb \"" + arguments.verb + "\""));
    }
    if (const CliOutcome checked = CheckArguments(*verb, arguments); !checked.ok()) {
        return Fail(environment, checked);
    }

    if (verb->run == WatchVerb) {
        // Blocked before any thread starts, so every thread inherits the mask and the watch takes the
        // signals with sigwait.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    }

    bool changedMouse = false;
    const int code = RunVerb(*verb, arguments, environment, changedMouse);
    // A window running beside this command would still show the mouse as it was: it is asked to read
    // the mouse again, now that this command has let go of it.
    if (changedMouse) TellRunningWindow();
    return code;
}

}  // namespace vellomir

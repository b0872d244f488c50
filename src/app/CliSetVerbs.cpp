// The verbs that change the device and profile choice and the DPI and performance settings. Each
// checks its values first (a refused value changes nothing), stores them in the current profile as
// the DPI and performance page does and queues the same job, which sends them to the mouse.

#include <climits>
#include <initializer_list>
#include <utility>

#include "app/CliValues.h"
#include "app/CliVerbs.h"
#include "common/Text.h"
#include "profiles/ConfigKeys.h"
#include "protocol/DpiPageRules.h"
#include "protocol/DpiTables.h"
#include "protocol/ProfileValues.h"
#include "protocol/ReportRates.h"
#include "storage/ConfigStore.h"
#include "storage/ProfileStore.h"
#include "storage/StoreTransaction.h"

namespace vellomir {

namespace {

// The stages the DPI command carries.
constexpr int kMostStages = 6;

// Used for operands that cannot be read at all (not a number, not a switch word). They fail with
// kExitUsage, so a malformed operand has a different exit code from a readable but refused value.
CliOutcome Usage(std::string message) {
    return CliOutcome::Fail(kExitUsage, std::move(message));
}

// Used for readable values that the model or the profile does not offer. They fail with
// kExitOutOfRange.
CliOutcome OutOfRange(std::string message) {
    return CliOutcome::Fail(kExitOutOfRange, std::move(message));
}

// A whole number within [lowest, highest]; `what` names it in the messages.
CliOutcome ReadNumber(const std::string& text, const char* what, int lowest, int highest, int& value) {
    // Parsing comes before the bounds check, so "abc" is a usage error while "7" for a stage (1 to
    // 6) gives "stage 7 is out of range: 1 to 6". Both bounds are inclusive, and `value` is
    // written only on success.
    const auto number = ParseWholeNumber(text);
    if (!number) return Usage(StrFormat("%s \"%s\" is not a whole number", what, text.c_str()));
    if (*number < lowest || *number > highest) {
        return OutOfRange(StrFormat("%s %d is out of range: %d to %d", what, *number, lowest, highest));
    }
    value = *number;
    return CliOutcome::Ok();
}

// On a refused word `on` keeps whatever the caller put in it; every caller here starts it at
// false.
CliOutcome ReadSwitch(const std::string& text, bool& on) {
    const auto value = ParseSwitch(text);
    if (!value) return Usage("\"" + text + "\" is neither on nor off");
    on = *value;
    return CliOutcome::Ok();
}

// With profile 3 current this gives "profile 3", the prefix of most success and failure messages.
std::string ProfileText(CliSession& session) {
    return StrFormat("profile %d", session.CurrentProfile());
}

}  // namespace

// Shared by the setting verbs: runs the job and reports; the values are stored already.
CliOutcome SendAndReport(CliContext& context, JobCode job, const std::string& done) {
    // A failed job does not undo the store. The values stay in the profile and the failure exits
    // with kExitDeviceBusy, not kExitFailed.
    CliSession& session = context.session;
    if (!session.RunJob(job)) {
        return CliOutcome::Fail(kExitDeviceBusy, "the mouse did not accept the change (" + done +
                                                     "); it is kept in " + ProfileText(session) +
                                                     " and is sent again with the whole profile");
    }
    ReportDone(context, done);
    return CliOutcome::Ok();
}

// Stores every value in the current profile, all or nothing, then runs the job.
CliOutcome StoreAndSend(CliContext& context,
                        std::initializer_list<std::pair<std::string, std::string>> values, JobCode job,
                        const std::string& done) {
    // The profile is read once, so every key of the call goes to the same profile.
    const int profile = context.session.CurrentProfile();
    {
        // The braces end the transaction's scope before SendAndReport, so the job runs only after
        // the commit has been checked.
        StoreTransaction change;
        for (const auto& [key, value] : values) {
            // A refused key calls Rollback, but the loop still visits the remaining keys before
            // the commit is tried.
            if (!SetConfigValue(profile, key, value)) change.Rollback();
        }
        // When the commit fails, nothing is sent to the mouse and the verb exits with kExitFailed.
        if (!change.Commit()) {
            return CliOutcome::Fail(kExitFailed,
                                    "the profile store did not take the change; nothing was sent");
        }
    }
    return SendAndReport(context, job, done);
}

CliOutcome DeviceVerb(CliContext& context) {
    CliSession& session = context.session;
    // Both name the device, so a "device" verb given together with --device is refused as a usage
    // error.
    if (context.arguments.device) return Usage("\"device\" and --device cannot be combined");
    int type = 0;
    // The operand may be a name, a word of it, a description stem or a device type; a miss returns
    // FindModel's own outcome.
    const CliOutcome found = session.FindModel(context.Operand(0), type);
    if (!found.ok()) return found;
    // `remember` is true, so the choice stays saved after the session. Connect fails when that
    // model is not found, and then no success is reported.
    const CliOutcome connected = session.Connect(type, /*remember=*/true);
    if (!connected.ok()) return connected;
    ReportDone(context, session.ModelName(type) + " is the chosen device");
    return CliOutcome::Ok();
}

CliOutcome ProfileVerb(CliContext& context) {
    CliSession& session = context.session;
    std::vector<ProfileInfo> profiles;
    ListProfiles(profiles);
    // The list is read before the operand is parsed. The loop below uses it both to find the match
    // and to build the offered text, such as "1, 2, 3".
    const auto number = ParseWholeNumber(context.Operand(0));
    if (!number) return Usage("profile \"" + context.Operand(0) + "\" is not a number");
    const ProfileInfo* chosen = nullptr;
    std::string offered;
    for (const ProfileInfo& profile : profiles) {
        // If two entries carried the same number, the later one would be chosen.
        if (profile.profile == *number) chosen = &profile;
        offered += StrFormat("%s%d", offered.empty() ? "" : ", ", profile.profile);
    }
    // No match lists the profiles that do exist.
    if (chosen == nullptr)
        return OutOfRange(StrFormat("there is no profile %d; the profiles are %s", *number, offered.c_str()));
    // As the profile chooser's select action: the profile becomes current and active, then job 5
    // writes all of it to the mouse.
    session.state().SetCurrentProfile(chosen->profile);
    // When the store refuses activation, the job is not run.
    if (!ActivateProfile(chosen->profile)) {
        return CliOutcome::Fail(kExitFailed, "the profile store did not take the change; nothing was sent");
    }
    // kJobWriteAll sends the whole profile, not only the choice of profile.
    return SendAndReport(context, kJobWriteAll,
                         StrFormat("profile %d (%s) is active", chosen->profile, chosen->name.c_str()));
}

CliOutcome DpiVerb(CliContext& context) {
    CliSession& session = context.session;
    int stage = 0;
    // The bound is kMostStages, not the profile's stage count, so a stage beyond the current count
    // can still get a value.
    CliOutcome read = ReadNumber(context.Operand(0), "stage", 1, kMostStages, stage);
    if (!read.ok()) return read;
    // This is parsed on its own because its bounds come from the sensor, not from fixed constants.
    const auto typed = ParseWholeNumber(context.Operand(1));
    if (!typed) return Usage("DPI \"" + context.Operand(1) + "\" is not a whole number");
    const int sensor = session.state().SensorCode();
    const SensorDpiRange range = session.state().DpiRange();
    // The range is checked on the typed number, before any rounding. With a range of 100 to 26000,
    // "50" is refused here.
    if (*typed < range.lowest || *typed > range.highest) {
        return OutOfRange(StrFormat("DPI %d is out of range: the %s takes %d to %d", *typed,
                                    session.ModelName(session.CurrentType()).c_str(), range.lowest,
                                    range.highest));
    }
    // As a value typed into the stage list: rounded to the sensor's steps.
    const int dpi = TypedStageDpi(sensor, range, context.Operand(1));
    std::string done = StrFormat("%s, stage %d: %d DPI", ProfileText(session).c_str(), stage, dpi);
    if (dpi != *typed) done += StrFormat(" (%d rounded to the sensor's steps)", *typed);
    // Stage keys are zero-based, so stage 1 is stored under DpiValue(0).
    return StoreAndSend(context, {{config_key::DpiValue(stage - 1), std::to_string(dpi)}}, kJobWriteDpi,
                        done);
}

CliOutcome StagesVerb(CliContext& context) {
    CliSession& session = context.session;
    // The counts the stage-count selector offers: up to the stages the model's description defines.
    const std::optional<DeviceDefaults> defaults = session.Defaults();
    // Without readable defaults or their DPI part, MaxStageCount gets 0, and whatever it returns
    // for 0 becomes the upper bound.
    const int offered = MaxStageCount(defaults && defaults->dpi ? DescriptionStageCount(*defaults->dpi) : 0);
    int count = 0;
    // The count must lie between 1 and `offered`, both inclusive.
    CliOutcome read = ReadNumber(context.Operand(0), "stage count", 1, offered, count);
    if (!read.ok()) return read;
    // An active stage beyond the new count becomes the last one.
    const StageCountChange change =
        ChangeStageCount(count, ReadProfileInt(session.CurrentProfile(), config_key::kDpiIndex), offered);
    // The message reports change.count, the count that is actually stored.
    const std::string done = StrFormat("%s: %d DPI stages", ProfileText(session).c_str(), change.count);
    // The index key is written only when the change moved it. When both are written they commit
    // together or not at all.
    if (!change.indexChanged) {
        return StoreAndSend(context, {{std::string(config_key::kDpiCount), std::to_string(change.count)}},
                            kJobWriteDpi, done);
    }
    return StoreAndSend(context,
                        {{std::string(config_key::kDpiCount), std::to_string(change.count)},
                         {std::string(config_key::kDpiIndex), std::to_string(change.index)}},
                        kJobWriteDpi, done);
}

CliOutcome StageVerb(CliContext& context) {
    CliSession& session = context.session;
    // The bound comes from the stored count. std::max keeps it at least 1, so stage 1 is accepted
    // even when the stored count is 0. With a count of 4, stages 1 to 4 are accepted.
    const int count = ReadProfileInt(session.CurrentProfile(), config_key::kDpiCount);
    int stage = 0;
    CliOutcome read = ReadNumber(context.Operand(0), "stage", 1, std::max(count, 1), stage);
    if (!read.ok()) return read;
    // The active stage is stored zero-based: "stage 2" stores index 1.
    return StoreAndSend(context, {{std::string(config_key::kDpiIndex), std::to_string(stage - 1)}},
                        kJobWriteDpi,
                        StrFormat("%s: stage %d is active", ProfileText(session).c_str(), stage));
}

CliOutcome DpiColourVerb(CliContext& context) {
    CliSession& session = context.session;
    int stage = 0;
    // As with DpiVerb, a colour can be set for any of the six stages, whatever the current count.
    CliOutcome read = ReadNumber(context.Operand(0), "stage", 1, kMostStages, stage);
    if (!read.ok()) return read;
    // The parsed colour is stored as its decimal text, and FormatColour turns it back into text
    // for the message.
    const auto colour = ParseColour(context.Operand(1));
    if (!colour) {
        return Usage("colour \"" + context.Operand(1) + "\" is not #RRGGBB or one of " + ColourNames());
    }
    return StoreAndSend(context, {{config_key::DpiColor(stage - 1), std::to_string(*colour)}},
                        kJobWriteDpiColours,
                        StrFormat("%s, stage %d: colour %s", ProfileText(session).c_str(), stage,
                                  FormatColour(*colour).c_str()));
}

CliOutcome RateVerb(CliContext& context) {
    CliSession& session = context.session;
    const auto hertz = ParseHertz(context.Operand(0));
    if (!hertz) return Usage("report rate \"" + context.Operand(0) + "\" is not a number of Hz");
    std::string offered;
    std::optional<int> code;
    // Only the rates the model's capability lists are considered. Items whose code has no Hz value
    // are neither matched nor offered.
    for (const ReportRateItem& item : ReportRateItems(session.state().ReportRateCapability())) {
        const auto itemHertz = HertzOfCode(item.code);
        if (!itemHertz) continue;
        // If two codes had the same Hz, the later one would win.
        if (*itemHertz == *hertz) code = item.code;
        offered += StrFormat("%s%d", offered.empty() ? "" : ", ", *itemHertz);
    }
    if (!code) {
        return OutOfRange(StrFormat("report rate %d Hz is not offered by the %s: %s Hz", *hertz,
                                    session.ModelName(session.CurrentType()).c_str(), offered.c_str()));
    }
    // The same code goes to both the wired and the wireless key, so the rate holds however the
    // mouse is connected.
    const std::string text = std::to_string(*code);
    return StoreAndSend(
        context,
        {{std::string(config_key::kReportRate), text}, {std::string(config_key::kReportRateWireless), text}},
        kJobWriteReportRate, StrFormat("%s: report rate %d Hz", ProfileText(session).c_str(), *hertz));
}

CliOutcome LiftOffVerb(CliContext& context) {
    CliSession& session = context.session;
    // A model without lift-off is refused with kExitOutOfRange before its operand is even parsed.
    if (!session.Model().show_lod) {
        return OutOfRange("the " + session.ModelName(session.CurrentType()) + " has no lift-off setting");
    }
    const auto distance = ParseLiftOff(context.Operand(0));
    // Anything ParseLiftOff does not accept gets the same message, which names 1 and 2 mm as the
    // accepted values.
    if (!distance)
        return OutOfRange("lift-off distance \"" + context.Operand(0) + "\" is out of range: 1 or 2 (mm)");
    // LiftOffValue gets only whether the distance is 2; any other accepted distance takes the
    // false branch.
    return StoreAndSend(context, {{std::string(config_key::kLiftoffHeight), LiftOffValue(*distance == 2)}},
                        kJobWriteSensor,
                        StrFormat("%s: lift-off distance %d.0 mm", ProfileText(session).c_str(), *distance));
}

CliOutcome SensorVerb(CliContext& context) {
    CliSession& session = context.session;
    if (!session.Model().show_sensor) {
        return OutOfRange("the " + session.ModelName(session.CurrentType()) + " has no sensor options");
    }
    // A negative result means the name is unknown. Otherwise it indexes both SensorOption and
    // SensorOptionNames.
    const int option = FindSensorOption(context.Operand(0));
    if (option < 0) {
        return Usage("unknown sensor option \"" + context.Operand(0) +
                     "\"; the options are motion-sync, ripple-control, angle-snapping");
    }
    bool on = false;
    CliOutcome read = ReadSwitch(context.Operand(1), on);
    if (!read.ok()) return read;
    // The page writes back only its three options.
    SensorOptions options =
        SensorOptionsFromFlag(ReadProfileInt(session.CurrentProfile(), config_key::kSensorFlag));
    // Only the chosen option changes; the other two keep the values decoded from the stored flag.
    SensorOption(options, option) = on;
    const int flag = SensorFlagFromOptions(options);
    return StoreAndSend(context, {{std::string(config_key::kSensorFlag), std::to_string(flag)}},
                        kJobWriteSensor,
                        StrFormat("%s: %s %s", ProfileText(session).c_str(),
                                  std::string(SensorOptionNames()[static_cast<std::size_t>(option)]).c_str(),
                                  on ? "on" : "off"));
}

CliOutcome ResponseVerb(CliContext& context) {
    CliSession& session = context.session;
    int ms = 0;
    // The accepted range comes from kButtonResponseMin and kButtonResponseMax, both inclusive.
    CliOutcome read = ReadNumber(context.Operand(0), "button response time (ms)", kButtonResponseMin,
                                 kButtonResponseMax, ms);
    if (!read.ok()) return read;
    return StoreAndSend(context, {{std::string(config_key::kButtonRespondTime), std::to_string(ms)}},
                        kJobWritePower,
                        StrFormat("%s: button response %d ms", ProfileText(session).c_str(), ms));
}

CliOutcome SleepVerb(CliContext& context) {
    CliSession& session = context.session;
    // The sleep time is first turned into seconds, so "5min" and "300s" mean the same request.
    const auto seconds = ParseSeconds(context.Operand(0));
    if (!seconds) return Usage("sleep time \"" + context.Operand(0) + "\" is not a time such as 30s or 5min");
    // The items of the page's sleep-time list.
    std::string offered;
    std::optional<int> value;
    for (const SleepTimeItem& item : SleepTimeItems()) {
        // A minutes item counts 60 seconds per unit: an item of 5 minutes becomes 300 seconds and
        // matches "5min".
        const int itemSeconds = item.number * (item.unit == kTextMinutesUnit ? 60 : 1);
        // What is stored is the item's sleepLight value, not the number of seconds.
        if (*seconds == itemSeconds) value = item.sleepLight;
        offered += (offered.empty() ? "" : ", ") + FormatSeconds(itemSeconds);
    }
    if (!value) {
        return OutOfRange("sleep time " + FormatSeconds(*seconds) + " is not offered; choose " + offered);
    }
    return StoreAndSend(
        context, {{std::string(config_key::kSleepLight), std::to_string(*value)}}, kJobWritePower,
        StrFormat("%s: sleep after %s", ProfileText(session).c_str(), FormatSeconds(*seconds).c_str()));
}

namespace {

// A power option that is on or off, stored as "1" or "0".
CliOutcome PowerSwitch(CliContext& context, std::string_view key, const char* what) {
    // Both switch verbs store "1" or "0" and run the power job.
    bool on = false;
    CliOutcome read = ReadSwitch(context.Operand(0), on);
    if (!read.ok()) return read;
    return StoreAndSend(context, {{std::string(key), on ? "1" : "0"}}, kJobWritePower,
                        ProfileText(context.session) + ": " + what + (on ? " on" : " off"));
}

}  // namespace

CliOutcome WakeOnMoveVerb(CliContext& context) {
    return PowerSwitch(context, config_key::kMoveWakeup, "wake on move");
}

CliOutcome LightsOffOnMoveVerb(CliContext& context) {
    return PowerSwitch(context, config_key::kMoveCloseLight, "lights off on move");
}

CliOutcome ResetDpiVerb(CliContext& context) {
    // Nothing is stored or checked here; the job itself restores the stages and colours.
    return SendAndReport(context, kJobResetDpi,
                         ProfileText(context.session) + ": DPI stages and colours restored");
}

CliOutcome FactoryResetVerb(CliContext& context) {
    // As with ResetDpiVerb, the job does the whole reset, and a refusal still exits with
    // kExitDeviceBusy.
    return SendAndReport(context, kJobFactoryReset,
                         "factory settings restored in the mouse and in " + ProfileText(context.session));
}

}  // namespace vellomir

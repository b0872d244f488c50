// The lighting verbs: the effect with its brightness, speed and colours, stored in the profile's light
// row as the lighting page does and sent with the light job; and the mouse's own lighting reset.

#include <sstream>

#include "app/CliValues.h"
#include "app/CliVerbs.h"
#include "common/Text.h"
#include "storage/LightStore.h"
#include "storage/StoreTransaction.h"

namespace vellomir {

namespace {

// Which settings an effect has (config_func of its light row).
constexpr int kLightHasBrightness = 0x01;
constexpr int kLightHasSpeed = 0x02;
constexpr int kLightHasColour = 0x10;
constexpr int kLightHasSevenColours = 0x800;

// Brightness shows in five steps; the speed slider has as many.
constexpr int kLightLevelHighest = 4;

// Falls back to the mode number when no effect is known for it, so a mode of 9 with no entry
// prints as "mode 9".
std::string EffectName(int mode) {
    const LightEffect* effect = FindLightEffect(mode);
    return effect ? std::string(effect->name) : StrFormat("mode %d", mode);
}

// Writes `value` only when the option is present and valid. An absent option leaves the stored
// level in place, sets `given` to false and succeeds. Text that is not a whole number ends with
// the usage code. A number outside 0 to kLightLevelHighest ends with the out-of-range code, so
// --speed 5 fails and --speed 4 passes.
CliOutcome ReadLevel(const CliArguments& arguments, const char* name, int& value, bool& given) {
    const auto text = arguments.Option(name);
    given = text.has_value();
    if (!given) return CliOutcome::Ok();
    const auto number = ParseWholeNumber(*text);
    if (!number)
        return CliOutcome::Fail(kExitUsage,
                                StrFormat("%s \"%s\" is not a whole number", name, text->c_str()));
    if (*number < 0 || *number > kLightLevelHighest) {
        return CliOutcome::Fail(
            kExitOutOfRange, StrFormat("%s %d is out of range: 0 to %d", name, *number, kLightLevelHighest));
    }
    value = *number;
    return CliOutcome::Ok();
}

}  // namespace

// Settles the mode, either the named effect or the profile's active one, then loads that mode's
// stored row. It overlays the options onto the row after checking each against the row's
// config_func bits, saves the row, and only then sends the light job.
CliOutcome LightVerb(CliContext& context) {
    CliSession& session = context.session;
    const CliArguments& arguments = context.arguments;
    const std::string model = session.ModelName(session.CurrentType());
    if (!session.Model().lighting_page)
        return CliOutcome::Fail(kExitOutOfRange, "the " + model + " has no lighting");
    const int profile = session.CurrentProfile();

    // The profile's stored effects are joined as "a, b, c" only to name the choices in error
    // messages.
    std::vector<LightSetting> rows;
    ListLights(profile, rows);
    std::string offered;
    for (const LightSetting& row : rows)
        offered += (offered.empty() ? "" : ", ") + EffectName(row.mode);

    int mode = GetActiveLightMode(profile);
    const bool effectGiven = context.OperandCount() == 1;
    if (effectGiven) {
        // Two different failures: a name no effect has is a usage error, while a known effect that
        // this profile stores no row for is out of range for this model.
        const LightEffect* effect = FindLightEffect(context.Operand(0));
        if (effect == nullptr) {
            return CliOutcome::Fail(kExitUsage, "unknown effect \"" + context.Operand(0) + "\"; the " +
                                                    model + " offers " + offered);
        }
        mode = effect->mode;
    }
    LightSetting row;
    if (!GetLight(profile, mode, row)) {
        if (!effectGiven)
            return CliOutcome::Fail(kExitFailed, "no lighting settings are stored in this profile");
        return CliOutcome::Fail(kExitOutOfRange, "the " + model + " has no effect \"" + context.Operand(0) +
                                                     "\"; it offers " + offered);
    }
    const std::string effect = EffectName(mode);

    bool brightnessGiven = false;
    bool speedGiven = false;
    // ReadLevel writes straight into the loaded row, so a level that is not given keeps its stored
    // value.
    CliOutcome read = ReadLevel(arguments, "brightness", row.brightness, brightnessGiven);
    if (!read.ok()) return read;
    read = ReadLevel(arguments, "speed", row.speed, speedGiven);
    if (!read.ok()) return read;
    const auto colour = arguments.Option("colour");
    const auto colours = arguments.Option("colours");
    // With no operand and no option there is nothing to change, so the verb refuses rather than
    // resend the stored row.
    if (!effectGiven && !brightnessGiven && !speedGiven && !colour && !colours) {
        return CliOutcome::Fail(
            kExitUsage, "\"light\" needs an effect or one of --brightness, --speed, --colour, --colours");
    }
    const auto refuse = [&](const char* what) {
        return CliOutcome::Fail(kExitOutOfRange, "the effect " + effect + " has no " + what);
    };
    // The checks use the config_func of the stored row, so an option the effect lacks is refused
    // even when its value is in range.
    if (brightnessGiven && !(row.config_func & kLightHasBrightness)) return refuse("brightness");
    if (speedGiven && !(row.config_func & kLightHasSpeed)) return refuse("speed");
    if (colour) {
        if (!(row.config_func & kLightHasColour)) return refuse("colour of its own");
        const auto value = ParseColour(*colour);
        if (!value)
            return CliOutcome::Fail(kExitUsage,
                                    "colour \"" + *colour + "\" is not #RRGGBB or one of " + ColourNames());
        // A single colour replaces only the first colour slot and leaves the others as stored.
        row.color_value[0] = *value;
    }
    if (colours) {
        if (!(row.config_func & kLightHasSevenColours)) return refuse("seven colours");
        std::vector<int> values;
        std::stringstream list(*colours);
        // The list is split at commas and each item is parsed on its own, so one bad name fails
        // the whole option before anything is stored.
        for (std::string item; std::getline(list, item, ',');) {
            const auto value = ParseColour(item);
            if (!value)
                return CliOutcome::Fail(kExitUsage,
                                        "colour \"" + item + "\" is not #RRGGBB or one of " + ColourNames());
            values.push_back(*value);
        }
        // The count must equal the row's number of colour slots exactly, so a row of seven slots
        // refuses "red,green" and also refuses eight items.
        if (values.size() != row.color_value.size()) {
            return CliOutcome::Fail(kExitUsage, StrFormat("--colours takes %zu colours, separated by commas",
                                                          row.color_value.size()));
        }
        std::copy(values.begin(), values.end(), row.color_value.begin());
    }

    // As the lighting page: the chosen effect becomes the profile's active row and the page's current
    // mode (which the light job sends), its row takes the new values, then the light job runs.
    {
        // Both store writes share one transaction. A failing step calls Rollback, and Commit's
        // result alone decides whether the verb stops before anything reaches the mouse.
        StoreTransaction change;
        // The active mode changes only when an effect was named; options alone edit the row of the
        // mode already active.
        if (effectGiven && !SetActiveLightMode(profile, mode)) change.Rollback();
        if (!UpdateLight(mode, row)) change.Rollback();
        if (!change.Commit()) {
            return CliOutcome::Fail(kExitFailed,
                                    "the profile store did not take the change; nothing was sent");
        }
    }
    // Set after the commit, because the light job sends the page's current mode.
    session.state().SetCurrentLightMode(mode);
    // The summary names only the settings the effect has, plus whichever colour option was given.
    std::string done = StrFormat("profile %d: lighting %s", profile, effect.c_str());
    if (row.config_func & kLightHasBrightness) done += StrFormat(", brightness %d", row.brightness);
    if (row.config_func & kLightHasSpeed) done += StrFormat(", speed %d", row.speed);
    if (colour) done += ", colour " + FormatColour(row.color_value[0]);
    if (colours) done += ", seven colours";
    return SendAndReport(context, kJobWriteLight, done);
}

// Stores nothing and reads no profile row: the mouse restores its own lighting, and only models
// with a lighting page are allowed.
CliOutcome ResetLightVerb(CliContext& context) {
    CliSession& session = context.session;
    if (!session.Model().lighting_page) {
        return CliOutcome::Fail(kExitOutOfRange,
                                "the " + session.ModelName(session.CurrentType()) + " has no lighting");
    }
    return SendAndReport(context, kJobResetLight,
                         StrFormat("profile %d: lighting restored by the mouse", session.CurrentProfile()));
}

}  // namespace vellomir

/*
 * Reads every value the DPI page shows of one profile from the store, one key after another, into
 * a fresh DpiPageValues that the caller keeps.
 */
#include "ui/DpiPageValues.h"

#include "profiles/ConfigKeys.h"
#include "protocol/ProfileValues.h"
#include "storage/ConfigStore.h"

namespace vellomir {

DpiPageValues ReadDpiPageValues(int profile) {
    DpiPageValues values;
    // All kDpiPageStages stages are read, including those above the stored stage count, so the
    // page has each stage's value ready when the count is raised.
    for (int stage = 0; stage < kDpiPageStages; ++stage) {
        values.stageValues[stage] = ReadProfileInt(profile, config_key::DpiValue(stage));
        // The colour is stored as a number; the cast keeps its bits unchanged as an unsigned
        // colour.
        values.stageColours[stage] =
            static_cast<std::uint32_t>(ReadProfileInt(profile, config_key::DpiColor(stage)));
    }
    values.stageCount = ReadProfileInt(profile, config_key::kDpiCount);
    values.stageIndex = ReadProfileInt(profile, config_key::kDpiIndex);
    values.reportRate = ReadProfileInt(profile, config_key::kReportRate);
    // The lift-off height and the button response time are kept as the stored text, not parsed
    // into numbers here.
    GetConfigValue(profile, config_key::kLiftoffHeight, values.liftOff);
    values.sensorFlag = ReadProfileInt(profile, config_key::kSensorFlag);
    GetConfigValue(profile, config_key::kButtonRespondTime, values.buttonResponse);
    values.sleepLight = ReadProfileInt(profile, config_key::kSleepLight);
    // Only a stored 1 turns the option on; 0, a missing key or any other number leaves it off.
    values.wakeOnMove = ReadProfileInt(profile, config_key::kMoveWakeup) == 1;
    values.lightOffOnMove = ReadProfileInt(profile, config_key::kMoveCloseLight) == 1;
    return values;
}

}  // namespace vellomir

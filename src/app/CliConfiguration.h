#pragma once
// The current configuration as `vellomir-cli show` prints it: the device, the profiles, the DPI
// stages, the performance and power options, the lighting and every button's function, read from the
// stores of the current profile after the start-up scan has read the mouse's own settings into them.

#include <optional>
#include <string>
#include <vector>

#include "app/CliJson.h"
#include "app/CliSession.h"

namespace vellomir {

struct CliProfile {
    int id = 0;
    std::string name;  // as shown (display name)
    bool active = false;
};

struct CliStage {
    int dpi = 0;
    int colour = 0;  // 0x00BBGGRR
};

struct CliLighting {
    int mode = 0;  // the active effect
    bool hasRow = false;
    int brightness = 0;
    int speed = 0;
    int configFunc = 0;
    std::vector<int> colours;  // color_value1 .. color_value7
    std::vector<int> modes;    // the effects the profile has rows for
};

struct CliButton {
    int number = 0;  // 1, 2, ... in the order of the model's description
    int keyValue = 0;
    std::string name;
    bool isDefault = true;  // no binding stored: the model's own function
    int type = 0;
    int value = 0;
    int value2 = 0;
    std::string function;  // the text the key page shows for it
};

struct CliConfiguration {
    CliDeviceEntry device;
    bool connected = false;      // the mouse answered during this run
    bool readFromMouse = false;  // the stored values below were read back from it just now
    std::string receiverFirmware;
    int profile = 0;
    std::vector<CliProfile> profiles;
    int sensor = 0;
    int lowestDpi = 0;
    int highestDpi = 0;
    int stageCount = 0;
    int activeStage = 0;  // 0-based
    std::vector<CliStage> stages;
    int reportRateCode = 0;
    std::vector<int> offeredRates;  // Hz
    int liftOff = 1;
    int sensorFlag = 0;
    bool showLiftOff = false;
    bool showSensor = false;
    int sleep = 0;  // sleep_light (tens of seconds)
    bool wakeOnMove = false;
    bool lightsOffOnMove = false;
    int buttonResponse = 0;
    std::optional<CliLighting> lighting;  // models with lighting only
    std::vector<CliButton> buttons;
};

// Reads everything from the open stores of the session's current profile.
CliConfiguration ReadConfiguration(CliSession& session);

// The buttons of the current model with their functions in `profile`.
std::vector<CliButton> ReadButtons(CliSession& session, int profile);

// The text the key page shows for a stored binding (DescribeBinding in the current language).
std::string DescribeStoredBinding(CliSession& session, const KeyBinding& binding);

std::string ConfigurationText(const CliConfiguration& configuration);
void WriteConfigurationJson(const CliConfiguration& configuration, JsonWriter& json);

}  // namespace vellomir

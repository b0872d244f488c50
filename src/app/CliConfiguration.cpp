/*
 * Gathers the current profile's settings into a CliConfiguration and renders that struct as text
 * or as JSON. ReadConfiguration takes the device entry and sensor state from the session, and the
 * profiles, DPI stages, report rate, sensor and power options, lighting rows and buttons from the
 * stores. The two renderers only format the struct and do not read any store themselves.
 * ReadButtons merges the model's key list with the stored bindings, and DescribeStoredBinding
 * supplies the text for a single binding.
 */
#include "app/CliConfiguration.h"

#include <sstream>

#include "app/CliFunctions.h"
#include "app/CliValues.h"
#include "common/Text.h"
#include "profiles/ConfigKeys.h"
#include "profiles/Profiles.h"
#include "protocol/DpiTables.h"
#include "protocol/FunctionCatalogue.h"
#include "protocol/ProfileValues.h"
#include "protocol/ReportRates.h"
#include "storage/KeyBindingStore.h"
#include "storage/LightStore.h"
#include "storage/ProfileStore.h"
#include "texts/Languages.h"
#include "update/VersionText.h"

namespace vellomir {

namespace {

// The stages the DPI command carries.
constexpr int kStagesShown = 6;

// Light row bits: which settings an effect has.
constexpr int kLightHasBrightness = 0x01;
// These bits are tested against a light row's config_func when the text is built: a value of 3
// shows both brightness and speed, and 1 shows only brightness.
constexpr int kLightHasSpeed = 0x02;

// The result of GetConfigValue is not checked, so the caller gets whatever was written into the
// string, which starts out empty.
std::string Stored(int profile, std::string_view key) {
    std::string value;
    GetConfigValue(profile, key, value);
    return value;
}

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

// There are three cases: the values were read just now; the device is present but its values were
// not read; or the device was not found at all.
std::string SourceNote(const CliConfiguration& configuration) {
    if (configuration.readFromMouse) return "Settings read from the mouse just now.";
    if (configuration.device.present) {
        return "Stored settings: not read from the mouse, which is switched off or out of range.";
    }
    return "Stored settings: not read from the mouse, which is not connected.";
}

std::string DeviceLine(const CliConfiguration& configuration) {
    const CliDeviceEntry& device = configuration.device;
    if (!device.present) return device.name + ": not connected";
    // Any mode other than kModeReceiver is reported as a cable connection.
    std::string line = device.name + (device.mode == kModeReceiver ? ", through its receiver" : ", by cable");
    // The note that the mouse is off or out of range applies only to a receiver connection.
    if (device.mode == kModeReceiver && !device.mouseOnline) line += " (mouse switched off or out of range)";
    line += ", firmware " + device.firmware;
    if (!configuration.receiverFirmware.empty())
        line += ", receiver firmware " + configuration.receiverFirmware;
    // The battery appears in the text only when batteryA is positive; batteryB is written only to
    // the JSON.
    if (device.batteryA > 0) line += StrFormat(", battery %d", device.batteryA);
    return line;
}

}  // namespace

std::string DescribeStoredBinding(CliSession& session, const KeyBinding& binding) {
    return DescribeBinding(binding, CurrentLanguage(), [&session](int id) { return session.Text(id); });
}

std::vector<CliButton> ReadButtons(CliSession& session, int profile) {
    std::vector<KeyBinding> bindings;
    ListKeyBindings(profile, bindings);
    std::vector<CliButton> buttons;
    for (const KeyDefinition& key : session.Model().keys) {
        CliButton button;
        // Buttons are numbered from 1 in the order of the model's keys; FindButton in the button
        // verb matches against these numbers.
        button.number = static_cast<int>(buttons.size()) + 1;
        button.keyValue = key.key_code;
        // The name and the default function are text ids held as decimal strings in the model
        // description.
        button.name = session.Text(ReadDecimal(key.layout_desc));
        button.type = key.macro_type;
        button.value = key.macro_value;
        button.function = session.Text(ReadDecimal(key.macro_desc));
        // Only bindings on fn_layer 0 count. The loop does not stop at the first match, so if
        // several bindings have the same key code, the last one in the list wins.
        for (const KeyBinding& binding : bindings) {
            if (binding.fn_layer != 0 || binding.key_code != key.key_code) continue;
            button.isDefault = false;
            button.type = binding.macro_type;
            button.value = binding.macro_value;
            button.value2 = binding.macro_value2;
            button.function = DescribeStoredBinding(session, binding);
        }
        buttons.push_back(std::move(button));
    }
    return buttons;
}

CliConfiguration ReadConfiguration(CliSession& session) {
    CliConfiguration c;
    const int profile = session.CurrentProfile();
    // If several entries match, the last one wins. A current type of 0 never matches, which leaves
    // the device at its defaults.
    for (const CliDeviceEntry& device : session.Devices()) {
        if (device.deviceType == session.CurrentType() && session.CurrentType() != 0) c.device = device;
    }
    // When no entry matched, the name and type come from the model, and present stays false.
    if (c.device.name.empty()) {
        c.device.name = session.Model().model_name;
        c.device.deviceType = session.Model().device_type;
    }
    c.connected = session.MouseReachable();
    c.readFromMouse = session.ReadFromMouse();
    // The receiver firmware is filled in only for a receiver connection whose version is known;
    // the JSON writes null for it otherwise.
    if (!session.state().ReceiverVersion().empty() && c.device.mode == kModeReceiver) {
        c.receiverFirmware = FirmwareDisplayVersion(session.state().ReceiverVersion());
    }

    c.profile = profile;
    std::vector<ProfileInfo> profiles;
    ListProfiles(profiles);
    for (const ProfileInfo& info : profiles) {
        c.profiles.push_back({info.profile, ProfileDisplayName(info.name, session.Text(kTextProfileWord)),
                              info.profile == profile});
    }

    c.sensor = session.state().SensorCode();
    const SensorDpiRange range = session.state().DpiRange();
    c.lowestDpi = range.lowest;
    c.highestDpi = range.highest;
    c.stageCount = ReadProfileInt(profile, config_key::kDpiCount);
    c.activeStage = ReadProfileInt(profile, config_key::kDpiIndex);
    // All six stages are always read, whatever the stored count. The text prints only the first
    // stageCount of them, while the JSON writes all six and flags each with in_use.
    for (int stage = 0; stage < kStagesShown; ++stage) {
        c.stages.push_back({ReadProfileInt(profile, config_key::DpiValue(stage)),
                            ReadProfileInt(profile, config_key::DpiColor(stage))});
    }
    c.reportRateCode = ReadProfileInt(profile, config_key::kReportRate);
    // Codes that HertzOfCode cannot convert are left out of the offered list.
    for (const ReportRateItem& item : ReportRateItems(session.state().ReportRateCapability())) {
        if (const auto hertz = HertzOfCode(item.code)) c.offeredRates.push_back(*hertz);
    }
    // Any stored height that LiftOffIsSecond does not accept, including an empty string, gives 1.
    c.liftOff = LiftOffIsSecond(Stored(profile, config_key::kLiftoffHeight)) ? 2 : 1;
    c.sensorFlag = ReadProfileInt(profile, config_key::kSensorFlag);
    const ModelState model = session.Model();
    c.showLiftOff = model.show_lod;
    c.showSensor = model.show_sensor;
    c.sleep = ReadProfileInt(profile, config_key::kSleepLight);
    // Only a stored 1 counts as on; every other value reads as off.
    c.wakeOnMove = ReadProfileInt(profile, config_key::kMoveWakeup) == 1;
    c.lightsOffOnMove = ReadProfileInt(profile, config_key::kMoveCloseLight) == 1;
    c.buttonResponse = ReadProfileInt(profile, config_key::kButtonRespondTime);

    // Without a lighting page, lighting stays empty; the text then leaves out the lighting section
    // and the JSON writes null.
    if (model.lighting_page) {
        CliLighting lighting;
        std::vector<LightSetting> rows;
        ListLights(profile, rows);
        for (const LightSetting& row : rows)
            lighting.modes.push_back(row.mode);
        lighting.mode = GetActiveLightMode(profile);
        LightSetting row;
        // When the active mode has no row, hasRow stays false and brightness, speed and colours
        // stay at zero or empty.
        if (GetLight(profile, lighting.mode, row)) {
            lighting.hasRow = true;
            lighting.brightness = row.brightness;
            lighting.speed = row.speed;
            lighting.configFunc = row.config_func;
            lighting.colours.assign(row.color_value.begin(), row.color_value.end());
        }
        c.lighting = lighting;
    }
    c.buttons = ReadButtons(session, profile);
    return c;
}

std::string ConfigurationText(const CliConfiguration& c) {
    std::ostringstream text;
    text << DeviceLine(c) << "\n";
    std::string profileName;
    std::string others;
    for (const CliProfile& profile : c.profiles) {
        if (profile.active) profileName = profile.name;
        others += StrFormat("%s%d %s", others.empty() ? "" : ", ", profile.id, profile.name.c_str());
    }
    text << "Profile " << c.profile << ": " << profileName << " (profiles: " << others << ")\n";
    text << SourceNote(c) << "\n\n";

    // activeStage is 0-based and shown plus one, so a stored index of 0 prints "stage 1 active".
    text << StrFormat("DPI: %d stages, stage %d active (%d to %d DPI)\n", c.stageCount, c.activeStage + 1,
                      c.lowestDpi, c.highestDpi);
    // Bounding by both the count and the vector size keeps a stored count above six from indexing
    // past the six stages that were read.
    for (int stage = 0; stage < c.stageCount && stage < static_cast<int>(c.stages.size()); ++stage) {
        text << StrFormat("  stage %d: %5d DPI  %s%s\n", stage + 1, c.stages[stage].dpi,
                          FormatColour(c.stages[stage].colour).c_str(),
                          stage == c.activeStage ? "  (active)" : "");
    }
    const auto hertz = HertzOfCode(c.reportRateCode);
    std::string offered;
    for (int rate : c.offeredRates)
        offered += StrFormat("%s%d", offered.empty() ? "" : ", ", rate);
    // A code with no known rate is printed as "code N" instead of a frequency.
    text << "Report rate: " << (hertz ? StrFormat("%d Hz", *hertz) : StrFormat("code %d", c.reportRateCode))
         << " (offered: " << offered << " Hz)\n";
    // The integer is printed with a fixed ".0", so 2 prints as "2.0 mm".
    text << StrFormat("Lift-off distance: %d.0 mm\n", c.liftOff);
    const SensorOptions sensor = SensorOptionsFromFlag(c.sensorFlag);
    text << "Sensor:";
    // Each position i in the names list is the option index passed to SensorOption.
    for (std::size_t i = 0; i < SensorOptionNames().size(); ++i) {
        text << (i == 0 ? " " : ", ") << SensorOptionNames()[i] << " "
             << OnOff(SensorOption(sensor, static_cast<int>(i)));
    }
    text << "\n";
    // sleep is stored in tens of seconds, so a stored 6 is formatted as 60 seconds.
    text << "Power: sleep after " << FormatSeconds(c.sleep * 10) << ", wake on move " << OnOff(c.wakeOnMove)
         << ", lights off on move " << OnOff(c.lightsOffOnMove)
         << StrFormat(", button response %d ms\n", c.buttonResponse);

    if (c.lighting) {
        const CliLighting& lighting = *c.lighting;
        const LightEffect* effect = FindLightEffect(lighting.mode);
        text << "Lighting: ";
        if (!lighting.hasRow) {
            text << "no lighting settings stored in this profile\n";
        } else {
            text << (effect ? std::string(effect->name) : StrFormat("mode %d", lighting.mode));
            // Unlike the JSON, the text shows brightness and speed only when the row's config_func
            // marks the effect as having them.
            if (lighting.configFunc & kLightHasBrightness) text << ", brightness " << lighting.brightness;
            if (lighting.configFunc & kLightHasSpeed) text << ", speed " << lighting.speed;
            // Only the first colour is printed; an empty list prints colour 0.
            text << ", colour " << FormatColour(lighting.colours.empty() ? 0 : lighting.colours[0]);
            std::string effects;
            for (int mode : lighting.modes) {
                const LightEffect* offeredEffect = FindLightEffect(mode);
                effects += (effects.empty() ? "" : ", ") +
                           (offeredEffect ? std::string(offeredEffect->name) : StrFormat("mode %d", mode));
            }
            text << " (effects: " << effects << ")\n";
        }
    }

    text << "\nButtons (kept in the profile; the mouse is not asked for them):\n";
    for (const CliButton& button : c.buttons) {
        text << StrFormat("  %d %s: %s%s\n", button.number, button.name.c_str(), button.function.c_str(),
                          button.isDefault ? " (default)" : "");
    }
    return text.str();
}

void WriteConfigurationJson(const CliConfiguration& c, JsonWriter& json) {
    json.BeginObject();
    json.Key("device").BeginObject();
    json.Field("name", c.device.name).Field("device_type", c.device.deviceType);
    json.Field("connected", c.device.present);
    json.Key("connection");
    if (c.device.present) {
        json.String(c.device.mode == kModeReceiver ? "receiver" : "cable");
    } else {
        json.Null();
    }
    // "connected" above comes from device.present, while mouse_online comes from MouseReachable; a
    // receiver can be present while its mouse is offline.
    json.Field("mouse_online", c.connected);
    json.Field("firmware", c.device.firmware);
    json.Key("receiver_firmware");
    // The conditional is used only for which writer call it makes.
    c.receiverFirmware.empty() ? json.Null() : json.String(c.receiverFirmware);
    json.Key("battery").BeginArray().Int(c.device.batteryA).Int(c.device.batteryB).EndArray();
    json.EndObject();
    json.Field("read_from_mouse", c.readFromMouse);

    json.Key("profile").BeginObject().Field("id", c.profile);
    for (const CliProfile& profile : c.profiles) {
        if (profile.active) json.Field("name", profile.name);
    }
    json.EndObject();
    json.Key("profiles").BeginArray();
    for (const CliProfile& profile : c.profiles) {
        json.BeginObject()
            .Field("id", profile.id)
            .Field("name", profile.name)
            .Field("active", profile.active);
        json.EndObject();
    }
    json.EndArray();

    json.Key("dpi").BeginObject();
    json.Field("sensor", c.sensor).Field("lowest", c.lowestDpi).Field("highest", c.highestDpi);
    json.Field("count", c.stageCount).Field("active", c.activeStage + 1);
    json.Key("stages").BeginArray();
    // Every stage read is written: with a count of 4, stages 5 and 6 appear with in_use set to
    // false.
    for (std::size_t i = 0; i < c.stages.size(); ++i) {
        json.BeginObject()
            .Field("stage", static_cast<int>(i) + 1)
            .Field("dpi", c.stages[i].dpi)
            .Field("colour", FormatColour(c.stages[i].colour))
            .Field("in_use", static_cast<int>(i) < c.stageCount)
            .EndObject();
    }
    json.EndArray().EndObject();

    json.Key("report_rate").BeginObject().Field("code", c.reportRateCode).Key("hz");
    const auto hertz = HertzOfCode(c.reportRateCode);
    hertz ? json.Int(*hertz) : json.Null();
    json.Key("offered").BeginArray();
    for (int rate : c.offeredRates)
        json.Int(rate);
    json.EndArray().EndObject();

    json.Field("lift_off_mm", c.liftOff);
    json.Key("sensor").BeginObject();
    const SensorOptions sensor = SensorOptionsFromFlag(c.sensorFlag);
    for (std::size_t i = 0; i < SensorOptionNames().size(); ++i)
        json.Field(SensorOptionNames()[i], SensorOption(sensor, static_cast<int>(i)));
    json.EndObject();
    json.Key("power").BeginObject();
    json.Field("sleep_seconds", c.sleep * 10).Field("wake_on_move", c.wakeOnMove);
    json.Field("lights_off_on_move", c.lightsOffOnMove).Field("button_response_ms", c.buttonResponse);
    json.EndObject();

    json.Key("lighting");
    if (!c.lighting) {
        json.Null();
    } else {
        const CliLighting& lighting = *c.lighting;
        const LightEffect* effect = FindLightEffect(lighting.mode);
        json.BeginObject();
        json.Key("effect");
        // The effect is null when there is no row or the mode is not a known effect; mode is still
        // written, so the raw number stays visible.
        lighting.hasRow&& effect ? json.String(effect->name) : json.Null();
        json.Field("mode", lighting.mode);
        // These are written whatever config_func says, and they are 0 when the active mode has no
        // row.
        json.Field("brightness", lighting.brightness).Field("speed", lighting.speed);
        json.Key("colours").BeginArray();
        for (int colour : lighting.colours)
            json.String(FormatColour(colour));
        json.EndArray();
        json.Key("effects").BeginArray();
        for (int mode : lighting.modes) {
            const LightEffect* offered = FindLightEffect(mode);
            // Unknown modes appear in the list as "mode N", matching the text output.
            offered ? json.String(offered->name) : json.String(StrFormat("mode %d", mode));
        }
        json.EndArray().EndObject();
    }

    json.Key("buttons").BeginArray();
    for (const CliButton& button : c.buttons) {
        json.BeginObject();
        json.Field("button", button.number).Field("name", button.name).Field("key_value", button.keyValue);
        json.Field("function", button.function).Field("default", button.isDefault);
        // The group and command are derived from the stored type and value, or from the model's
        // default ones when no binding is stored.
        json.Field("group", FunctionGroupName(button.type));
        json.Field("command", FunctionCommandName(button.type, button.value));
        json.Field("value", button.value).Field("value2", button.value2);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

}  // namespace vellomir

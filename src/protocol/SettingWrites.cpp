/*
 * Turns the current profile's stored settings into device commands: each Write function reads its
 * values from the profile or the light store, encodes them and passes the request to Send. Send
 * maps the transaction's result to a WriteResult and runs the context's failure handling when a
 * send fails. WriteAll runs the writes in a fixed order and only counts failures. The reset
 * helpers send without checking the send result.
 */
#include "protocol/SettingWrites.h"

#include <chrono>
#include <thread>

#include "profiles/ConfigKeys.h"
#include "protocol/DeviceExchange.h"
#include "protocol/KeyWrites.h"
#include "protocol/ProfileValues.h"
#include "protocol/SettingsCommands.h"
#include "storage/LightStore.h"

namespace vellomir {

namespace {

// Send never returns kNotSent; only the callers return it, when there is nothing to send.
WriteResult Send(const ProtocolContext& context, const Request& request) {
    if (SendRequest(request)) return WriteResult::kSent;
    context.CommunicationFailed();
    return WriteResult::kFailed;
}

}  // namespace

WriteResult WriteLight(const ProtocolContext& context) {
    const int profile = context.state.CurrentProfile();
    const int mode = context.state.CurrentLightMode();
    LightSetting setting;
    // A mode with no stored row is not a communication failure: nothing is sent and the failure
    // handling does not run.
    if (!GetLight(profile, mode, setting)) return WriteResult::kNotSent;
    LightEffect light;
    light.mode = mode;
    light.brightness = setting.brightness;
    light.speed = setting.speed;
    for (std::size_t i = 0; i < light.colours.size(); ++i) {
        light.colours[i] = static_cast<std::uint32_t>(setting.color_value[i]);
    }
    return Send(context, EncodeLight(light));
}

WriteResult WriteProfileLight(const ProtocolContext& context) {
    // The mode must be set first, because WriteLight reads the current light mode from the state.
    context.state.SetCurrentLightMode(GetActiveLightMode(context.state.CurrentProfile()));
    return WriteLight(context);
}

WriteResult WriteDpiStages(const ProtocolContext& context) {
    const int profile = context.state.CurrentProfile();
    DpiStageSettings stages;
    stages.count = ReadProfileInt(profile, config_key::kDpiCount);
    stages.index = ReadProfileInt(profile, config_key::kDpiIndex);
    for (int i = 0; i < kDpiStagesSent; ++i)
        stages.values[i] = ReadProfileInt(profile, config_key::DpiValue(i));
    // The sensor code and its DPI range go to the encoder with the stored stages. All
    // kDpiStagesSent slots are read even when the stored count is lower.
    const SensorDpiRange range = context.state.DpiRange();
    return Send(context, EncodeDpiStages(context.state.SensorCode(), range.lowest, range.highest, stages));
}

WriteResult WriteDpiColours(const ProtocolContext& context) {
    const int profile = context.state.CurrentProfile();
    std::array<std::uint32_t, kDpiStagesSent> colours{};
    for (int i = 0; i < kDpiStagesSent; ++i) {
        colours[i] = static_cast<std::uint32_t>(ReadProfileInt(profile, config_key::DpiColor(i)));
    }
    return Send(context, EncodeDpiColours(colours));
}

WriteResult WriteReportRate(const ProtocolContext& context) {
    return Send(context,
                EncodeReportRate(ReadProfileInt(context.state.CurrentProfile(), config_key::kReportRate)));
}

WriteResult WriteSensor(const ProtocolContext& context) {
    const int profile = context.state.CurrentProfile();
    return Send(context, EncodeSensor(ReadProfileInt(profile, config_key::kLiftoffHeight),
                                      ReadProfileInt(profile, config_key::kSensorFlag)));
}

WriteResult WritePower(const ProtocolContext& context) {
    const int profile = context.state.CurrentProfile();
    PowerSettings power;
    power.sleepLight = ReadProfileInt(profile, config_key::kSleepLight);
    power.moveWakeup = ReadProfileInt(profile, config_key::kMoveWakeup);
    power.moveCloseLight = ReadProfileInt(profile, config_key::kMoveCloseLight);
    power.buttonResponseTime = ReadProfileInt(profile, config_key::kButtonRespondTime);
    return Send(context, EncodePower(power));
}

void StoreLightReply(const ProtocolContext& context, int profile, const Frame& reply) {
    const LightReply light = DecodeLightReply(reply);
    // The state takes the reported mode even when the profile has no row for it and the function
    // returns early below.
    context.state.SetCurrentLightMode(light.mode);
    // The mouse holds what it reported either way; a store write that fails leaves the stored light
    // as it was, and the next read-back stores it again.
    static_cast<void>(SetActiveLightMode(profile, light.mode));
    LightSetting setting;
    if (!GetLight(profile, light.mode, setting)) return;
    setting.brightness = light.brightness;
    setting.speed = light.speed;
    static_cast<void>(UpdateLight(light.mode, setting));
}

bool ResetLight(const ProtocolContext& context) {
    // The send result is ignored and only the read-back decides the return value; neither failure
    // runs the communication-failure handling.
    SendRequest(EncodeLightReset());
    // The mouse needs a moment before it answers with the restored effect.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto reply = QueryDevice(command::kQueryLight);
    if (reply) StoreLightReply(context, context.state.CurrentProfile(), *reply);
    // The page is refreshed even when the read-back failed, so it shows whatever the store already
    // holds.
    context.view.RefreshLightPage();
    return reply.has_value();
}

void SendFactoryReset(const ProtocolContext& context) {
    // The read types are forgotten first, so this still takes effect when the reset command fails
    // to go out.
    context.state.ForgetReadTypes();
    SendRequest(EncodeFactoryReset());
}

int WriteAll(const ProtocolContext& context, bool modelHasLights) {
    int failed = 0;
    // Only kFailed counts, not kNotSent (a light mode without a row). Example: no light row and a
    // failed report rate give 1.
    const auto count = [&failed](WriteResult result) {
        if (result == WriteResult::kFailed) ++failed;
    };
    // Every write runs even after an earlier one failed, so up to seven failures (six without
    // lights) can be counted, each with its own failure handling.
    count(WriteKeys(context).keyTable);
    if (modelHasLights) count(WriteProfileLight(context));
    count(WriteDpiStages(context));
    count(WriteDpiColours(context));
    count(WriteReportRate(context));
    count(WriteSensor(context));
    count(WritePower(context));
    return failed;
}

}  // namespace vellomir

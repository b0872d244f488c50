/*
 * Tests how ReadDeviceConfig fills the stored profile from a simulated mouse or receiver: which
 * queries go out, how replies land in config keys, light rows and shared state, and what the
 * display is told. A completed read is remembered per device type for the run, so a second read
 * asks nothing until a factory reset clears that mark. A lost query skips only its own step, while
 * a receiver whose mouse is off makes the whole read fail and run the failure handler once.
 */
#include <algorithm>
#include <vector>

#include "ProtocolRig.h"
#include "protocol/ReadDeviceConfig.h"
#include "protocol/SettingWrites.h"
#include "protocol/SettingsCommands.h"
#include "storage/LightStore.h"

namespace vellomir::test {
namespace {

class ReadDeviceConfigTest : public ProtocolTest {
protected:
    // True when the command byte appears anywhere among the device's logged protocol commands.
    bool Sent(const sim::SimulatedDevice& device, int command) {
        const auto commands = ProtocolCommands(device);
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }
};

TEST_F(ReadDeviceConfigTest, FillsTheCurrentProfileFromWhatTheMouseHolds) {
    sim::MouseModel model;
    model.sensorCode = 0x25;
    model.rateCapability = 0x40;
    model.batteryA = 80;
    model.batteryB = 2;
    model.reportRate = 0x08;
    model.dpiIndex = 2;
    model.dpiCount = 5;
    model.dpiCodes = {55, 10, 0, 50, 60, 1};
    model.dpiColours = {0xFF0000, 0x010203, 0, 0, 0, 0x00FF00};  // the mouse keeps 0xRRGGBB
    model.lightMode = 2;
    model.lightBrightness = 3;
    model.lightSpeed = 7;
    model.liftoffHeight = 2;
    model.sensorOptions = {1, 0, 1};
    model.power = {30, 1, 0, 12};
    auto mouse = PlugMouse(model);
    Rescan();
    LightSetting light;
    light.profile = profile_;
    light.mode = 2;
    ASSERT_GT(InsertLight(light), 0);

    ASSERT_TRUE(ReadDeviceConfig(context_));

    EXPECT_EQ(Config("report_rate"), 8);
    EXPECT_EQ(Config("report_rate_wireless"), 8);
    EXPECT_EQ(Config("dpi_count"), 5);
    EXPECT_EQ(Config("dpi_flag"), 5);
    EXPECT_EQ(Config("dpi_index"), 2);
    // Code 0 reads back below 50 DPI and leaves the stored stage alone.
    const int stages[] = {7500, 1000, 2400, 5000, 10000, 100};
    // On sensor 0x25 the codes 55, 10, 50, 60 and 1 read back as 7500, 1000, 5000, 10000 and 100;
    // stage 2 keeps the 2400 the profile already held.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Config(config_key::DpiValue(i)), stages[i]) << "stage " << i;
    // The mouse's 0xRRGGBB is stored with its outer bytes swapped: 0xFF0000 becomes 0x0000FF and
    // 0x010203 becomes 0x030201, while 0x00FF00 stays the same because only its middle byte is
    // set.
    EXPECT_EQ(Config(config_key::DpiColor(0)), 0x0000FF);
    EXPECT_EQ(Config(config_key::DpiColor(1)), 0x030201);
    EXPECT_EQ(Config(config_key::DpiColor(5)), 0x00FF00);
    EXPECT_EQ(Config("liftoff_height"), 2);
    // Options {1, 0, 1} set bits 8 and 16, giving 24.
    EXPECT_EQ(Config("sensor_flag"), 24);
    EXPECT_EQ(Config("sleep_light"), 30);
    EXPECT_EQ(Config("move_wakeup"), 1);
    EXPECT_EQ(Config("move_closelight"), 0);
    EXPECT_EQ(Config("button_respondtime"), 12);
    // The read makes the mouse's mode 2 both current and active, and writes its brightness and
    // speed into the row inserted above.
    EXPECT_EQ(state_.CurrentLightMode(), 2);
    EXPECT_EQ(GetActiveLightMode(profile_), 2);
    ASSERT_TRUE(GetLight(profile_, 2, light));
    EXPECT_EQ(light.brightness, 3);
    EXPECT_EQ(light.speed, 7);

    EXPECT_EQ(state_.SensorCode(), 0x25);
    EXPECT_EQ(state_.DpiRange(), (SensorDpiRange{100, 10000, 60, 0}));
    // Capability byte 0x40 maps to level 7, as ReportRateCapability does.
    EXPECT_EQ(state_.ReportRateCapability(), 7);
    EXPECT_EQ(state_.MouseLinked(), 1);
    // The battery display is reset to "0 100" before the info block is read; then come the
    // sensor's DPI range and the mouse's own battery values, state 2 and level 80.
    EXPECT_EQ(view_.calls, (std::vector<std::string>{"SetBatteryInfo 0 100", "SetDeviceBattery 7 0 100",
                                                     "ShowDpiRange 100 10000 60 0", "SetBatteryInfo 2 80",
                                                     "SetDeviceBattery 7 80 2"}));
    EXPECT_FALSE(Sent(*mouse, 0x20));  // a cabled mouse has no receiver version
    EXPECT_EQ(failures_, 0);

    // The type was read in this run: the next read does not ask the mouse again...
    mouse->ClearLog();
    // Changed so the test can see whether the second read overwrites it.
    SetConfig("report_rate", 1);
    EXPECT_TRUE(ReadDeviceConfig(context_));
    EXPECT_TRUE(ProtocolWrites(*mouse).empty());
    EXPECT_EQ(Config("report_rate"), 1);
    // ...until a factory reset.
    SendFactoryReset(context_);
    EXPECT_EQ(mouse->Mouse().FactoryResets(), 1);
    mouse->ClearLog();
    EXPECT_TRUE(ReadDeviceConfig(context_));
    // After the reset the full query sequence 0x11 to 0x17 runs again in order and the rate is
    // overwritten with the mouse's value.
    EXPECT_EQ(ProtocolCommands(*mouse), (std::vector<int>{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}));
    EXPECT_EQ(Config("report_rate"), 8);
}

// Waits for two transaction time-outs (about 3 s).
TEST_F(ReadDeviceConfigTest, AFailedQuerySkipsOnlyItsOwnStep) {
    sim::MouseModel model;
    model.reportRate = 0x08;
    model.liftoffHeight = 2;
    auto mouse = PlugMouse(model);
    Rescan();
    SetConfig("report_rate", 4);
    SetConfig("liftoff_height", 1);
    // The mouse loses the preparing query 0x11 (whose answer is not needed) and the report-rate query.
    mouse->DropFrames(2);
    // Both lost frames time out, yet the read succeeds: the report rate keeps its stored 4, the
    // later sensor query still updates the lift-off height, and time-outs are not counted as
    // failures.
    EXPECT_TRUE(ReadDeviceConfig(context_));
    EXPECT_EQ(Config("report_rate"), 4);
    EXPECT_EQ(Config("liftoff_height"), 2);
    EXPECT_EQ(failures_, 0);
}

TEST_F(ReadDeviceConfigTest, ReceiverWithoutItsMouseRunsTheFailureHandling) {
    sim::MouseModel model;
    model.batteryA = 70;
    auto receiver = PlugReceiver(model, false);
    Rescan();
    receiver->ClearLog();
    // The receiver answers but its mouse is off: the read returns false, linked is 0, nothing is
    // written, the type stays unread so a later read retries, and the battery display is reset.
    EXPECT_FALSE(ReadDeviceConfig(context_));
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(state_.MouseLinked(), 0);
    EXPECT_TRUE(ProtocolWrites(*receiver).empty());
    EXPECT_FALSE(state_.WasTypeRead(kDeviceType));
    EXPECT_TRUE(view_.Has("SetBatteryInfo 0 100"));
}

TEST_F(ReadDeviceConfigTest, ReceiverVersionIsReadAndShown) {
    auto receiver = PlugReceiver({}, true);
    Rescan();
    receiver->ClearLog();
    ASSERT_TRUE(ReadDeviceConfig(context_));
    // A receiver gets an extra 0x20 query as the last step; its reply is kept as a version string
    // and shown.
    EXPECT_EQ(ProtocolCommands(*receiver).back(), 0x20);
    EXPECT_EQ(state_.ReceiverVersion(), "105");
    EXPECT_TRUE(view_.Has("ShowReceiverVersion 105"));
    // The version line puts a dot after the first character: "105" becomes "1.05".
    EXPECT_EQ(FormatVersionLine("Mouse", state_.ReceiverVersion()), "Mouse: 1.05");
}

}  // namespace
}  // namespace vellomir::test

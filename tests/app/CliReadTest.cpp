// The reading verbs in the process, their --json output parsed: show, list, models, language and
// macros; and the device and profile choices they report.

#include <gtest/gtest.h>

#include "CliRig.h"
#include "app/CliOutcome.h"
#include "platform/AppSettings.h"
#include "texts/Languages.h"

namespace vellomir::test {
namespace {

// Google Test builds a new fixture for each test, so every test gets its own CliRig with no
// devices plugged until the test plugs them.
class CliReadTest : public ::testing::Test {
protected:
    // Runs a command and parses its output; fails the test when either goes wrong.
    JsonValue Json(std::initializer_list<std::string> args, int code = kExitOk) {
        // Each call is one separate run of the command, with its exit code, standard output and
        // standard error kept apart.
        const CliRig::Result result = rig.Run(args);
        EXPECT_EQ(result.code, code) << result.err;
        // A failed run or failed parse is only recorded, not fatal. The default JsonValue returned
        // then lets the caller's own checks report what is missing.
        const auto json = result.Json();
        EXPECT_TRUE(json) << result.out;
        return json.value_or(JsonValue{});
    }

    CliRig rig;
};

// Only the Arc is plugged, so show reports it without any device choice. The checks trace the
// profile as the start-up scan read it from the simulated mouse.
TEST_F(CliReadTest, ShowGivesTheWholeConfigurationOfTheCurrentProfile) {
    rig.Plug("arc");
    const JsonValue show = Json({"show", "--json"});

    EXPECT_EQ(show["device"]["name"].AsString(), "Vellomir Arc");
    EXPECT_EQ(show["device"]["device_type"].AsInt(), 1);
    EXPECT_EQ(show["device"]["connection"].AsString(), "cable");
    EXPECT_EQ(show["device"]["firmware"].AsString(), "1.03");
    EXPECT_TRUE(show["device"]["mouse_online"].AsBool());
    EXPECT_TRUE(show["read_from_mouse"].AsBool());

    EXPECT_EQ(show["profile"]["id"].AsInt(), 1);
    // The model has four profiles and profile 1 is the current one, so entry 0 is active and the
    // last, entry 3, is not.
    ASSERT_EQ(show["profiles"].Size(), 4u);
    EXPECT_TRUE(show["profiles"][0]["active"].AsBool());
    EXPECT_FALSE(show["profiles"][3]["active"].AsBool());

    // Read back from the simulated mouse: sensor 0x35, four stages, the second active.
    const JsonValue& dpi = show["dpi"];
    EXPECT_EQ(dpi["sensor"].AsInt(), 0x35);
    EXPECT_EQ(dpi["lowest"].AsInt(), 100);
    EXPECT_EQ(dpi["highest"].AsInt(), 16000);
    EXPECT_EQ(dpi["count"].AsInt(), 4);
    EXPECT_EQ(dpi["active"].AsInt(), 2);
    // All six stage slots are listed even though the count is 4. in_use marks the first count
    // slots, so i = 3 (stage 4) is in use and i = 4 (stage 5) is not.
    ASSERT_EQ(dpi["stages"].Size(), 6u);
    const int values[] = {400, 800, 1600, 3200, 6400, 12000};
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff"};
    for (std::size_t i = 0; i < 6; ++i) {
        // Stage numbers are 1-based while the array is 0-based, so entry i carries stage i + 1.
        EXPECT_EQ(dpi["stages"][i]["stage"].AsInt(), static_cast<long long>(i + 1));
        EXPECT_EQ(dpi["stages"][i]["dpi"].AsInt(), values[i]);
        EXPECT_EQ(dpi["stages"][i]["colour"].AsString(), colours[i]);
        EXPECT_EQ(dpi["stages"][i]["in_use"].AsBool(), i < 4);
    }
    EXPECT_EQ(show["report_rate"]["hz"].AsInt(), 1000);
    // The Arc offers four report rates, the same four that CliSettingsTest's refusal of 8000 Hz
    // names.
    EXPECT_EQ(show["report_rate"]["offered"].Size(), 4u);
    EXPECT_EQ(show["lift_off_mm"].AsInt(), 1);
    EXPECT_TRUE(show["sensor"]["motion-sync"].AsBool());
    EXPECT_FALSE(show["sensor"]["angle-snapping"].AsBool());
    EXPECT_EQ(show["power"]["sleep_seconds"].AsInt(), 60);
    EXPECT_EQ(show["power"]["button_response_ms"].AsInt(), 4);
    EXPECT_TRUE(show["power"]["wake_on_move"].AsBool());

    const JsonValue& lighting = show["lighting"];
    EXPECT_EQ(lighting["effect"].AsString(), "flowing");
    EXPECT_EQ(lighting["brightness"].AsInt(), 3);
    EXPECT_EQ(lighting["effects"].Size(), 4u);

    // The buttons in the order of the model's description, each with its function's text.
    const JsonValue& buttons = show["buttons"];
    // Entry 3 is the fourth button in the description's order. Its key_value 5 and command
    // dpi-switch belong to its default function.
    ASSERT_EQ(buttons.Size(), 6u);
    EXPECT_EQ(buttons[0]["name"].AsString(), "Left click");
    EXPECT_EQ(buttons[3]["name"].AsString(), "DPI switch");
    EXPECT_EQ(buttons[3]["key_value"].AsInt(), 5);
    EXPECT_EQ(buttons[3]["group"].AsString(), "dpi");
    EXPECT_EQ(buttons[3]["command"].AsString(), "dpi-switch");
    EXPECT_TRUE(buttons[3]["default"].AsBool());
}

// Each of the three changes is its own run and must succeed before show runs. If one failed, show
// would compare against values never sent.
TEST_F(CliReadTest, ChangesShowUpAndStayWithTheMouse) {
    rig.Plug("arc");
    ASSERT_EQ(rig.Run({"dpi", "2", "1600"}).code, kExitOk);
    ASSERT_EQ(rig.Run({"button", "back", "key", "alt+f4"}).code, kExitOk);
    ASSERT_EQ(rig.Run({"light", "breathing", "--speed", "4"}).code, kExitOk);

    // The next run reads the mouse again: what it kept is what the commands sent.
    const JsonValue show = Json({"show", "--json"});
    EXPECT_EQ(show["dpi"]["stages"][1]["dpi"].AsInt(), 1600);
    // The sixth entry is the button the command named back, now mapped to a key instead of its
    // default.
    const JsonValue& back = show["buttons"][5];
    EXPECT_FALSE(back["default"].AsBool());
    EXPECT_EQ(back["function"].AsString(), "Alt + F4");
    EXPECT_EQ(back["command"].AsString(), "key");
    EXPECT_EQ(back["value"].AsInt(), 61);  // the usage of F4
    EXPECT_EQ(back["value2"].AsInt(), 4);  // Alt
    EXPECT_EQ(show["lighting"]["effect"].AsString(), "breathing");
    EXPECT_EQ(show["lighting"]["speed"].AsInt(), 4);
}

// Two devices are plugged but three are listed: every model appears, and an unplugged one has null
// connection and open_error rather than missing fields.
TEST_F(CliReadTest, ListGivesEveryModelAndWhatWasFound) {
    rig.Plug("arc");
    rig.Plug("drift-receiver");
    const JsonValue list = Json({"list", "--json"});
    const JsonValue& devices = list["devices"];
    ASSERT_EQ(devices.Size(), 3u);
    EXPECT_EQ(devices[0]["name"].AsString(), "Vellomir Arc");
    EXPECT_TRUE(devices[0]["connected"].AsBool());
    EXPECT_EQ(devices[0]["connection"].AsString(), "cable");
    // With both plugged and no device verb run yet, the Arc is the one commands act on.
    EXPECT_TRUE(devices[0]["chosen"].AsBool());
    EXPECT_EQ(devices[1]["connection"].AsString(), "receiver");
    EXPECT_TRUE(devices[1]["mouse_online"].AsBool());
    EXPECT_EQ(devices[1]["firmware"].AsString(), "1.05");
    EXPECT_FALSE(devices[1]["chosen"].AsBool());
    EXPECT_FALSE(devices[2]["connected"].AsBool());
    EXPECT_TRUE(devices[2]["connection"].IsNull());
    EXPECT_TRUE(devices[2]["open_error"].IsNull());
}

// --device drift changes only the run it is given on: the next plain show is back on the Arc. The
// device verb's choice is stored and lasts.
TEST_F(CliReadTest, TheDeviceOptionIsForOneCommandTheDeviceVerbForGood) {
    rig.Plug("arc");
    rig.Plug("drift-receiver");
    EXPECT_EQ(Json({"--device", "drift", "show", "--json"})["device"]["name"].AsString(), "Vellomir Drift");
    EXPECT_EQ(Json({"show", "--json"})["device"]["name"].AsString(), "Vellomir Arc");

    // The operand 2 is the Drift's device type, and ReadDeviceType reads the same number back from
    // the stored settings.
    const CliRig::Result chosen = rig.Run({"device", "2"});
    EXPECT_EQ(chosen.code, kExitOk) << chosen.err;
    EXPECT_EQ(chosen.out, "Vellomir Drift is the chosen device\n");
    EXPECT_EQ(Json({"show", "--json"})["device"]["name"].AsString(), "Vellomir Drift");
    EXPECT_EQ(ReadDeviceType(), 2);

    // apex is a known model that is not plugged, so the refusal is kExitNoDevice rather than an
    // unknown-device usage error.
    const CliRig::Result absent = rig.Run({"device", "apex"});
    EXPECT_EQ(absent.code, kExitNoDevice);
    EXPECT_EQ(absent.err, "vellomir-cli: Vellomir Apex 8K is not connected\n");
}

TEST_F(CliReadTest, ProfileSwitchWritesTheWholeProfile) {
    auto arc = rig.Plug("arc");
    // The first run stores the profiles. The log is cleared after it, so only the frames of the
    // switch are counted below.
    ASSERT_EQ(rig.Run({"show"}).code, kExitOk);
    arc->ClearLog();
    const CliRig::Result result = rig.Run({"profile", "3"});
    EXPECT_EQ(result.code, kExitOk) << result.err;
    EXPECT_EQ(result.out, "profile 3 (Profile 3) is active\n");
    std::vector<int> commands;
    // Frames whose byte 1 is below 0x10 are the commands counted here. Order matters: the expected
    // list is compared element by element.
    for (const sim::FrameRecord& record : arc->Log(sim::kProtocolInterface)) {
        if (record.bytes[1] < 0x10) commands.push_back(record.bytes[1]);
    }
    // Keys, light, DPI stages and colours, report rate, sensor, power: as a profile switch in the window.
    EXPECT_EQ(commands, (std::vector<int>{0x09, 0x05, 0x03, 0x04, 0x02, 0x06, 0x07}));
    EXPECT_EQ(Json({"show", "--json"})["profile"]["id"].AsInt(), 3);
}

TEST_F(CliReadTest, WithoutAMouseTheStoredSettingsOfTheLastModelAreShownAsSuch) {
    // The change is stored while the Arc is plugged. After unplugging, the next runs only have
    // that stored copy to report.
    auto arc = rig.Plug("arc");
    ASSERT_EQ(rig.Run({"dpi", "2", "1600"}).code, kExitOk);
    rig.Simulated().Unplug(arc);

    const JsonValue show = Json({"show", "--json"});
    EXPECT_EQ(show["device"]["name"].AsString(), "Vellomir Arc");
    EXPECT_FALSE(show["device"]["connected"].AsBool());
    EXPECT_FALSE(show["read_from_mouse"].AsBool());
    EXPECT_EQ(show["dpi"]["stages"][1]["dpi"].AsInt(), 1600);
    EXPECT_NE(rig.Run({"show"}).out.find("not read from the mouse, which is not connected"),
              std::string::npos);

    // list refuses with kExitNoDevice when nothing is plugged, even though show still gives the
    // stored settings.
    const CliRig::Result list = rig.Run({"list"});
    EXPECT_EQ(list.code, kExitNoDevice);
    EXPECT_EQ(list.err, "vellomir-cli: no supported mouse is connected\n");
}

TEST_F(CliReadTest, ModelsLanguageAndMacrosNeedNoMouse) {
    // Runs with no device plugged: models, language and macros below succeed without one.
    const JsonValue models = Json({"models", "--json"});
    EXPECT_EQ(models["program"].AsString(), "Vellomir");
    EXPECT_EQ(models["version"].AsString(), "1.0.0");
    ASSERT_EQ(models["models"].Size(), 3u);
    // The second model's second mode carries the USB id in vendor:product form.
    EXPECT_EQ(models["models"][1]["modes"][1]["usb_id"].AsString(), "1209:0003");
    EXPECT_NE(models["data_folder"].AsString().find(rig.xdg().data().string()), std::string::npos);

    const JsonValue language = Json({"language", "--json"});
    EXPECT_EQ(language["offered"].Size(), 2u);
    // Chosen as the settings page chooses it: current and stored.
    const JsonValue chosen = Json({"language", "2052", "--json"});
    EXPECT_EQ(chosen["lcid"].AsInt(), 2052);
    EXPECT_EQ(ReadLanguage(), 2052);
    EXPECT_EQ(Json({"--language", "1033", "language", "--json"})["lcid"].AsInt(), 1033);
    EXPECT_EQ(ReadLanguage(), 1033);

    rig.Plug("arc");
    // The mouse is plugged only for macros, and a fresh rig has none stored.
    EXPECT_EQ(Json({"macros", "--json"})["macros"].Size(), 0u);
}

}  // namespace
}  // namespace vellomir::test

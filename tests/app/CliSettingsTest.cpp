// Every verb that changes the mouse, run in the process on simulated devices with the real worker:
// the exact frames the mouse receives, refusals that send and store nothing, and the mouse that
// cannot be reached (switched off behind its receiver, or not allowed to be opened).

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "CliRig.h"
#include "RefusingBackend.h"
#include "TempDir.h"
#include "app/CliOutcome.h"
#include "app/InstancePaths.h"
#include "app/InstanceSocket.h"
#include "common/FileIo.h"
#include "platform/AppIdentity.h"
#include "platform/Folders.h"
#include "profiles/ConfigKeys.h"
#include "sim/SimulatedReceiver.h"
#include "storage/ConfigDatabase.h"
#include "storage/ConfigStore.h"

namespace vellomir::test {
namespace {

// Rebuilds the command as typed, so each failing table row is named in its failure message.
std::string Line(const std::vector<std::string>& args) {
    std::string line = "vellomir-cli";
    for (const std::string& arg : args)
        line += " " + arg;
    return line;
}

// Reads the whole settings file, up to 65536 bytes. It gives an empty string when reading fails,
// so a missing file compares equal to another missing file.
std::string SettingsFile() {
    return ReadWholeFile(GetSettingsFile(), 1 << 16).value_or("");
}

// One table row: the model to plug, the command's operands, and every frame the protocol interface
// must receive, in order, as spaced hex bytes.
struct FrameCase {
    const char* device;
    std::vector<std::string> args;
    std::vector<std::string> frames;
};

// After the start-up scan the profile holds what the simulated mouse reports: on the Arc (sensor 0x35,
// DPI / 100) stages 400, 800, 1600, 3200, 6400, 12000 with 4 in use and the second active, the stage
// colours red, green, blue, yellow, cyan, magenta, 1000 Hz, lift-off 1, motion sync on, sleep 10,
// wake on move and lights off on move on, response 4 ms; light rows with brightness 4, speed 2.
const FrameCase kFrameCases[] = {
    {"arc",
     {"dpi", "2", "1600"},
     {"00 03 00 01 25 14 04 00 04 00 10 00 10 00 10 00 10 00 20 00 20 00 40 00 40 00 78 00 78 00 00 00 0c"}},
    {"arc",
     {"dpi", "2", "1650"},  // rounded to the sensor's steps of 100
     {"00 03 00 01 25 14 04 00 04 00 10 00 10 00 10 00 10 00 20 00 20 00 40 00 40 00 78 00 78 00 00 00 0c"}},
    {"arc",
     {"stages", "3"},
     {"00 03 00 01 25 13 04 00 04 00 08 00 08 00 10 00 10 00 20 00 20 00 40 00 40 00 78 00 78 00 00 00 fb"}},
    {"arc",
     {"stage", "3"},
     {"00 03 00 01 25 24 04 00 04 00 08 00 08 00 10 00 10 00 20 00 20 00 40 00 40 00 78 00 78 00 00 00 0c"}},
    {"arc",
     {"dpi-colour", "1", "#102030"},
     {"00 04 00 01 12 10 20 30 00 ff 00 00 00 ff ff ff 00 00 ff ff ff 00 ff 00 00 00 00 00 00 00 00 00 58"}},
    {"arc",
     {"rate", "500"},
     {"00 02 00 01 01 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02"}},
    {"arc",
     {"liftoff", "2"},
     {"00 06 00 01 05 02 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03"}},
    {"arc",
     {"response", "10"},
     {"00 07 00 01 04 06 01 01 0a 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 12"}},
    {"arc",
     {"sleep", "5min"},
     {"00 07 00 01 04 1e 01 01 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 24"}},
    {"arc",
     {"wake-on-move", "off"},
     {"00 07 00 01 04 06 00 01 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0b"}},
    {"arc",
     {"lights-off-on-move", "off"},
     {"00 07 00 01 04 06 01 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0b"}},
    {"arc",
     {"light", "breathing", "--brightness", "2", "--speed", "1"},
     {"00 05 00 01 18 02 21 07 ff 00 00 00 ff 00 00 00 ff 00 ff ff ff ff 00 ff 00 ff ff ff ff 00 00 00 1e"}},
    {"arc",
     {"light", "steady", "--colour", "#112233"},
     {"00 05 00 01 05 03 42 11 22 33 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ab"}},
    {"arc",
     {"button", "2", "volume-up"},
     {"00 09 00 01 0f 10 01 00 80 e9 00 10 04 00 10 08 00 10 10 00 40 01 00 00 00 00 00 00 00 00 00 00 07"}},
    {"arc",
     {"button", "right-click", "key", "ctrl+shift+a"},
     {"00 09 00 01 0f 10 01 00 70 03 04 10 04 00 10 08 00 10 10 00 40 01 00 00 00 00 00 00 00 00 00 00 15"}},
    {"arc",
     {"button", "3", "fire", "50", "3"},
     {"00 09 00 01 0f 10 01 00 10 02 00 30 32 03 10 08 00 10 10 00 40 01 00 00 00 00 00 00 00 00 00 00 01"}},
    {"arc",
     {"button", "2", "disable"},
     {"00 09 00 01 0f 10 01 00 60 00 00 10 04 00 10 08 00 10 10 00 40 01 00 00 00 00 00 00 00 00 00 00 fe"}},
    {"arc",
     {"button", "2", "dpi-up"},
     {"00 09 00 01 0f 10 01 00 40 02 00 10 04 00 10 08 00 10 10 00 40 01 00 00 00 00 00 00 00 00 00 00 e0"}},
    {"arc",
     {"button", "1", "default"},
     {"00 09 00 01 0f 10 01 00 10 02 00 10 04 00 10 08 00 10 10 00 40 01 00 00 00 00 00 00 00 00 00 00 b0"}},
    {"arc",
     {"reset-buttons"},
     {"00 09 00 01 0f 10 01 00 10 02 00 10 04 00 10 08 00 10 10 00 40 01 00 00 00 00 00 00 00 00 00 00 b0"}},
    {"arc",
     {"reset-dpi"},  // the description's five stages and colours
     {"00 03 00 01 25 15 04 00 04 00 08 00 08 00 10 00 10 00 20 00 20 00 40 00 40 00 78 00 78 00 00 00 fd",
      "00 04 00 01 12 ff 00 00 00 00 ff 00 ff 00 ff ff 00 ff 00 ff 00 ff ff 00 00 00 00 00 00 00 00 00 f7"}},
    {"arc",
     {"reset-light"},
     {"00 0e 00 01 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01"}},
    {"arc",
     {"factory-reset"},
     {"00 0f 00 01 01 ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ff"}},
    // The Apex 8K: sensor options and the fast report rates.
    {"apex8k",
     {"sensor", "angle-snapping", "on"},
     {"00 06 00 01 05 01 00 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03"}},
    {"apex8k",
     {"rate", "8000"},
     {"00 02 00 01 01 40 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 40"}},
};

// A fresh CliRig per test. EverySetVerbSendsItsExactFrame also builds one per row, since the rows
// must not see each other's changes.
class CliSettingsTest : public ::testing::Test {
protected:
    CliRig rig;
};

// Each row starts from the state the start-up scan read from a new mouse. Rows whose settings
// differ yield different frames, and reset-dpi must send exactly two frames in that order.
TEST_F(CliSettingsTest, EverySetVerbSendsItsExactFrame) {
    for (const FrameCase& row : kFrameCases) {
        CliRig fresh;  // a new machine and mouse for each row
        auto device = fresh.Plug(row.device);
        // An unknown model name stops the whole test here, not just the row.
        ASSERT_NE(device, nullptr) << row.device;
        const CliRig::Result result = fresh.Run(row.args);
        const std::string line = Line(row.args);
        EXPECT_EQ(result.code, kExitOk) << line << "\n" << result.err;
        EXPECT_EQ(CliSettingFrames(*device), row.frames) << line << "\n" << result.out << result.err;
    }
}

// A command that must be refused: the exit code expected and a piece of the error text.
struct RefusalCase {
    std::vector<std::string> args;
    int code;
    const char* says;  // a part of the message
};

// Every row runs on the Arc, so the limits are the Arc's. The 8000 Hz rate refused here is
// accepted on the Apex 8K in kFrameCases.
const RefusalCase kRefusals[] = {
    {{"dpi", "7", "800"}, kExitOutOfRange, "stage 7 is out of range: 1 to 6"},
    {{"dpi", "2", "50"}, kExitOutOfRange, "takes 100 to 16000"},
    {{"dpi", "2", "16001"}, kExitOutOfRange, "takes 100 to 16000"},
    {{"dpi", "2", "-800"}, kExitOutOfRange, "takes 100 to 16000"},
    {{"dpi", "2", "fast"}, kExitUsage, "not a whole number"},
    {{"dpi", "2"}, kExitUsage, "missing operand"},
    {{"stages", "7"}, kExitOutOfRange, "1 to 6"},
    {{"stage", "5"}, kExitOutOfRange, "1 to 4"},
    {{"dpi-colour", "1", "#12345"}, kExitUsage, "#RRGGBB"},
    {{"rate", "8000"}, kExitOutOfRange, "125, 250, 500, 1000 Hz"},
    {{"rate", "300"}, kExitOutOfRange, "not offered"},
    {{"liftoff", "3"}, kExitOutOfRange, "1 or 2"},
    {{"sensor", "motion-sync", "on"}, kExitOutOfRange, "has no sensor options"},
    {{"response", "21"}, kExitOutOfRange, "4 to 20"},
    {{"sleep", "45s"}, kExitOutOfRange, "10 s, 30 s, 1 min"},
    {{"wake-on-move", "maybe"}, kExitUsage, "neither on nor off"},
    {{"light", "rainbow-wave"}, kExitOutOfRange, "flowing, breathing, steady, neon"},
    {{"light", "steady", "--speed", "2"}, kExitOutOfRange, "has no speed"},
    {{"light", "--brightness", "5"}, kExitOutOfRange, "0 to 4"},
    {{"light"}, kExitUsage, "needs an effect"},
    {{"button", "1", "right"}, kExitOutOfRange, "cannot be changed"},
    {{"button", "9", "left"}, kExitOutOfRange, "has no button"},
    {{"button", "2", "fire", "4", "1"}, kExitOutOfRange, "5 to 255"},
    {{"button", "2", "key", "ctrl+hyper"}, kExitUsage, "unknown key"},
    {{"button", "2", "macro", "nothing-like-it"}, kExitOutOfRange, "no macro"},
    {{"button", "2", "juggle"}, kExitUsage, "unknown function"},
    {{"profile", "9"}, kExitOutOfRange, "no profile 9"},
    {{"juggle"}, kExitUsage, "unknown verb"},
    {{"show", "now"}, kExitUsage, "too many operands"},
    {{"rate", "500", "--speed", "1"}, kExitUsage, "does not apply"},
    {{"rate", "--bogus", "500"}, kExitUsage, "unknown option"},
    {{"--device", "trackball", "rate", "500"}, kExitUnknownDevice, "unknown device"},
    {{"--device", "drift", "rate", "500"}, kExitNoDevice, "Vellomir Drift is not connected"},
    {{"--language", "9999", "rate", "500"}, kExitOutOfRange, "not offered"},
};

TEST_F(CliSettingsTest, RefusedCommandsSendAndStoreNothing) {
    auto arc = rig.Plug("arc");
    // The Arc is plugged but never changed. Every row below runs on this same rig, so a refusal
    // that stored anything would also show in later rows.
    ASSERT_EQ(rig.Run({"show"}).code, kExitOk);  // the profiles exist from here on
    const std::string stored = CliStoredState("arc");
    const std::string settings = SettingsFile();
    // A snapshot that is only "no database" would make the per-row comparison pass without
    // checking anything.
    ASSERT_NE(stored, "no database");

    for (const RefusalCase& row : kRefusals) {
        // The log is cleared per row so that CliSettingFrames sees only this row's frames.
        arc->ClearLog();
        const CliRig::Result result = rig.Run(row.args);
        const std::string line = Line(row.args);
        EXPECT_EQ(result.code, row.code) << line << "\n" << result.err;
        EXPECT_NE(result.err.find(row.says), std::string::npos) << line << "\n" << result.err;
        // A refusal writes only to standard error; standard output stays empty.
        EXPECT_TRUE(result.out.empty()) << line << "\n" << result.out;
        EXPECT_TRUE(CliSettingFrames(*arc).empty()) << line;
        EXPECT_EQ(CliStoredState("arc"), stored) << line;
        EXPECT_EQ(SettingsFile(), settings) << line;
    }
}

// The devices of another backend, whose setting commands (0x02 to 0x0F) cannot be written: the mouse
// answers its queries but takes no change.
class SettingWritesFail final : public HidBackend {
public:
    // Wraps another backend. Enumeration and hot-plug pass straight through; only opened devices
    // are wrapped, so their writes can be filtered.
    explicit SettingWritesFail(std::shared_ptr<HidBackend> inner) : inner_(std::move(inner)) {}
    std::vector<HidInterfaceInfo> Enumerate() override { return inner_->Enumerate(); }
    std::unique_ptr<HidDevice> OpenPath(const std::string& path) override {
        auto device = inner_->OpenPath(path);
        // A device the inner backend cannot open stays unopened here too.
        if (!device) return nullptr;
        return std::make_unique<Device>(std::move(device));
    }
    bool StartHotplug(HotplugListener listener) override { return inner_->StartHotplug(std::move(listener)); }
    void StopHotplug() override { inner_->StopHotplug(); }

private:
    class Device final : public HidDevice {
    public:
        explicit Device(std::unique_ptr<HidDevice> inner) : inner_(std::move(inner)) {}
        // Writes whose byte 1 is 0x02 to 0x0F fail with -1 before reaching the inner device, so
        // nothing is logged for them. length > 1 keeps byte 1 inside the buffer. Other writes and
        // all reads pass through, so queries still get answers.
        int Write(const std::uint8_t* data, std::size_t length) override {
            if (length > 1 && data[1] >= 0x02 && data[1] < 0x10) return -1;
            return inner_->Write(data, length);
        }
        int ReadTimeout(std::uint8_t* buffer, std::size_t length, int timeoutMs) override {
            return inner_->ReadTimeout(buffer, length, timeoutMs);
        }
        void CancelReads() override { inner_->CancelReads(); }

    private:
        std::unique_ptr<HidDevice> inner_;
    };
    // Shared with the rig, which keeps its own handle to the same simulated backend.
    std::shared_ptr<HidBackend> inner_;
};

// A window running beside the command would still show the mouse as it was: after a change, and only
// then, the command asks it to read the mouse again.
TEST_F(CliSettingsTest, AChangeAsksARunningWindowToReadTheMouseAgain) {
    rig.Plug("arc");
    TempDir runtime;
    // The instance socket is looked up under XDG_RUNTIME_DIR, so pointing it at a temporary folder
    // keeps the test's socket private.
    EnvVar runtimeFolder("XDG_RUNTIME_DIR", runtime.path().string());
    // After this run the program's name is set, and the socket path below is built from it.
    ASSERT_EQ(rig.Run({"models"}).code, kExitOk);  // the program's name is known from here on
    const std::optional<sockaddr_un> address =
        LocalSocketAddress(InstanceSocketPath(runtime.path(), AppIdentity::Instance().DeviceName()));
    ASSERT_TRUE(address);
    // The window's socket; nobody accepts until the command has ended.
    const UniqueFd window = NewLocalSocket(true);
    ASSERT_TRUE(window.valid());
    // Bound and listening with a backlog of 4, a connection made by the command waits in the queue
    // until nextRequest accepts it after the command has ended.
    ASSERT_EQ(::bind(window.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
    ASSERT_EQ(::listen(window.get(), 4), 0);
    // Takes one queued connection and reads at most 63 bytes of its request. A failed accept gives
    // nullopt, meaning no request was made. A read of zero or less gives an empty string.
    const auto nextRequest = [&]() -> std::optional<std::string> {
        const UniqueFd client(::accept(window.get(), nullptr, nullptr));
        if (!client.valid()) return std::nullopt;
        char line[64] = {};
        const ssize_t n = ::read(client.get(), line, sizeof line - 1);
        return std::string(line, n > 0 ? static_cast<std::size_t>(n) : 0);
    };

    EXPECT_EQ(rig.Run({"show"}).code, kExitOk);
    // Reading the mouse changes nothing, so no request is sent.
    EXPECT_EQ(nextRequest(), std::nullopt);
    const CliRig::Result changed = rig.Run({"rate", "500"});
    EXPECT_EQ(changed.code, kExitOk) << changed.err;
    EXPECT_EQ(nextRequest(), "reload\n");
    // Refused, so no request follows either: only a change that went through asks for a reload.
    EXPECT_EQ(rig.Run({"rate", "7"}).code, kExitOutOfRange);  // refused: nothing changed
    EXPECT_EQ(nextRequest(), std::nullopt);
}

TEST_F(CliSettingsTest, AMouseThatDoesNotTakeTheChangeIsReportedAndTheValueStaysStored) {
    auto arc = rig.Plug("arc");
    // The backend is swapped after plugging. The same simulated Arc is now reached through the
    // wrapper, which refuses every setting write.
    rig.UseBackend(std::make_shared<SettingWritesFail>(rig.SimulatedShared()));
    const CliRig::Result result = rig.Run({"rate", "250"});
    // The error names the profile and the value that was not accepted. No setting frame is logged,
    // because the wrapper fails the write before it reaches the mouse.
    EXPECT_EQ(result.code, kExitDeviceBusy) << result.err;
    EXPECT_NE(result.err.find("the mouse did not accept the change (profile 1: report rate 250 Hz)"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_TRUE(CliSettingFrames(*arc).empty());
    // The database must be opened for the Arc before a value can be read. It is closed again
    // afterwards so that later runs can open it themselves.
    ASSERT_TRUE(ConfigDatabase::Instance().OpenForDevice(GetUserDataFolder(), "arc"));
    std::string rate;
    GetConfigValue(1, config_key::kReportRate, rate);
    ConfigDatabase::Instance().CloseIfOpen();
    // The report rate stored for profile 1 is the one the command asked for, in the stored form
    // "4", even though the mouse refused it.
    EXPECT_EQ(rate, "4");
}

TEST_F(CliSettingsTest, AReceiverWhoseMouseIsOffIsShownSoAndTakesNoChange) {
    // The "+offline" suffix plugs the Drift's receiver with its mouse switched off. The cast
    // reaches SetMouseOnline, which is used later.
    auto device = rig.Plug("drift-receiver+offline");
    auto* receiver = dynamic_cast<sim::SimulatedReceiver*>(device.get());
    ASSERT_NE(receiver, nullptr);

    const CliRig::Result list = rig.Run({"list", "--json"});
    EXPECT_EQ(list.code, kExitOk) << list.err;
    const auto listed = list.Json();
    ASSERT_TRUE(listed) << list.out;
    // Entry 1 is the Drift in the models' order, listed as connected through its receiver while
    // its mouse is not online.
    const JsonValue& drift = (*listed)["devices"][1];
    EXPECT_EQ(drift["name"].AsString(), "Vellomir Drift");
    EXPECT_TRUE(drift["connected"].AsBool());
    EXPECT_EQ(drift["connection"].AsString(), "receiver");
    EXPECT_FALSE(drift["mouse_online"].AsBool());

    const CliRig::Result text = rig.Run({"list"});
    EXPECT_NE(text.out.find("Vellomir Drift    through its receiver, mouse switched off or out of range"),
              std::string::npos)
        << text.out;
    // The offline mouse must not be described as on line anywhere in the text listing.
    EXPECT_EQ(text.out.find("on line"), std::string::npos) << text.out;

    // The stored settings are shown, and marked as not read from the mouse.
    const CliRig::Result show = rig.Run({"show", "--json"});
    EXPECT_EQ(show.code, kExitOk) << show.err;
    const auto shown = show.Json();
    ASSERT_TRUE(shown) << show.out;
    EXPECT_FALSE((*shown)["read_from_mouse"].AsBool());
    EXPECT_FALSE((*shown)["device"]["mouse_online"].AsBool());
    EXPECT_TRUE((*shown)["device"]["connected"].AsBool());
    EXPECT_NE(rig.Run({"show"}).out.find("not read from the mouse, which is switched off"),
              std::string::npos);

    // The log and the stored state are taken just before the refused change, so the refusal can be
    // shown to send and store nothing.
    device->ClearLog();
    const std::string stored = CliStoredState("drift");
    const CliRig::Result refused = rig.Run({"dpi", "2", "1600"});
    EXPECT_EQ(refused.code, kExitNoDevice);
    EXPECT_NE(refused.err.find("switched off or out of range"), std::string::npos) << refused.err;
    EXPECT_TRUE(CliSettingFrames(*device).empty());
    EXPECT_EQ(CliStoredState("drift"), stored);

    // Switched on, the same command goes through the receiver.
    receiver->SetMouseOnline(true);
    const CliRig::Result accepted = rig.Run({"dpi", "2", "1600"});
    EXPECT_EQ(accepted.code, kExitOk) << accepted.err;
    ASSERT_EQ(CliSettingFrames(*device).size(), 1u);
    // The first 18 characters are the first six bytes, each written as two hex digits and a space.
    // They match the start of the Arc's dpi 2 1600 frame in kFrameCases.
    EXPECT_EQ(CliSettingFrames(*device)[0].substr(0, 18), "00 03 00 01 25 14 ");
}

TEST_F(CliSettingsTest, AMouseThatMayNotBeOpenedIsNamedWithTheUdevRule) {
    // The settings are stored and the log is cleared before the swap. From here the wrapper makes
    // every open fail as permission denied.
    auto arc = rig.Plug("arc");
    ASSERT_EQ(rig.Run({"show"}).code, kExitOk);  // its settings are stored from an earlier run
    arc->ClearLog();
    rig.UseBackend(std::make_shared<RefusingBackend>(rig.SimulatedShared()));

    const CliRig::Result list = rig.Run({"list"});
    // The text listing still names the Arc on standard output. Standard error gives its USB id,
    // its path and the udev rule script, and the exit code is kExitNoPermission.
    EXPECT_EQ(list.code, kExitNoPermission);
    EXPECT_NE(list.out.find("Vellomir Arc      connected, but may not be opened (Permission denied)"),
              std::string::npos)
        << list.out;
    EXPECT_NE(list.err.find("Vellomir Arc (1209:0001 at sim/"), std::string::npos) << list.err;
    EXPECT_NE(list.err.find("install-udev-rule.sh"), std::string::npos) << list.err;

    const CliRig::Result json = rig.Run({"list", "--json"});
    const auto listed = json.Json();
    ASSERT_TRUE(listed) << json.out;
    EXPECT_TRUE((*listed)["devices"][0]["open_error"]["permission_denied"].AsBool());
    // In JSON a device that cannot be opened counts as not connected, and the reason is in
    // open_error.
    EXPECT_FALSE((*listed)["devices"][0]["connected"].AsBool());

    // Neither showing the stored settings nor a change hides the reason.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"show"}, {"dpi", "2", "800"}}) {
        const CliRig::Result result = rig.Run(args);
        EXPECT_EQ(result.code, kExitNoPermission) << Line(args);
        EXPECT_NE(result.err.find("sudo "), std::string::npos) << result.err;
    }
    // Log with no interface argument is checked, and nothing at all reached the Arc.
    EXPECT_TRUE(arc->Log().empty());
}

}  // namespace
}  // namespace vellomir::test

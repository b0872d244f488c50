// The device worker end to end: the real worker thread, the shipped catalogue and descriptions, the
// model's SQLite file in the sandboxed user data folder and simulated devices behind the HID seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RecordingWorkerView.h"
#include "SimDeviceSupport.h"
#include "SimRig.h"
#include "SimTestFrames.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "catalogue/Catalogue.h"
#include "common/JobCodes.h"
#include "device/DeviceManager.h"
#include "device/HotplugRouting.h"
#include "platform/AppSettings.h"
#include "platform/Folders.h"
#include "profiles/ConfigKeys.h"
#include "profiles/DefaultLights.h"
#include "protocol/DpiTables.h"
#include "protocol/FunctionCodes.h"
#include "protocol/ProfileValues.h"
#include "protocol/SettingsCommands.h"
#include "sim/SimInterface.h"
#include "sim/SimulatePresets.h"
#include "sim/SimulatedMouse.h"
#include "storage/ConfigDatabase.h"
#include "storage/KeyBindingStore.h"
#include "storage/LightStore.h"
#include "storage/MacroStore.h"
#include "storage/ProfileStore.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "worker/DeviceWorker.h"

namespace vellomir::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Device types of the shipped catalogue.
constexpr int kArc = 1;
constexpr int kDrift = 2;

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The Arc with factory settings that differ from its description's defaults, so that a value read
// back from the mouse is told apart from a default.
sim::SimDeviceConfig ArcConfig() {
    sim::SimDeviceConfig config = *sim::FindPreset("arc");
    config.mouse.dpiCount = 3;
    config.mouse.dpiIndex = 2;
    config.mouse.dpiCodes = {5, 10, 20, 40, 80, 160};  // 500 .. 16000 DPI on this sensor
    config.mouse.power = {10, 1, 1, 4};
    return config;
}

class WorkerScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = BuiltProgramFolder();
        ASSERT_TRUE(LoadAppIdentity(program_));
        ASSERT_TRUE(LoadCatalogue(catalogue_, program_, DefaultSkinDeviceFolder(program_), {}));
        ConfigDatabase::Instance().CloseIfOpen();
        std::error_code ec;
        fs::remove_all(GetUserDataFolder(), ec);
        fs::remove(GetSettingsFile(), ec);
        ReadLanguage();  // creates the settings file, as the program's start does
        view_ = std::make_unique<RecordingWorkerView>(catalogue_);
        session_ = std::make_unique<ModelSession>(catalogue_, program_, GetUserDataFolder(), *view_);
    }

    void TearDown() override {
        rig_.Backend().StopHotplug();
        worker_.reset();  // stops the thread and waits for it
        ConfigDatabase::Instance().CloseIfOpen();
    }

    // The worker without its thread: the test runs its jobs on its own thread.
    void MakeWorker() {
        WorkerEnvironment environment{*session_,
                                      state_,
                                      *view_,
                                      [this](int id) { return ReadLanguageText(program_, kEnglish, id); },
                                      {}};
        worker_ = std::make_unique<DeviceWorker>(environment);
    }
    void StartWorker() {
        MakeWorker();
        ASSERT_TRUE(worker_->StartWorker());
    }

    // Starts the worker with kJobStartupScan queued and waits until it has run.
    void StartUp() {
        StartWorker();
        worker_->QueueJob(kJobStartupScan);
        ASSERT_TRUE(WaitForJobs(1));
    }

    bool WaitForJobs(unsigned long count, std::chrono::milliseconds limit = kWaitLimit) {
        return WaitUntil([&] { return worker_->JobsRun() >= count; }, limit);
    }

    std::shared_ptr<sim::SimulatedMouse> PlugArc() {
        const sim::SimDeviceConfig config = ArcConfig();
        auto mouse = sim::SimulatedMouse::Create(config.usb, config.mouse);
        rig_.Backend().Plug(mouse);
        return mouse;
    }

    static std::vector<std::string> ProfileNames() {
        std::vector<ProfileInfo> profiles;
        ListProfiles(profiles);
        std::vector<std::string> names;
        for (const ProfileInfo& profile : profiles)
            names.push_back(profile.name);
        return names;
    }

    SimRig rig_;
    fs::path program_;
    Catalogue catalogue_;
    DeviceState state_;
    std::unique_ptr<RecordingWorkerView> view_;
    std::unique_ptr<ModelSession> session_;
    std::unique_ptr<DeviceWorker> worker_;
};

TEST_F(WorkerScenarioTest, StartupWithCabledMouseCreatesProfilesAndReadsTheMouse) {
    auto mouse = PlugArc();
    StartUp();

    EXPECT_EQ(view_->Starting("SetTitle"),
              std::vector<std::string>{"SetTitle " + std::to_string(kTextMouseByCable)});
    EXPECT_TRUE(view_->Has("ShowDeviceView"));
    EXPECT_TRUE(view_->Has("ShowDeviceList 1"));
    EXPECT_TRUE(view_->Has("ShowVersions"));
    EXPECT_TRUE(worker_->connection().Connected());
    EXPECT_TRUE(state_.MouseOnline());
    EXPECT_EQ(worker_->connection().CurrentDeviceType(), kArc);
    EXPECT_EQ(ReadDeviceType(), kArc);
    EXPECT_EQ(view_->list().GetSelectDevice(), kArc);
    for (const DeviceListEntry& entry : view_->list().Entries()) {
        EXPECT_EQ(entry.Present(), entry.deviceType == kArc) << entry.name;
        if (entry.deviceType == kArc) {
            EXPECT_EQ(entry.version, 0x0103u);
        }
    }

    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"Profile 1", "Profile 2", "Profile 3", "Profile 4"}));
    EXPECT_EQ(GetActiveProfile(), 1);
    EXPECT_EQ(state_.CurrentProfile(), 1);
    EXPECT_TRUE(view_->Has("ShowProfileName Profile 1"));

    // Profile 1 holds what the mouse reported; the others the description's defaults.
    struct Case {
        const char* key;
        int fromMouse;
        int fromDescription;
    };
    const Case cases[] = {
        {"dpi_count", 3, 5},
        {"dpi_index", 2, 1},
        {"dpi_group0_value", 500, 400},
        {"dpi_group5_value", 16000, 12000},
        {"sleep_light", 10, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadProfileInt(1, c.key), c.fromMouse) << c.key;
        for (int profile = 2; profile <= 4; ++profile) {
            EXPECT_EQ(ReadProfileInt(profile, c.key), c.fromDescription)
                << c.key << " of profile " << profile;
        }
    }
    const std::vector<int> commands = ProtocolCommands(*mouse);
    for (int query :
         {command::kPrepareRead, command::kQueryReportRate, command::kQueryDpiStages, command::kQueryPower}) {
        EXPECT_TRUE(Contains(commands, query)) << query;
    }
    EXPECT_TRUE(state_.WasTypeRead(kArc));

    // Connected and idle: the worker listens for the mouse's reports.
    EXPECT_TRUE(WaitUntil([&] { return worker_->PollsRun() > 0; }));
}

TEST_F(WorkerScenarioTest, ReceiverWithMouseOffComesOnlineOnItsLinkReport) {
    sim::SimDeviceConfig config = *sim::FindPreset("drift-receiver");
    config.mouse.dpiCount = 2;
    config.mouse.dpiIndex = 1;
    auto receiver = sim::SimulatedReceiver::Create(config.usb, config.receiverModel, config.mouse, false);
    rig_.Backend().Plug(receiver);
    StartUp();

    EXPECT_EQ(view_->Starting("SetTitle"),
              std::vector<std::string>{"SetTitle " + std::to_string(kTextMouseByReceiver)});
    EXPECT_TRUE(view_->Has("ShowDeviceView"));
    EXPECT_EQ(worker_->connection().CurrentDeviceType(), kDrift);
    EXPECT_TRUE(state_.MouseOnline());
    EXPECT_EQ(state_.MouseLinked(), 0);
    // The configuration read found the mouse not linked and ran the failure handling.
    const std::vector<std::string> afterProfiles = view_->After("ShowProfileName Profile 1");
    const auto popups = std::find(afterProfiles.begin(), afterProfiles.end(), "ClosePopups");
    ASSERT_NE(popups, afterProfiles.end());
    ASSERT_NE(popups + 1, afterProfiles.end());
    EXPECT_EQ(*(popups + 1), "SetDeviceState 2 1 1");
    EXPECT_FALSE(view_->Has("ShowVersions"));
    EXPECT_FALSE(Contains(ProtocolCommands(*receiver), command::kQueryDpiStages));
    EXPECT_FALSE(state_.WasTypeRead(kDrift));
    const int defaultCount = ReadProfileInt(2, "dpi_count");
    EXPECT_EQ(ReadProfileInt(1, "dpi_count"), defaultCount);
    ASSERT_NE(defaultCount, 2);

    view_->Clear();
    receiver->ClearLog();
    receiver->SetMouseOnline(true);  // C0 01 02 5A: on its battery, 90 %
    // The battery is shown twice, with the same bytes: from the info block read at link-up and from
    // the report itself, last.
    ASSERT_TRUE(WaitUntil([&] { return view_->Starting("SetBatteryInfo").size() >= 2; }));

    const std::vector<std::string> calls = view_->Calls();
    const std::vector<std::string> expectedOrder = {
        "ClosePopups",          "ShowDeviceView", "SetTitle " + std::to_string(kTextMouseByReceiver),
        "SetDeviceState 2 1 1", "ShowVersions",   "SetBatteryInfo 2 90"};
    auto at = calls.begin();
    for (const std::string& call : expectedOrder) {
        at = std::find(at, calls.end(), call);
        ASSERT_NE(at, calls.end()) << call << " missing or out of order";
    }
    EXPECT_EQ(view_->Starting("SetBatteryInfo"),
              (std::vector<std::string>{"SetBatteryInfo 2 90", "SetBatteryInfo 2 90"}));
    EXPECT_EQ(state_.MouseLinked(), 1);
    EXPECT_TRUE(state_.WasTypeRead(kDrift));
    EXPECT_EQ(ReadProfileInt(1, "dpi_count"), 2);
    EXPECT_EQ(ReadProfileInt(1, "dpi_index"), 1);
    const std::vector<int> commands = ProtocolCommands(*receiver);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), command::kInfo);  // the receiver's mouse is identified anew first
    EXPECT_TRUE(Contains(commands, command::kQueryDpiStages));
}

TEST_F(WorkerScenarioTest, NoSupportedDeviceShowsNoDeviceAndTheWorkerSleeps) {
    // A device of another maker is plugged in; nothing may open it.
    sim::UsbIdentity usb;
    usb.vendorId = 0x1234;
    usb.productId = 0x5678;
    auto other = sim::SimulatedMouse::Create(usb, sim::MouseModel{});
    rig_.Backend().Plug(other);
    StartUp();

    EXPECT_EQ(view_->Starting("SetTitle"),
              std::vector<std::string>{"SetTitle " + std::to_string(kTextNoDevice)});
    EXPECT_TRUE(view_->Has("ShowNoDeviceView"));
    EXPECT_TRUE(view_->Has("ShowDeviceList 0"));
    EXPECT_FALSE(view_->Has("ShowDeviceView"));
    EXPECT_FALSE(worker_->connection().Connected());
    EXPECT_FALSE(state_.MouseOnline());
    EXPECT_EQ(worker_->connection().CurrentDeviceType(), 0);
    EXPECT_EQ(view_->list().GetOnlineDevCount(), 0);

    const unsigned long steps = worker_->StepCount();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(worker_->StepCount(), steps) << "an idle worker without a device must sleep until woken";
    EXPECT_EQ(worker_->PollsRun(), 0u);
    EXPECT_EQ(other->OpenHandles(), 0);
    EXPECT_TRUE(other->Log().empty());
    // No model is current, so no database file is made for it.
    EXPECT_FALSE(fs::exists(GetUserDataFolder() / "db" / "_data.db"));
}

TEST_F(WorkerScenarioTest, PluggingAndUnpluggingBecomeArrivalAndRemovalJobs) {
    StartUp();
    ASSERT_FALSE(worker_->connection().Connected());

    ASSERT_TRUE(rig_.Backend().StartHotplug([&](const HotplugEvent& event) { worker_->OnHotplug(event); }));

    auto mouse = PlugArc();
    ASSERT_TRUE(WaitForJobs(2));
    EXPECT_TRUE(worker_->connection().Connected());
    EXPECT_EQ(view_->Starting("SetTitle").back(), "SetTitle " + std::to_string(kTextMouseByCable));
    EXPECT_EQ(ReadProfileInt(1, "dpi_count"), 3);  // read from the mouse after the arrival

    rig_.Backend().Unplug(mouse);
    ASSERT_TRUE(WaitForJobs(3));
    EXPECT_FALSE(worker_->connection().Connected());
    EXPECT_EQ(view_->Starting("SetTitle").back(), "SetTitle " + std::to_string(kTextNoDevice));
    EXPECT_EQ(view_->list().GetOnlineDevCount(), 0);

    rig_.Backend().StopHotplug();
    // One job per plug and per unplug, although each device shows four interfaces.
    EXPECT_TRUE(worker_->QueueEmpty());
    EXPECT_EQ(worker_->JobsRun(), 3u);
}

TEST_F(WorkerScenarioTest, IdlePollAppliesTheMouseDpiButton) {
    auto mouse = PlugArc();
    StartUp();
    view_->Clear();

    mouse->PressDpiButton();  // stage 2 of 3 -> stage 0: C2 03
    ASSERT_TRUE(view_->WaitFor("ShowSelectedStage 0 " + std::to_string(DpiToSlider(0x35, 500))));
    EXPECT_EQ(ReadProfileInt(1, "dpi_index"), 0);
    EXPECT_EQ(ReadProfileInt(1, "dpi_count"), 3);
    EXPECT_EQ(view_->Starting("ShowStageCount"), std::vector<std::string>{"ShowStageCount 3"});
    // The Arc's description enables the DPI tip.
    EXPECT_TRUE(view_->WaitFor("ShowDpiTip 500"));
}

TEST_F(WorkerScenarioTest, ChoosingADeviceInTheList) {
    auto mouse = PlugArc();
    StartUp();
    std::vector<int> queued;
    const auto queue = [&](JobCode job) {
        queued.push_back(job);
        worker_->QueueJob(job);
    };

    // Listed but not present: the message box, and the Arc stays current.
    EXPECT_FALSE(worker_->connection().OnDeviceChosen(kDrift, queue));
    EXPECT_TRUE(view_->Has("ShowMessageBox " + std::to_string(kTextNoMouseConnected) + " " +
                           std::to_string(kTextNoMouseFound) + " 0"));
    EXPECT_EQ(worker_->connection().CurrentDeviceType(), kArc);
    EXPECT_TRUE(queued.empty());

    // The current device again: kJobSelectDevice runs, but its configuration was read in this run already.
    mouse->ClearLog();
    view_->Clear();
    EXPECT_TRUE(worker_->connection().OnDeviceChosen(kArc, queue));
    ASSERT_TRUE(WaitForJobs(2));
    EXPECT_EQ(queued, std::vector<int>{kJobSelectDevice});
    EXPECT_EQ(view_->Starting("SetTitle"),
              std::vector<std::string>{"SetTitle " + std::to_string(kTextMouseByCable)});
    EXPECT_TRUE(view_->Has("ShowVersions"));
    EXPECT_FALSE(Contains(ProtocolCommands(*mouse), command::kQueryDpiStages));
}

TEST_F(WorkerScenarioTest, QueuedJobsRunInOrderEvenWhenTheFirstTimesOut) {
    auto mouse = PlugArc();
    StartUp();
    mouse->ClearLog();
    mouse->DropFrames(1);  // the DPI frame gets no answer

    worker_->QueueJob(kJobWriteDpi);
    worker_->QueueJob(kJobWriteDpiColours);
    ASSERT_TRUE(WaitForJobs(3));

    const std::vector<sim::FrameRecord> log = mouse->Log(sim::kProtocolInterface);
    ASSERT_EQ(ProtocolCommands(*mouse), (std::vector<int>{command::kDpiStages, command::kDpiColours}));
    // The colour job started only after the DPI job had waited out its transaction.
    EXPECT_GE(log[1].time - log[0].time, 1000ms);
    // A cabled mouse keeps its view after a failed write; the stored values stay.
    EXPECT_EQ(view_->Starting("SetTitle").back(), "SetTitle " + std::to_string(kTextMouseByCable));
    EXPECT_EQ(ReadProfileInt(1, "dpi_count"), 3);
    // The failed job is counted, so whoever queued it can say so; the colour job went through.
    EXPECT_EQ(worker_->CommunicationFailures(), 1u);
}

TEST_F(WorkerScenarioTest, CodesWithoutAnEntryAreDropped) {
    auto mouse = PlugArc();
    StartUp();
    mouse->ClearLog();
    view_->Clear();
    const unsigned long before = worker_->JobsRun();

    for (int code : {14, 19, 25, 0, 7, 99})
        worker_->QueueJob(static_cast<JobCode>(code));
    worker_->QueueJob(kJobWriteReportRate);
    ASSERT_TRUE(WaitForJobs(before + 1));

    EXPECT_EQ(worker_->JobsRun(), before + 1);
    EXPECT_TRUE(worker_->QueueEmpty());
    EXPECT_EQ(ProtocolCommands(*mouse), std::vector<int>{command::kReportRate});
    EXPECT_TRUE(view_->Calls().empty());
}

struct ProfileSwitchCase {
    const char* preset;
    std::vector<int> commands;                // what the mouse receives, in order
    std::array<std::uint16_t, 2> stageCodes;  // 1200 and 2400 DPI in the mouse's sensor codes
};

class WorkerProfileSwitchTest : public WorkerScenarioTest,
                                public ::testing::WithParamInterface<ProfileSwitchCase> {};

TEST_P(WorkerProfileSwitchTest, WritesEverySettingInOrder) {
    const sim::SimDeviceConfig config = *sim::FindPreset(GetParam().preset);
    auto mouse = sim::SimulatedMouse::Create(config.usb, config.mouse);
    rig_.Backend().Plug(mouse);
    StartUp();

    // What the profile dialog's select action does for profile 2, whose DPI stages differ. Nothing
    // has shown profile 2's lights yet: the job itself gives it its light rows.
    ASSERT_TRUE(WriteProfileInt(2, "dpi_count", 2));
    ASSERT_TRUE(WriteProfileInt(2, "dpi_index", 0));
    ASSERT_TRUE(WriteProfileInt(2, "dpi_group0_value", 1200));
    ASSERT_TRUE(WriteProfileInt(2, "dpi_group1_value", 2400));
    ASSERT_TRUE(ActivateProfile(2));
    state_.SetCurrentProfile(2);
    mouse->ClearLog();
    view_->Clear();

    worker_->QueueJob(kJobWriteAll);
    ASSERT_TRUE(WaitForJobs(2));

    const std::vector<std::string> calls = view_->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "RefreshPagesWithoutMacroLists");
    EXPECT_EQ(ProtocolCommands(*mouse), GetParam().commands);
    const sim::VirtualMouse now = mouse->Mouse();
    EXPECT_EQ(now.DpiCount(), 2);
    EXPECT_EQ(now.DpiIndex(), 0);
    EXPECT_EQ(now.DpiCode(0), GetParam().stageCodes[0]);
    EXPECT_EQ(now.DpiCode(1), GetParam().stageCodes[1]);
}

// The Arc's description has lighting, the Apex 8K's has none: its light row is never sent.
INSTANTIATE_TEST_SUITE_P(
    Models, WorkerProfileSwitchTest,
    ::testing::Values(ProfileSwitchCase{"arc",
                                        {command::kKeyTable, command::kLight, command::kDpiStages,
                                         command::kDpiColours, command::kReportRate, command::kSensor,
                                         command::kPower},
                                        {12, 24}},
                      ProfileSwitchCase{"apex8k",
                                        {command::kKeyTable, command::kDpiStages, command::kDpiColours,
                                         command::kReportRate, command::kSensor, command::kPower},
                                        {23, 47}}),
    [](const ::testing::TestParamInfo<ProfileSwitchCase>& param) { return std::string(param.param.preset); });

// The start-up read of the mouse's light effect lands in the profile's light rows, which the core
// made for it: the lighting page has not been shown yet.
TEST_F(WorkerScenarioTest, StartupReadsTheMouseLightIntoTheNewProfilesLightRows) {
    sim::SimDeviceConfig config = *sim::FindPreset("drift");
    config.mouse.lightMode = 5;
    config.mouse.lightBrightness = 1;
    config.mouse.lightSpeed = 3;
    auto mouse = sim::SimulatedMouse::Create(config.usb, config.mouse);
    rig_.Backend().Plug(mouse);
    StartUp();
    ASSERT_EQ(worker_->connection().CurrentDeviceType(), kDrift);

    std::vector<LightSetting> rows;
    ListLights(1, rows);
    std::vector<int> modes;
    for (const LightSetting& row : rows)
        modes.push_back(row.mode);
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 3, 5}));  // the effects the Drift's description enables
    EXPECT_EQ(GetActiveLightMode(1), 5);
    EXPECT_EQ(state_.CurrentLightMode(), 5);
    LightSetting read;
    ASSERT_TRUE(GetLight(1, 5, read));
    EXPECT_EQ(read.brightness, 1);
    EXPECT_EQ(read.speed, 3);
    LightSetting untouched;
    ASSERT_TRUE(GetLight(1, 1, untouched));
    EXPECT_EQ(untouched.brightness, 4);
}

// A profile switch sends the active light row of the profile it writes, never the effect last read
// from the mouse; a profile that has no light rows yet gets them and sends its first effect.
TEST_F(WorkerScenarioTest, ProfileSwitchSendsTheActiveLightOfTheNewProfile) {
    auto mouse = PlugArc();  // reports effect 1 at start-up
    StartUp();
    ASSERT_EQ(state_.CurrentLightMode(), 1);

    // Profile 2 as the lighting page left it: the steady effect, brightness 2, speed 1, one colour.
    ASSERT_TRUE(EnsureDefaultLights(2, session_->State()));
    ASSERT_TRUE(SetActiveLightMode(2, 3));
    LightSetting steady;
    ASSERT_TRUE(GetLight(2, 3, steady));
    steady.brightness = 2;
    steady.speed = 1;
    steady.color_value[0] = 0x123456;  // 0x00BBGGRR: red 0x56, green 0x34, blue 0x12
    ASSERT_TRUE(UpdateLight(3, steady));

    const auto switchTo = [&](int profile) {
        ASSERT_TRUE(ActivateProfile(profile));
        state_.SetCurrentProfile(profile);
        mouse->ClearLog();
        const unsigned long before = worker_->JobsRun();
        worker_->QueueJob(kJobWriteAll);
        ASSERT_TRUE(WaitForJobs(before + 1));
    };
    const auto lightFrames = [&] {
        std::vector<sim::test::Bytes> frames;
        for (const sim::FrameRecord& record : mouse->Log(sim::kProtocolInterface))
            if (record.bytes.size() > 1 && record.bytes[1] == command::kLight) frames.push_back(record.bytes);
        return frames;
    };

    switchTo(2);
    EXPECT_EQ(lightFrames(), std::vector<sim::test::Bytes>{
                                 sim::test::Setting(command::kLight, 5, {3, 0x21, 0x56, 0x34, 0x12})});
    EXPECT_EQ(state_.CurrentLightMode(), 3);

    switchTo(3);
    EXPECT_EQ(lightFrames(),
              std::vector<sim::test::Bytes>{sim::test::Setting(command::kLight, 3, {1, 0x42})});
    EXPECT_EQ(GetActiveLightMode(3), 1);
    EXPECT_EQ(CountLights(3), 4);  // the Arc enables effects 1 to 4
}

// A macro bound on the key page, as the page does it (the binding stored, then job 6 queued with the
// key the macro was bound to), reaches the mouse with its key table every time, however soon the
// worker starts on the job. Each run binds another key press, so a macro left from an earlier run on
// the same key is told apart.
TEST_F(WorkerScenarioTest, AMacroBoundOnTheKeyPageAlwaysReachesTheMouse) {
    auto mouse = PlugArc();
    StartUp();
    constexpr int kRuns = 200;
    constexpr int kVirtualKeyA = 65;
    constexpr std::uint8_t kUsageA = 0x04;
    for (int run = 0; run < kRuns; ++run) {
        const int key = 1 + run % 5;
        const int letter = run % 26;
        MacroInfo info;
        info.name = "run " + std::to_string(run);
        info.play_times = 1;
        const int macro = InsertMacro(info);
        ASSERT_GT(macro, 0);
        ASSERT_TRUE(InsertMacroEvents(
            {MacroEvent{.macro_id = macro, .type = 2, .record_index = 0, .value = kVirtualKeyA + letter},
             MacroEvent{.macro_id = macro, .type = 3, .record_index = 1, .value = kVirtualKeyA + letter}}));
        KeyBinding binding;
        binding.profile = 1;
        binding.key_code = key;
        binding.macro_type = static_cast<int>(BindingType::kMacro);
        binding.macro_value = macro;
        ASSERT_GT(SaveKeyBinding(binding), 0);
        const unsigned long before = worker_->JobsRun();
        worker_->QueueMacroDownload(key);
        ASSERT_TRUE(WaitForJobs(before + 1));

        const sim::VirtualMouse now = mouse->Mouse();
        const auto usage = static_cast<std::uint8_t>(kUsageA + letter);
        ASSERT_EQ(now.Macro(static_cast<std::uint8_t>(key)),
                  (std::vector<std::uint8_t>{0x30, 1, 0, usage, 0xB0, 1, 0, usage}))
            << "run " << run;
        // Key entry: 0x90, the key value with the bit of a macro played a number of times, the count.
        const auto entry = now.Keys().begin() + 3 * key;
        ASSERT_EQ(std::vector<std::uint8_t>(entry, entry + 3),
                  (std::vector<std::uint8_t>{0x90, static_cast<std::uint8_t>(key | 0x20), 1}))
            << "run " << run;
    }
}

TEST_F(WorkerScenarioTest, FactoryResetForgetsWhatWasReadAndRestoresDefaults) {
    auto mouse = PlugArc();
    StartUp();
    ASSERT_TRUE(state_.WasTypeRead(kArc));
    KeyBinding binding;
    binding.profile = 3;
    binding.key_code = 2;
    binding.macro_type = 1;
    binding.macro_value = 4;
    ASSERT_GT(SaveKeyBinding(binding), 0);
    mouse->ClearLog();

    worker_->QueueJob(kJobFactoryReset);
    ASSERT_TRUE(WaitForJobs(2));

    EXPECT_FALSE(state_.WasTypeRead(kArc));
    EXPECT_EQ(ProtocolCommands(*mouse), std::vector<int>{command::kFactoryReset});
    EXPECT_EQ(mouse->Mouse().FactoryResets(), 1);
    for (int profile = 1; profile <= 4; ++profile) {
        std::vector<KeyBinding> bindings;
        EXPECT_EQ(ListKeyBindings(profile, bindings), 0) << "profile " << profile;
    }
    EXPECT_EQ(ReadProfileInt(1, "dpi_count"), 5);  // the description's default again

    // With the set emptied, choosing the device reads the mouse again.
    mouse->ClearLog();
    worker_->QueueJob(kJobSelectDevice);
    ASSERT_TRUE(WaitForJobs(3));
    EXPECT_TRUE(Contains(ProtocolCommands(*mouse), command::kQueryDpiStages));
    EXPECT_TRUE(state_.WasTypeRead(kArc));
    EXPECT_EQ(ReadProfileInt(1, "dpi_count"), 3);
}

TEST_F(WorkerScenarioTest, StoppingWhileAJobBlocksGivesUpAfterTheLimit) {
    auto mouse = PlugArc();
    StartUp();
    mouse->DropFrames(sim::SimulatedDevice::kAlways);
    mouse->ClearLog();

    worker_->QueueJob(kJobWriteDpi);
    ASSERT_TRUE(WaitUntil([&] { return !mouse->Log(sim::kProtocolInterface).empty(); }));

    const auto start = std::chrono::steady_clock::now();
    const bool ended = worker_->StopWorker();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(ended) << "the job is still inside its transaction";
    EXPECT_GE(waited, 950ms);
    worker_->JoinWorker();
    EXPECT_FALSE(worker_->IsRunning());
}

// The idle worker sleeps until a job is queued or the mouse sends a report; the readers of the open
// interfaces end with them.

// The stage indices the view was told to select, in order.
std::vector<int> SelectedStages(const RecordingWorkerView& view) {
    std::vector<int> stages;
    for (const std::string& call : view.Starting("ShowSelectedStage "))
        stages.push_back(std::stoi(call.substr(std::string("ShowSelectedStage ").size())));
    return stages;
}

TEST_F(WorkerScenarioTest, AConnectedIdleWorkerSleepsUntilAReportOrAJobArrives) {
    auto mouse = PlugArc();
    StartUp();
    ASSERT_TRUE(WaitUntil([&] { return worker_->PollsRun() > 0; }));
    const unsigned long steps = worker_->StepCount();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(worker_->StepCount(), steps) << "nothing arrived, so nothing woke the worker";

    view_->Clear();
    mouse->SelectDpiStage(1);
    ASSERT_TRUE(WaitUntil([&] { return SelectedStages(*view_) == std::vector<int>{1}; }));
    mouse->ClearLog();
    worker_->QueueJob(kJobWriteReportRate);
    ASSERT_TRUE(WaitForJobs(2));
    EXPECT_EQ(ProtocolCommands(*mouse), std::vector<int>{command::kReportRate});
}

TEST_F(WorkerScenarioTest, ABurstOfDpiReportsBetweenSlowRepliesIsAppliedOnceEachInOrder) {
    auto mouse = PlugArc();
    StartUp();
    mouse->SetBusyReplies(1);
    mouse->SetReplyDelay(5ms);
    mouse->ClearLog();
    view_->Clear();

    // Stage 2 of 3 is shown; every report selects a stage other than the one before it, so each one
    // applied shows once: a lost or reordered report, or one delivered again later, changes the
    // sequence.
    constexpr int kReports = 30;
    std::vector<int> sent;
    for (int i = 0; i < kReports; ++i) {
        const int stage = i % 3;
        sent.push_back(stage);
        mouse->InjectReport(sim::kProtocolInterface,
                            {kDpiReport, static_cast<std::uint8_t>(stage << 4 | 3), 0, 0},
                            std::chrono::milliseconds(4 * i));
    }
    constexpr int kJobs = 12;
    for (int i = 0; i < kJobs; ++i)
        worker_->QueueJob(kJobWriteReportRate);

    ASSERT_TRUE(WaitForJobs(1 + kJobs));
    ASSERT_TRUE(WaitUntil([&] { return SelectedStages(*view_).size() >= sent.size(); }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(SelectedStages(*view_), sent);
    EXPECT_EQ(ProtocolCommands(*mouse), std::vector<int>(kJobs, command::kReportRate))
        << "each job's frame, once";
}

TEST_F(WorkerScenarioTest, RescanUnplugAndStopWhileTheReaderWaitsEndItAndCloseTheInterface) {
    auto mouse = PlugArc();
    StartUp();
    ASSERT_TRUE(WaitUntil([&] { return worker_->PollsRun() > 0; }));
    ASSERT_EQ(mouse->OpenHandles(), 1);

    // A rescan closes the interface the reader waits on and opens it anew; the worker listens there.
    worker_->QueueJob(kJobArrivalScan);
    ASSERT_TRUE(WaitForJobs(2));
    EXPECT_EQ(mouse->OpenHandles(), 1);
    view_->Clear();
    mouse->SelectDpiStage(0);
    ASSERT_TRUE(WaitUntil([&] { return SelectedStages(*view_) == std::vector<int>{0}; }));

    // Unplugged while its reader waits: the reader ends, and the worker does not wake for it.
    const unsigned long steps = worker_->StepCount();
    ASSERT_TRUE(rig_.Backend().Unplug(mouse));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(worker_->StepCount(), steps);
    worker_->QueueJob(kJobRemovalScan);
    ASSERT_TRUE(WaitForJobs(3));
    EXPECT_FALSE(worker_->connection().Connected());
    EXPECT_EQ(mouse->OpenHandles(), 0);

    // Stopped while the reader of a plugged mouse waits: the thread ends in time, and the worker's end
    // closes the interface.
    ASSERT_TRUE(rig_.Backend().Plug(mouse));
    worker_->QueueJob(kJobArrivalScan);
    ASSERT_TRUE(WaitForJobs(4));
    ASSERT_TRUE(worker_->connection().Connected());
    ASSERT_EQ(mouse->OpenHandles(), 1);
    EXPECT_TRUE(worker_->StopWorker());
    worker_.reset();
    EXPECT_EQ(mouse->OpenHandles(), 0);
}

// Another program with the mouse open too (vellomir-cli) leaves its replies waiting on the worker's
// handle as well: reading the mouse again takes none of them for the answer to one of its queries.
TEST_F(WorkerScenarioTest, RereadingTheMousePassesOverRepliesMeantForAnotherProgram) {
    auto mouse = PlugArc();
    MakeWorker();
    worker_->RunJob(kJobStartupScan);
    const int profile = state_.CurrentProfile();
    ASSERT_EQ(ReadProfileInt(profile, config_key::kSleepLight), 10);

    // Another program sets five minutes of sleep through a handle of its own.
    const auto other = mouse->Open(sim::kProtocolInterface);
    ASSERT_TRUE(other);
    ASSERT_TRUE(sim::test::Send(*other, sim::test::Setting(0x07, 4, {30, 1, 1, 4})).ok);
    const std::optional<DeviceRecord> record = DeviceManager::Instance().GetCurrentRecord();
    ASSERT_TRUE(record && record->handle);
    ASSERT_TRUE(WaitUntil([&] { return record->handle->NotificationWaiting(); }));

    state_.ForgetReadTypes();
    worker_->RunJob(kJobSelectDevice);
    EXPECT_EQ(ReadProfileInt(profile, config_key::kSleepLight), 30);
    EXPECT_EQ(ReadProfileInt(profile, config_key::kButtonRespondTime), 4);
    EXPECT_EQ(ReadProfileInt(profile, config_key::kDpiCount), 3);
    EXPECT_EQ(ReadProfileInt(profile, config_key::kDpiIndex), 2);
}

}  // namespace
}  // namespace vellomir::test

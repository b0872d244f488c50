// The DPI and performance page end to end: the real window and page (offscreen), the real worker, the
// model's SQLite file in the sandbox and the simulated Arc (sensor 0x35, up to 1000 Hz) and Apex 8K
// (sensor 0x95, up to 8000 Hz). A change proves itself by the row it stored and the frame the mouse
// received.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowRig.h"
#include "dui/CCheckButton.h"
#include "dui/CColorButton.h"
#include "dui/CDeviceList.h"
#include "dui/CRadioButton.h"
#include "dui/DPIControl.h"
#include "dui/DPISlider.h"
#include "dui/MComboBox.h"
#include "dui/MDialog.h"
#include "dui/MEdit.h"
#include "dui/MTabCtrl.h"
#include "dui/NumberEdit.h"
#include "dui/ReporteCtrl.h"
#include "hid/Frame.h"
#include "profiles/ConfigKeys.h"
#include "protocol/DpiPageRules.h"
#include "protocol/ProfileValues.h"
#include "protocol/SettingsCommands.h"
#include "sim/SimInterface.h"
#include "sim/SimulatedMouse.h"
#include "storage/ConfigStore.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/DPIMsgDlg.h"
#include "ui/DpiPage.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"
#include "ui/MousePaletteDlg.h"

namespace vellomir::test {
namespace {

// Device types of the shipped catalogue.
constexpr int kArc = 1;
constexpr int kApex = 201;
constexpr int kArcSensor = 0x35;
constexpr int kApexSensor = 0x95;
// The data bytes each command carries.
constexpr std::size_t kRateBytes = 1;
// Frames and LastFrame compare only this many data bytes, counted in decimal. A logged record
// shorter than kDataOffset plus 25 bytes is skipped.
constexpr std::size_t kDpiBytes = 25;  // its length byte says 0x25
constexpr std::size_t kColourBytes = 18;
constexpr std::size_t kSensorBytes = 5;
constexpr std::size_t kPowerBytes = 4;

// The first `length` data bytes of a request as the program builds it.
std::vector<std::uint8_t> Data(const Request& request, std::size_t length) {
    const auto data = request.data();
    return {data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length)};
}

// The frames with `command` the mouse received, each as its data bytes (as many as `request` has).
std::vector<std::vector<std::uint8_t>> Frames(const sim::SimulatedDevice& device, std::uint8_t command,
                                              std::size_t length) {
    std::vector<std::vector<std::uint8_t>> frames;
    // Records are kept in the order the simulated device logged them, so back() is the most recent
    // frame of the command.
    for (const sim::FrameRecord& record : device.Log(sim::kProtocolInterface)) {
        // Byte 1 of a logged frame holds the command. A frame of the right command that is too
        // short to hold `length` data bytes is dropped rather than compared partly.
        if (record.bytes.size() >= kDataOffset + length && record.bytes[1] == command)
            frames.emplace_back(record.bytes.begin() + kDataOffset,
                                record.bytes.begin() + kDataOffset + length);
    }
    return frames;
}

// The last frame of the command `like` has, `length` data bytes of it (empty when none came).
std::vector<std::uint8_t> LastFrame(const sim::SimulatedDevice& device, const Request& like,
                                    std::size_t length) {
    // Only the command of `like` is used, not its data. That is why callers pass probes such as
    // EncodeReportRate(0) or EncodeSensor(0, 0) just to name the command.
    const auto frames = Frames(device, like.command(), length);
    return frames.empty() ? std::vector<std::uint8_t>{} : frames.back();
}

// The rig with one simulated mouse, chosen in the device list, on the DPI tab.
class DpiPageRig {
public:
    // Setup runs in a fixed order: startup, then a non-empty device list, then choosing the
    // device, then the DPI tab. Each EXPECT records a failure but lets construction go on.
    DpiPageRig(const std::string& device, int deviceType) : rig(device) {
        EXPECT_TRUE(rig.WaitForStartup());
        EXPECT_TRUE(
            rig.WaitUntil([&] { return !Get<DUI::CDeviceList>(rig, kIdDeviceList).Listed().empty(); }));
        // The count is taken before choosing the device so that the wait below covers exactly the
        // one job the choice queues.
        const unsigned long jobs = Jobs();
        Get<DUI::CDeviceList>(rig, kIdDeviceList).ChooseDevice(deviceType);
        EXPECT_TRUE(rig.WaitForJobs(jobs + 1));
        // Tab index 2 is the DPI page, and switching to it happens only after the device has
        // loaded.
        Get<DUI::MTabCtrl>(rig, kIdTabBar).ChooseItem(2);
        // Settling here means each test starts from an idle worker, so job counts taken later see
        // only that test's own changes.
        Quiet();
    }

    unsigned long Jobs() { return rig.JobsRun(); }
    void Quiet() { rig.Quiet(); }
    // Runs `change` and waits for the job it queues.
    void ChangeAndWait(const std::function<void()>& change) { EXPECT_TRUE(rig.ChangeAndWait(change)); }

    // The profile is read from the session on every call, so stored reads always follow whichever
    // profile is current.
    int Profile() { return rig.window().session().state().CurrentProfile(); }
    std::string Stored(std::string_view key) {
        std::string value;
        GetConfigValue(Profile(), key, value);
        return value;
    }
    int StoredInt(std::string_view key) { return ReadProfileInt(Profile(), key); }
    // Rebuilds the stage settings from the stored rows, so tests can encode the frame the mouse
    // should have got from what was actually stored. Only the first kDpiStagesSent values are
    // filled.
    DpiStageSettings StoredStages() {
        DpiStageSettings stages;
        stages.count = StoredInt(config_key::kDpiCount);
        stages.index = StoredInt(config_key::kDpiIndex);
        for (int i = 0; i < kDpiStagesSent; ++i)
            stages.values[i] = StoredInt(config_key::DpiValue(i));
        return stages;
    }
    // The rig is built with one simulated device, and index 0 is that mouse.
    const sim::SimulatedDevice& Mouse() { return *rig.devices().at(0); }
    // The result is null when the device is not a SimulatedMouse; the DPI-button test asserts it
    // before use.
    std::shared_ptr<sim::SimulatedMouse> SimMouse() {
        return std::dynamic_pointer_cast<sim::SimulatedMouse>(rig.devices().at(0));
    }

    DUI::DPIControl& Stages() { return Get<DUI::DPIControl>(rig, kIdDpiStages); }
    DUI::DPISlider& Slider() { return Get<DUI::DPISlider>(rig, kIdDpiSlider); }

    MainWindowRig rig;
};

TEST(DpiPageTest, DraggingStageTwoWritesItOnceWhenTheThumbIsLetGo) {
    struct Case {
        const char* device;
        int deviceType;
        int sensor;
        int lowest, highest;
        int dragged;  // the value at slider position 47
    } cases[] = {
        {"arc", kArc, kArcSensor, 100, 16000, 4700},
        {"apex8k", kApex, kApexSensor, 100, 26000, 2450},  // its slider adds an offset of 2 positions
    };
    // The zero arguments only serve to obtain the DPI command byte for filtering the log.
    const std::uint8_t dpiCommand = EncodeDpiStages(0, 0, 0, {}).command();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        DpiPageRig page(c.device, c.deviceType);
        DUI::DPIControl& stages = page.Stages();
        DUI::DPISlider& slider = page.Slider();
        // The page must show as many stages as the store holds before any change is judged.
        ASSERT_EQ(stages.GetCount(), page.StoredInt(config_key::kDpiCount));
        EXPECT_EQ(slider.GetLowText(), std::to_string(c.lowest));
        EXPECT_EQ(slider.GetHighText(), std::to_string(c.highest));

        // Selecting stage 2 is a job of its own. It is done, and waited for, before the snapshots
        // below, so it does not count against the drag.
        if (stages.GetSelectIndex() != 2) page.ChangeAndWait([&] { stages.ClickItem(2); });
        ASSERT_EQ(stages.GetSelectIndex(), 2);
        // These three snapshots are the baseline: while dragging, no frame, job or stored value
        // may differ from them.
        const std::size_t framesBefore = Frames(page.Mouse(), dpiCommand, kDpiBytes).size();
        const unsigned long jobsBefore = page.Jobs();
        const std::string storedBefore = page.Stored(config_key::DpiValue(2));

        // Only the last position, 47, should end up shown. The earlier positions check that
        // intermediate values are not written.
        for (int position : {20, 31, 47})
            slider.DragTo(position);
        // Settling gives any stray job a chance to run, so the equal counts below really mean
        // nothing was queued.
        page.Quiet();
        // Dragging shows the value and writes nothing.
        EXPECT_EQ(stages.GetItemValue(2), c.dragged);
        EXPECT_EQ(page.Stored(config_key::DpiValue(2)), storedBefore);
        EXPECT_EQ(page.Jobs(), jobsBefore);
        EXPECT_EQ(Frames(page.Mouse(), dpiCommand, kDpiBytes).size(), framesBefore);

        // Releasing the thumb queues the single job that stores the value and sends one DPI frame.
        page.ChangeAndWait([&] { slider.Release(); });
        EXPECT_EQ(page.StoredInt(config_key::DpiValue(2)), c.dragged);
        const auto frames = Frames(page.Mouse(), dpiCommand, kDpiBytes);
        ASSERT_EQ(frames.size(), framesBefore + 1);
        const DpiStageSettings stored = page.StoredStages();
        EXPECT_EQ(stored.values[2], c.dragged);
        // The expected frame is encoded from all stored stages plus the sensor's range, so it also
        // checks that the other stages and the count were sent unchanged.
        EXPECT_EQ(frames.back(), Data(EncodeDpiStages(c.sensor, c.lowest, c.highest, stored), kDpiBytes));
        // The thumb stands where the stored value puts it.
        EXPECT_EQ(slider.GetPos(), 47);

        // Letting go of the thumb where it stands changes nothing and sends nothing.
        const unsigned long jobs = page.Jobs();
        // Releasing without moving must queue nothing.
        slider.Release();
        page.Quiet();
        EXPECT_EQ(page.Jobs(), jobs);
    }
}

// Each typed text is stored changed rather than refused. 1234 becomes 1200, 99999 is capped at the
// Arc's highest value of 16000, and non-numeric or negative text ends at the lowest value of 100.
TEST(DpiPageTest, ATypedValueIsSnappedAndKeptWithinTheSensorsRange) {
    DpiPageRig page("arc", kArc);
    DUI::DPIControl& stages = page.Stages();
    struct Case {
        const char* typed;
        int stored;
    } cases[] = {{"1234", 1200}, {"99999", 16000}, {"abc", 100}, {"-20", 100}};
    // Editing a stage that is not the shown one would also select it (a job of its own): show stage 2
    // first, so each edit below queues exactly the one job it is waited for.
    if (stages.GetSelectIndex() != 2) page.ChangeAndWait([&] { stages.ClickItem(2); });
    // Because stage 2 is already shown, each edit queues exactly one job, and ChangeAndWait waits
    // for just that one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        page.ChangeAndWait([&] { stages.EditItem(2, c.typed); });
        EXPECT_EQ(stages.GetItemValue(2), c.stored);
        EXPECT_EQ(page.StoredInt(config_key::DpiValue(2)), c.stored);
        // The first argument is only a command probe. The second argument is the frame encoded
        // from the rows stored after this edit.
        EXPECT_EQ(
            LastFrame(page.Mouse(), EncodeDpiStages(kArcSensor, 100, 16000, page.StoredStages()), kDpiBytes),
            Data(EncodeDpiStages(kArcSensor, 100, 16000, page.StoredStages()), kDpiBytes));
        // The edited stage is the active one, on the page and on the mouse.
        EXPECT_EQ(stages.GetSelectIndex(), 2);
        // Editing a stage also stores it as the active index.
        EXPECT_EQ(page.StoredInt(config_key::kDpiIndex), 2);
    }
}

TEST(DpiPageTest, LoweringTheStageCountMovesTheActiveStageDown) {
    DpiPageRig page("arc", kArc);
    DUI::DPIControl& stages = page.Stages();
    // Choosing item i of this combo box sets i + 1 stages: item 4 gives five stages and item 2
    // gives three.
    auto& count = Get<DUI::MComboBox>(page.rig, kIdStageCount);
    // The Arc's description defines six stages.
    ASSERT_EQ(count.GetCount(), 6);
    page.ChangeAndWait([&] { count.ChooseItem(4); });
    ASSERT_EQ(stages.GetCount(), 5);
    // Makes index 4, the last of the five stages, the active one, so the reduction below leaves it
    // out of range.
    page.ChangeAndWait([&] { stages.ClickItem(4); });

    // Lowering the count to three moves the out-of-range active index 4 down to 2, the last
    // remaining stage. Both the page and the stored rows must show that.
    page.ChangeAndWait([&] { count.ChooseItem(2); });
    EXPECT_EQ(stages.GetCount(), 3);
    EXPECT_EQ(stages.GetSelectIndex(), 2);
    EXPECT_EQ(page.StoredInt(config_key::kDpiCount), 3);
    EXPECT_EQ(page.StoredInt(config_key::kDpiIndex), 2);
    // The first data byte carries the active index and the stage count together, as the check
    // below spells out.
    const auto frame =
        LastFrame(page.Mouse(), EncodeDpiStages(kArcSensor, 100, 16000, page.StoredStages()), kDpiBytes);
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame[0], 0x23);  // index 2, three stages
    EXPECT_EQ(frame, Data(EncodeDpiStages(kArcSensor, 100, 16000, page.StoredStages()), kDpiBytes));
}

TEST(DpiPageTest, EveryOfferedReportRateReachesTheMouseAnd8000HzOnlyOnTheApex) {
    {
        DpiPageRig arc("arc", kArc);
        auto& rates = Get<DUI::ReporteCtrl>(arc.rig, kIdReportRate);
        // The Arc offers four rates ending at 1000 Hz, and selecting code 0x40 fails because that
        // rate is not in its list.
        ASSERT_EQ(rates.GetCount(), 4);
        EXPECT_EQ(rates.GetItemText(3), "1000Hz");
        EXPECT_FALSE(rates.SelectData(0x40));
    }
    DpiPageRig apex("apex8k", kApex);
    auto& rates = Get<DUI::ReporteCtrl>(apex.rig, kIdReportRate);
    ASSERT_EQ(rates.GetCount(), 7);
    // Each entry pairs the text in the list with the code that is stored and sent. The rates up to
    // 1000 Hz use the codes 8, 4, 2 and 1, and the faster ones use 0x10, 0x20 and 0x40.
    const std::pair<const char*, int> offered[] = {{"125Hz", 8},    {"250Hz", 4},     {"500Hz", 2},
                                                   {"1000Hz", 1},   {"2000Hz", 0x10}, {"4000Hz", 0x20},
                                                   {"8000Hz", 0x40}};
    // The loop walks from 8000 Hz down to 125 Hz, and each choice must produce its own job, stored
    // row and frame.
    for (int i = 6; i >= 0; --i) {
        SCOPED_TRACE(offered[i].first);
        EXPECT_EQ(rates.GetItemText(i), offered[i].first);
        apex.ChangeAndWait([&] { rates.ChooseItem(i); });
        // The stored row holds the code as a decimal string, so 0x40 is stored as "64".
        const std::string code = std::to_string(offered[i].second);
        EXPECT_EQ(apex.Stored(config_key::kReportRate), code);
        // One choice writes the same code under both the wired and the wireless key.
        EXPECT_EQ(apex.Stored(config_key::kReportRateWireless), code);
        EXPECT_EQ(LastFrame(apex.Mouse(), EncodeReportRate(0), kRateBytes),
                  Data(EncodeReportRate(offered[i].second), kRateBytes));
    }
    // The description's default comes back (8000 Hz on the Apex), and the list still offers all seven.
    apex.ChangeAndWait([&] { apex.rig.Click(kIdRestoreReportRate); });
    // "64" is the decimal form of 0x40, the description's default for the Apex.
    EXPECT_EQ(apex.Stored(config_key::kReportRate), "64");
    EXPECT_EQ(LastFrame(apex.Mouse(), EncodeReportRate(0), kRateBytes),
              Data(EncodeReportRate(0x40), kRateBytes));
    EXPECT_EQ(rates.GetCurData(), 0x40);
    EXPECT_EQ(rates.GetCount(), 7);
}

TEST(DpiPageTest, LiftOffSensorAndPowerOptionsReachTheMouseAsTheirFrames) {
    DpiPageRig page("apex8k", kApex);
    // Both lambdas rebuild the expected frame from the rows stored at the moment they are called,
    // so each check compares against the latest stored state.
    auto sensorFrame = [&] {
        return Data(
            EncodeSensor(page.StoredInt(config_key::kLiftoffHeight), page.StoredInt(config_key::kSensorFlag)),
            kSensorBytes);
    };
    auto powerFrame = [&] {
        PowerSettings power;
        power.sleepLight = page.StoredInt(config_key::kSleepLight);
        power.moveWakeup = page.StoredInt(config_key::kMoveWakeup);
        power.moveCloseLight = page.StoredInt(config_key::kMoveCloseLight);
        power.buttonResponseTime = page.StoredInt(config_key::kButtonRespondTime);
        return Data(EncodePower(power), kPowerBytes);
    };
    // These requests only provide the sensor and power command bytes for LastFrame.
    const Request anySensor = EncodeSensor(0, 0);
    const Request anyPower = EncodePower({});

    auto& first = Get<DUI::CRadioButton>(page.rig, kIdLiftOffFirst);
    auto& second = Get<DUI::CRadioButton>(page.rig, kIdLiftOffSecond);
    ASSERT_TRUE(page.rig.Shown(kIdLiftOffSecond));
    // The second lift-off choice stores height 2 and clears the first radio button. The first
    // choice, clicked after it, stores 1.
    page.ChangeAndWait([&] { second.Click(); });
    EXPECT_EQ(page.Stored(config_key::kLiftoffHeight), "2");
    EXPECT_FALSE(first.GetCheck());
    EXPECT_EQ(LastFrame(page.Mouse(), anySensor, kSensorBytes), sensorFrame());
    page.ChangeAndWait([&] { first.Click(); });
    EXPECT_EQ(page.Stored(config_key::kLiftoffHeight), "1");
    EXPECT_EQ(LastFrame(page.Mouse(), anySensor, kSensorBytes), sensorFrame());

    // The three options share one id; each click sends all three.
    std::vector<DUI::MControl*> options = page.rig.window().GetControls(kIdSensorOption);
    ASSERT_EQ(options.size(), 3u);
    ASSERT_TRUE(options[2]->IsVisible());
    // All three options are turned off first, so the flags below build up from zero with each
    // click.
    for (DUI::MControl* option : options)
        static_cast<DUI::CCheckButton*>(option)->SetCheck(false);
    // Each click adds one bit to the stored flags: 4 first, then 4 | 8 = 12, then 4 | 8 | 16 = 28.
    // The mouse must get the same flags in its sensor frame each time.
    const int flags[] = {4, 4 | 8, 4 | 8 | 16};
    for (int i = 0; i < 3; ++i) {
        page.ChangeAndWait([&] { static_cast<DUI::CCheckButton*>(options[i])->Click(); });
        EXPECT_EQ(page.StoredInt(config_key::kSensorFlag), flags[i]);
        EXPECT_EQ(LastFrame(page.Mouse(), anySensor, kSensorBytes), sensorFrame());
    }

    auto& sleep = Get<DUI::MComboBox>(page.rig, kIdSleepTime);
    ASSERT_EQ(sleep.GetCount(), 8);
    // The item shows "5 min", but the row stores "30", so the stored value is the list's code
    // rather than the minutes shown.
    EXPECT_EQ(sleep.GetItemText(4), "5 min");
    page.ChangeAndWait([&] { sleep.ChooseItem(4); });
    EXPECT_EQ(page.Stored(config_key::kSleepLight), "30");
    EXPECT_EQ(LastFrame(page.Mouse(), anyPower, kPowerBytes), powerFrame());
    for (int id : {kIdWakeOnMove, kIdLightOffOnMove}) {
        auto& check = Get<DUI::CCheckButton>(page.rig, id);
        const bool was = check.GetCheck();
        page.ChangeAndWait([&] { check.Click(); });
        // Each click stores the opposite of the box's previous state as 1 or 0 and resends the
        // whole power frame.
        EXPECT_EQ(page.StoredInt(id == kIdWakeOnMove ? config_key::kMoveWakeup : config_key::kMoveCloseLight),
                  was ? 0 : 1);
        EXPECT_EQ(LastFrame(page.Mouse(), anyPower, kPowerBytes), powerFrame());
    }

    // The button response time is kept within 4 to 20 ms, typed or stepped.
    auto& response = Get<DUI::NumberEdit>(page.rig, kIdButtonResponse);
    // Typing alone stores nothing. It is the focus-out event that commits the value, and 25 is cut
    // to the 20 ms maximum.
    page.ChangeAndWait([&] {
        // Typed, then left.
        response.SetTitle("25");
        auto* edit = response.GetWidget()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &leave);
    });
    EXPECT_EQ(response.GetTitle(), "20");
    EXPECT_EQ(page.Stored(config_key::kButtonRespondTime), "20");
    EXPECT_EQ(LastFrame(page.Mouse(), anyPower, kPowerBytes), powerFrame());
    // Stepping down from the clamped 20 stores 19, and byte 3 of the power frame carries that
    // response time.
    page.ChangeAndWait([&] { response.Step(-1); });
    EXPECT_EQ(page.Stored(config_key::kButtonRespondTime), "19");
    EXPECT_EQ(LastFrame(page.Mouse(), anyPower, kPowerBytes)[3], 19);
}

TEST(DpiPageTest, TheArcShowsNoSensorOptions) {
    DpiPageRig page("arc", kArc);
    EXPECT_TRUE(page.rig.Shown(kIdLiftOffFirst));
    // The Arc hides both the sensor options and their label, while the lift-off row stays shown.
    EXPECT_FALSE(page.rig.Shown(kIdSensorOption));
    EXPECT_FALSE(page.rig.Shown(kIdSensorLabel));
    // The rows below close up over the hidden ones: the response time follows the lift-off row.
    const DUI::Rect liftOff = page.rig.Control(kIdLiftOffFirst)->GetRect();
    // If the hidden rows still took up space, the gap would be at least two row heights.
    EXPECT_LT(page.rig.Control(kIdButtonResponse)->GetRect().top - liftOff.top, 2 * liftOff.Height());
}

TEST(DpiPageTest, RestoringTheDefaultsAsksFirstAndBringsBackTheDescriptionsStages) {
    DpiPageRig page("arc", kArc);
    DUI::DPIControl& stages = page.Stages();
    {
        // Editing a stage that is not the shown one first selects it (one job) and then stores its
        // value (a second job): wait for both, so the count below starts from a quiet worker.
        const unsigned long before = page.Jobs();
        // Stage 0 is not the shown stage, so this edit selects it and then stores 5000: two jobs,
        // both waited for.
        stages.EditItem(0, "5000");
        page.Quiet();
        ASSERT_TRUE(page.rig.WaitForJobs(before + 2));
        page.Quiet();
    }
    ASSERT_EQ(page.StoredInt(config_key::DpiValue(0)), 5000);

    std::vector<std::string> asked;
    // Builds a modal responder that records each dialog's title and answers it with `result`.
    auto answer = [&](int result) {
        return [&asked, result](DUI::MDialog& dialog) -> std::optional<int> {
            asked.push_back(dialog.GetWindowText());
            return result;
        };
    };
    {
        // When the confirmation is cancelled, the reset queues no job and the edited 5000 stays
        // stored.
        DUI::ScopedModalResponder responder(answer(DUI::kModalCancel));
        const unsigned long jobs = page.Jobs();
        page.rig.Click(kIdResetDpi);
        page.Quiet();
        EXPECT_EQ(page.Jobs(), jobs);
        EXPECT_EQ(page.StoredInt(config_key::DpiValue(0)), 5000);
    }
    {
        DUI::ScopedModalResponder responder(answer(DUI::kModalOK));
        // When the confirmation is answered OK, the reset queues one job that rewrites the stages,
        // the count, the index and the colours.
        page.ChangeAndWait([&] { page.rig.Click(kIdResetDpi); });
    }
    // Both clicks asked through the same message box, so exactly two confirmations appeared.
    EXPECT_EQ(asked, (std::vector<std::string>{CUIMessageBox::kWindowText, CUIMessageBox::kWindowText}));
    // The Arc's description: stages 400 ... 12000, five in use, the second active.
    const int described[] = {400, 800, 1600, 3200, 6400, 12000};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(page.StoredInt(config_key::DpiValue(i)), described[i]) << i;
    EXPECT_EQ(page.StoredInt(config_key::kDpiCount), 5);
    EXPECT_EQ(page.StoredInt(config_key::kDpiIndex), 1);
    EXPECT_EQ(page.StoredInt(config_key::DpiColor(0)), 0x0000FF);  // "#FF0000" as 0x00BBGGRR
    ASSERT_EQ(stages.GetCount(), 5);
    EXPECT_EQ(stages.GetItemValue(0), 400);
    EXPECT_EQ(stages.GetSelectIndex(), 1);
    EXPECT_EQ(
        LastFrame(page.Mouse(), EncodeDpiStages(kArcSensor, 100, 16000, page.StoredStages()), kDpiBytes),
        Data(EncodeDpiStages(kArcSensor, 100, 16000, page.StoredStages()), kDpiBytes));
    // The colour frame's first three data bytes are stage 0's colour in red, green, blue order.
    // The stored 0x0000FF therefore goes out as FF 00 00.
    const auto colours = Frames(page.Mouse(), EncodeDpiColours({}).command(), kColourBytes);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(std::vector<std::uint8_t>(colours.back().begin(), colours.back().begin() + 3),
              (std::vector<std::uint8_t>{0xFF, 0x00, 0x00}));
}

TEST(DpiPageTest, AStageColourChosenInThePaletteReachesTheMouse) {
    DpiPageRig page("arc", kArc);
    DUI::DPIControl& stages = page.Stages();
    if (stages.GetSelectIndex() != 1) page.ChangeAndWait([&] { stages.ClickItem(1); });
    const std::uint32_t before = stages.GetItemColor(1);
    {
        // Closed: nothing is stored or sent.
        DUI::ScopedModalResponder responder([](DUI::MDialog& dialog) -> std::optional<int> {
            // Picking a preset and then closing the dialog discards the pick: nothing is stored
            // and no job is queued.
            static_cast<DUI::CColorButton*>(dialog.GetControl(MousePaletteDlg::kFirstPreset + 3))->Click();
            static_cast<DUI::MButtonBase*>(dialog.GetControl(MousePaletteDlg::kCloseButton))->Click();
            return std::nullopt;
        });
        const unsigned long jobs = page.Jobs();
        stages.ClickColor(1);
        page.Quiet();
        EXPECT_EQ(page.Jobs(), jobs);
    }
    EXPECT_EQ(stages.GetItemColor(1), before);
    // No colour frame at all has been sent yet, so the single frame expected after Apply comes
    // from that Apply alone.
    EXPECT_TRUE(Frames(page.Mouse(), EncodeDpiColours({}).command(), kColourBytes).empty());
    {
        // Typed: red 300 is kept at 255, green 12, blue as text counts 0.
        DUI::ScopedModalResponder responder([](DUI::MDialog& dialog) -> std::optional<int> {
            const std::pair<int, const char*> typed[] = {{MousePaletteDlg::kRedEdit, "300"},
                                                         {MousePaletteDlg::kGreenEdit, "12"},
                                                         {MousePaletteDlg::kBlueEdit, "x"}};
            for (const auto& [id, text] : typed)
                static_cast<DUI::MEdit*>(dialog.GetControl(id))->TypeText(text);
            // The red field is clamped to 255 as soon as it is typed, before Apply is clicked.
            EXPECT_EQ(dialog.GetControl(MousePaletteDlg::kRedEdit)->GetTitle(), "255");
            static_cast<DUI::MButtonBase*>(dialog.GetControl(MousePaletteDlg::kApplyButton))->Click();
            return std::nullopt;
        });
        page.ChangeAndWait([&] { stages.ClickColor(1); });
    }
    // Stored as 0x00BBGGRR: blue 0, green 0x0C (12) and red 0xFF (255) give 0x000CFF.
    EXPECT_EQ(page.StoredInt(config_key::DpiColor(1)), 0x000CFF);
    EXPECT_EQ(stages.GetItemColor(1), 0x000CFFu);
    const auto colours = Frames(page.Mouse(), EncodeDpiColours({}).command(), kColourBytes);
    ASSERT_EQ(colours.size(), 1u);
    // Stage 1's colour sits at data bytes 3 to 5, three bytes after stage 0's, in red, green, blue
    // order: FF 0C 00.
    EXPECT_EQ(std::vector<std::uint8_t>(colours.back().begin() + 3, colours.back().begin() + 6),
              (std::vector<std::uint8_t>{0xFF, 0x0C, 0x00}));
}

TEST(DpiPageTest, TheMousesDpiButtonShowsTheTipAndMovesTheSelection) {
    DpiPageRig page("arc", kArc);
    DUI::DPIControl& stages = page.Stages();
    const int before = stages.GetSelectIndex();
    auto mouse = page.SimMouse();
    ASSERT_TRUE(mouse);
    // The press starts on the simulated mouse, and the expected index is read back from the
    // mouse's own state rather than computed here.
    mouse->PressDpiButton();
    const int expected = mouse->Mouse().DpiIndex();
    ASSERT_NE(expected, before);
    // The page learns of the press only from the mouse, so the test waits until the page's
    // selection has followed.
    ASSERT_TRUE(page.rig.WaitUntil([&] { return stages.GetSelectIndex() == expected; }));
    page.Quiet();
    EXPECT_EQ(page.StoredInt(config_key::kDpiIndex), expected);
    const int dpi = stages.GetItemValue(expected);
    // The slider must stand at the position the Arc's sensor mapping gives for the newly active
    // stage's value.
    EXPECT_EQ(page.Slider().GetPos(), DpiToSlider(kArcSensor, dpi));
    // Exactly one tip window, found by its title, is shown, and it displays the active stage's
    // DPI.
    auto tips = DUI::MWindow::FindWindows(DPIMsgDlg::kWindowText);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_TRUE(tips.front()->IsWindowVisible());
    EXPECT_EQ(static_cast<DPIMsgDlg*>(tips.front())->LastValue(), dpi);
}

}  // namespace
}  // namespace vellomir::test

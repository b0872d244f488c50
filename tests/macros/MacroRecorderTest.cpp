#include <gtest/gtest.h>

#include <vector>

#include "macros/KeyDecoder.h"
#include "macros/MacroModel.h"
#include "macros/MacroRecorder.h"

namespace vellomir {
namespace {

constexpr int kDelay = 1, kDown = 2, kUp = 3;
constexpr std::uint32_t kStart = 5000;

RawKeyEvent Key(int evdev, bool released, bool numLock = true) {
    return DecodeKey(evdev, released, KeyboardState{numLock});
}
RawKeyEvent KeyA(bool released) {
    return Key(30, released);
}

// What the tests compare: type, value and text of each row (stamps are checked on their own).
struct Row {
    int type;
    int value;
    std::string desc;
    bool operator==(const Row&) const = default;
};
std::vector<Row> Shown(const MacroEventList& list) {
    std::vector<Row> rows;
    for (const MacroRow& row : list.Rows())
        rows.push_back({row.type, row.value, row.desc});
    return rows;
}
Row Delay(int ms) {
    return {kDelay, ms, DelayEventText(ms)};
}

TEST(MacroRecorderTest, KeysBecomePressAndReleaseRowsWithTheirSideAndKeypadCodes) {
    MacroRecorder recorder;
    MacroEventList list;
    recorder.Start(DelayMode::kNone, 0, kStart);
    // left Shift, right Shift, keypad 7 with Num Lock off, Home, keypad Enter: press and release each.
    for (int evdev : {42, 54, 71, 102, 96}) {
        for (bool released : {false, true})
            EXPECT_EQ(recorder.Add(list, Key(evdev, released, false), kStart + 1), RecordOutcome::kAppended);
    }
    const std::vector<Row> expected = {
        {kDown, 160, "↓  Shift"},   {kUp, 160, "↑  Shift"},  {kDown, 161, "↓  RShift"},
        {kUp, 161, "↑  RShift"},    {kDown, 103, "↓  Home"}, {kUp, 103, "↑  Home"},
        {kDown, 36, "↓  Home"},     {kUp, 36, "↑  Home"},    {kDown, 108, "↓  Num Enter"},
        {kUp, 108, "↑  Num Enter"},
    };
    EXPECT_EQ(Shown(list), expected);
    // Each row has its own stamp, counted up from the tick of the start.
    for (int i = 0; i < list.RowCount(); ++i)
        EXPECT_EQ(list.Rows()[i].stamp, static_cast<int>(kStart) + 1 + i);
    EXPECT_FALSE(recorder.Stop(list, kStart + 2));
    EXPECT_FALSE(recorder.Recording());
}

TEST(MacroRecorderTest, RecordedDelaysAreTheTimeBetweenKeysAtMost31000) {
    MacroRecorder recorder;
    MacroEventList list;
    recorder.Start(DelayMode::kRecorded, 0, kStart);
    recorder.Add(list, KeyA(false), kStart + 100);          // first key: no delay before it
    recorder.Add(list, KeyA(true), kStart + 100 + 250);     // 250 ms later
    recorder.Add(list, KeyA(false), kStart + 350 + 40000);  // 40 s later
    recorder.Add(list, KeyA(true), kStart + 350 + 40000);   // at the same tick: no delay row
    const std::optional<MacroRow> trailing = recorder.Stop(list, kStart + 40350 + 75);
    const std::vector<Row> expected = {
        {kDown, 'A', "↓  A"}, Delay(250),           {kUp, 'A', "↑  A"},
        Delay(31000),         {kDown, 'A', "↓  A"}, {kUp, 'A', "↑  A"},
    };
    EXPECT_EQ(Shown(list), expected);
    ASSERT_TRUE(trailing);
    EXPECT_EQ(trailing->type, kDelay);
    EXPECT_EQ(trailing->value, 75);
    EXPECT_EQ(trailing->desc, "75 ms");
    EXPECT_EQ(trailing->stamp, list.Rows().back().stamp + 1);
}

TEST(MacroRecorderTest, RecordedDelaysSpanTheWrapOfTheTickCount) {
    MacroRecorder recorder;
    MacroEventList list;
    recorder.Start(DelayMode::kRecorded, 0, 0xFFFFFF00u);
    recorder.Add(list, KeyA(false), 0xFFFFFFF0u);
    recorder.Add(list, KeyA(true), 0x10u);
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.Rows()[1].value, 0x20);
}

TEST(MacroRecorderTest, FixedDelaysGoBetweenKeysAndAfterTheLast) {
    MacroRecorder recorder;
    MacroEventList list;
    recorder.Start(DelayMode::kFixed, 10, kStart);
    for (bool released : {false, true, false, true})
        recorder.Add(list, KeyA(released), kStart + 1);
    const std::vector<Row> expected = {
        {kDown, 'A', "↓  A"}, Delay(10), {kUp, 'A', "↑  A"}, Delay(10),
        {kDown, 'A', "↓  A"}, Delay(10), {kUp, 'A', "↑  A"},
    };
    EXPECT_EQ(Shown(list), expected);
    const std::optional<MacroRow> trailing = recorder.Stop(list, kStart + 2);
    ASSERT_TRUE(trailing);
    EXPECT_EQ(trailing->value, 10);

    // A fixed delay of 0, or an empty list at the stop, adds no row.
    MacroEventList empty;
    recorder.Start(DelayMode::kFixed, 10, kStart);
    EXPECT_FALSE(recorder.Stop(empty, kStart + 1));
    recorder.Start(DelayMode::kFixed, 0, kStart);
    recorder.Add(empty, KeyA(false), kStart);
    recorder.Add(empty, KeyA(true), kStart);
    EXPECT_EQ(empty.RowCount(), 2);
}

TEST(MacroRecorderTest, StopsAtThirtyEventsAlsoWhenADelayReachesTheLimit) {
    // Delay rows do not count: 30 key rows and 29 delays are recorded, the 30th key stops it.
    MacroRecorder recorder;
    MacroEventList list;
    recorder.Start(DelayMode::kFixed, 10, kStart);
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(recorder.Add(list, KeyA(i % 2 == 1), kStart), RecordOutcome::kAppended);
    EXPECT_EQ(recorder.Add(list, KeyA(true), kStart), RecordOutcome::kLimitReached);
    EXPECT_EQ(list.EventCount(), kRecordingEventLimit);
    EXPECT_EQ(list.RowCount(), 59);
    // Further keys before the page stops the recorder change nothing.
    EXPECT_EQ(recorder.Add(list, KeyA(false), kStart), RecordOutcome::kIgnored);
    EXPECT_EQ(list.RowCount(), 59);
    EXPECT_TRUE(recorder.Recording());
    EXPECT_TRUE(recorder.Stop(list, kStart));

    // Recording onto a list that already holds 30 events: the fixed delay reaches the limit and the
    // key's row is not appended.
    recorder.Start(DelayMode::kFixed, 10, kStart);
    EXPECT_EQ(recorder.Add(list, KeyA(false), kStart), RecordOutcome::kLimitReached);
    EXPECT_EQ(list.RowCount(), 60);
    EXPECT_EQ(list.Rows().back().type, kDelay);
}

TEST(MacroRecorderTest, StopsAtTwoHundredRows) {
    std::vector<MacroRow> delays(kMaxMacroRows - 1, MacroRow{"10 ms", kDelay, 10, 1});
    MacroEventList list(delays);
    MacroRecorder recorder;
    recorder.Start(DelayMode::kRecorded, 0, kStart);
    EXPECT_EQ(recorder.Add(list, KeyA(false), kStart + 5), RecordOutcome::kLimitReached);
    EXPECT_EQ(list.RowCount(), kMaxMacroRows);
    // No trailing delay past the limit.
    EXPECT_FALSE(recorder.Stop(list, kStart + 500));
}

TEST(MacroRecorderTest, IgnoresWhatIsNotAKeyWhileRecording) {
    MacroRecorder recorder;
    MacroEventList list;
    EXPECT_EQ(recorder.Add(list, KeyA(false), kStart), RecordOutcome::kIgnored);  // not started
    recorder.Start(DelayMode::kRecorded, 0, kStart);
    EXPECT_EQ(recorder.Add(list, DecodeKey(113, false, {}), kStart), RecordOutcome::kIgnored);
    RawKeyEvent hid = KeyA(false);
    hid.kind = RawKeyKind::kOtherHid;
    EXPECT_EQ(recorder.Add(list, hid, kStart), RecordOutcome::kIgnored);
    EXPECT_EQ(list.RowCount(), 0);
    // An ignored event does not start the delay count: the first key gets no delay row.
    EXPECT_EQ(recorder.Add(list, KeyA(false), kStart + 900), RecordOutcome::kAppended);
    EXPECT_EQ(list.RowCount(), 1);
}

TEST(MacroRecorderTest, NewRowsAvoidTheStampsOfRowsAlreadyThere) {
    MacroEventList list({{"↓  B", kDown, 'B', static_cast<int>(kStart) + 1},
                         {"↑  B", kUp, 'B', static_cast<int>(kStart) + 2}});
    MacroRecorder recorder;
    recorder.Start(DelayMode::kNone, 0, kStart);
    recorder.Add(list, KeyA(false), kStart);
    EXPECT_EQ(list.Rows()[2].stamp, static_cast<int>(kStart) + 3);
}

}  // namespace
}  // namespace vellomir

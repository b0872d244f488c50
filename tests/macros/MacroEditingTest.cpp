/*
 * Tests the macro editor's operations on a MacroEventList: inserting button, key and delay groups
 * around the selection, moving and deleting rows, editing rows in place, the event panel each row
 * shows, and conversion to and from stored MacroEvent records. A row holds desc, type, value and
 * stamp. A key or button press is a down row and an up row that share one stamp, each followed by
 * a 10 ms delay row with its own stamp. Edits find the pair by that stamp, and the list is capped
 * at kMaxMacroRows rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macros/MacroEditing.h"
#include "macros/MacroModel.h"

namespace vellomir {
namespace {

constexpr int kDelay = 1, kKeyDown = 2, kKeyUp = 3, kMouseDown = 4, kMouseUp = 5;
constexpr std::uint32_t kTicks = 7000;
// kTicks is passed as the current tick count, and kStamp is the same number in the int type that
// row stamps hold.
constexpr int kStamp = static_cast<int>(kTicks);

// Five recorded rows with stamps 1 to 5 and the texts "r0" to "r4".
MacroEventList FiveRows() {
    std::vector<MacroRow> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back({"r" + std::to_string(i), kKeyDown, 'A' + i, i + 1});
    return MacroEventList(rows);
}
std::vector<std::string> Texts(const MacroEventList& list) {
    std::vector<std::string> texts;
    for (const MacroRow& row : list.Rows())
        texts.push_back(row.desc);
    return texts;
}

TEST(MacroEditingTest, InsertingAButtonAfterTheSelectedRowSharesOneStamp) {
    MacroEventList list = FiveRows();
    list.Select(3);
    // Row 3 is selected, so the group fills rows 4 to 7 and pushes r4 to row 8, while the
    // selection stays on r3.
    ASSERT_TRUE(InsertMouseButtonGroup(list, InsertItemButtonBit(insert_item::kLeftButton), kTicks));
    const std::vector<MacroRow> expected = {
        {"↓  LB", kMouseDown, 1, kStamp},
        {"10 ms", kDelay, 10, kStamp + 1},
        {"↑  LB", kMouseUp, 1, kStamp},
        {"10 ms", kDelay, 10, kStamp + 2},
    };
    EXPECT_EQ(std::vector<MacroRow>(list.Rows().begin() + 4, list.Rows().begin() + 8), expected);
    EXPECT_EQ(list.Rows()[8].desc, "r4");
    EXPECT_EQ(list.Selected(), 3);

    // Without a selection the group is appended; middle and right buttons carry bits 4 and 2.
    MacroEventList empty;
    // With no selection each group goes to the end, in call order.
    InsertMouseButtonGroup(empty, InsertItemButtonBit(insert_item::kMiddleButton), kTicks);
    InsertMouseButtonGroup(empty, InsertItemButtonBit(insert_item::kRightButton), kTicks + 50);
    EXPECT_EQ(Texts(empty), (std::vector<std::string>{"↓  MB", "10 ms", "↑  MB", "10 ms", "↓  RB", "10 ms",
                                                      "↑  RB", "10 ms"}));
    EXPECT_EQ(empty.Rows()[0].value, 4);
    EXPECT_EQ(empty.Rows()[4].value, 2);
    EXPECT_EQ(InsertItemButtonBit(insert_item::kKey), 0);
}

TEST(MacroEditingTest, InsertingAKeyOrADelay) {
    MacroEventList list = FiveRows();
    // Key code 0 with an empty name is refused, and the list keeps its five rows.
    EXPECT_FALSE(InsertKeyGroup(list, 0, "", kTicks));  // the key dialog closed without a key
    EXPECT_EQ(list.RowCount(), 5);
    // Nothing is selected, so the group is appended at rows 5 to 8: down, delay, up, delay.
    ASSERT_TRUE(InsertKeyGroup(list, 36, "Home", kTicks));
    EXPECT_EQ(list.Rows()[5], (MacroRow{"↓  Home", kKeyDown, 36, kStamp}));
    EXPECT_EQ(list.Rows()[7], (MacroRow{"↑  Home", kKeyUp, 36, kStamp}));

    // A delay goes before the selected row, which stays selected.
    list.Select(3);
    // The selection moves from 3 to 4 so that it still marks r3, which the new row pushed down.
    ASSERT_TRUE(InsertDelayRow(list, kTicks + 100));
    EXPECT_EQ(list.Rows()[3], (MacroRow{"10 ms", kDelay, 10, kStamp + 100}));
    EXPECT_EQ(list.Rows()[4].desc, "r3");
    EXPECT_EQ(list.Selected(), 4);
    list.Select(-1);
    InsertDelayRow(list, kTicks + 200);
    EXPECT_EQ(list.Rows().back().stamp, kStamp + 200);
}

TEST(MacroEditingTest, InsertedStampsNeverReuseAStampOfTheList) {
    // The tick count lands on stamps that rows already have: the group takes the next free ones, so
    // an edit by stamp cannot reach the older rows.
    MacroEventList list({{"↓  A", kKeyDown, 'A', kStamp + 2}});
    ASSERT_TRUE(InsertKeyGroup(list, 'B', "B", kTicks));
    // The only row holds kStamp + 2. So the down and up rows take kStamp + 3 and the delays kStamp
    // + 4 and kStamp + 5, even though kStamp itself is unused.
    EXPECT_EQ(list.Rows()[1].stamp, kStamp + 3);
    EXPECT_EQ(list.Rows()[2].stamp, kStamp + 4);
    EXPECT_EQ(list.Rows()[4].stamp, kStamp + 5);
}

TEST(MacroEditingTest, TheListNeverGrowsPastTwoHundredRows) {
    // 196 rows plus a four-row group would reach the cap exactly, so a group still fits.
    MacroEventList list(std::vector<MacroRow>(196, MacroRow{"10 ms", kDelay, 10, 1}));
    EXPECT_TRUE(CanInsertGroup(list));
    EXPECT_TRUE(InsertDelayRow(list, kTicks));
    EXPECT_TRUE(CanOpenInsertMenu(list));
    // At 197 rows a group would make 201, so groups are refused while single delay rows still fit
    // up to 200.
    EXPECT_FALSE(CanInsertGroup(list));
    EXPECT_FALSE(InsertMouseButtonGroup(list, 1, kTicks));  // four rows do not fit
    EXPECT_FALSE(InsertKeyGroup(list, 'A', "A", kTicks));
    EXPECT_EQ(list.RowCount(), 197);
    EXPECT_TRUE(InsertDelayRow(list, kTicks));
    EXPECT_TRUE(InsertDelayRow(list, kTicks));
    EXPECT_TRUE(InsertDelayRow(list, kTicks));
    // At the cap the insert menu no longer opens.
    EXPECT_FALSE(CanOpenInsertMenu(list));
    EXPECT_FALSE(InsertDelayRow(list, kTicks));
    EXPECT_EQ(list.RowCount(), kMaxMacroRows);
}

TEST(MacroEditingTest, MovesFollowTheSelectedRow) {
    struct Case {
        int item;
        int selected;
        bool changed;
        std::vector<std::string> rows;
        int selectedAfter;
    } cases[] = {
        {row_menu_item::kMoveToTop, 3, true, {"r3", "r0", "r1", "r2", "r4"}, 0},
        {row_menu_item::kMoveToTop, 0, false, {"r0", "r1", "r2", "r3", "r4"}, 0},
        {row_menu_item::kMoveUp, 2, true, {"r0", "r2", "r1", "r3", "r4"}, 1},
        {row_menu_item::kMoveUp, 0, false, {"r0", "r1", "r2", "r3", "r4"}, 0},
        {row_menu_item::kMoveDown, 2, true, {"r0", "r1", "r3", "r2", "r4"}, 3},
        {row_menu_item::kMoveDown, 4, false, {"r0", "r1", "r2", "r3", "r4"}, 4},
        {row_menu_item::kMoveToBottom, 1, true, {"r0", "r2", "r3", "r4", "r1"}, 4},
        {row_menu_item::kMoveToBottom, 4, false, {"r0", "r1", "r2", "r3", "r4"}, 4},
        {row_menu_item::kMoveUp, -1, false, {"r0", "r1", "r2", "r3", "r4"}, -1},
        {row_menu_item::kDeleteAll, 2, true, {}, -1},
        {99, 2, false, {"r0", "r1", "r2", "r3", "r4"}, 2},
    };
    // Each case starts from a fresh list. A move that cannot shift the row (already at the top or
    // bottom, or no selection), or an unknown item, returns false and leaves rows and selection as
    // they were. Otherwise the selection follows the moved row, and deleting all sets it to -1.
    for (const Case& c : cases) {
        MacroEventList list = FiveRows();
        list.Select(c.selected);
        SCOPED_TRACE(testing::Message() << "item " << c.item << " at " << c.selected);
        EXPECT_EQ(RunEventRowMenuItem(list, c.item), c.changed);
        EXPECT_EQ(Texts(list), c.rows);
        EXPECT_EQ(list.Selected(), c.selectedAfter);
    }
}

TEST(MacroEditingTest, DeletingRows) {
    MacroEventList list = FiveRows();
    EXPECT_FALSE(DeleteSelectedRow(list));  // no selection
    list.Select(4);
    EXPECT_TRUE(DeleteSelectedRow(list));
    EXPECT_EQ(list.Selected(), 3);  // the last row is gone: the new last row is selected
    list.Select(1);
    // Deleting a middle row keeps the index, which now marks the row that followed, r2.
    EXPECT_TRUE(DeleteSelectedRow(list));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"r0", "r2", "r3"}));
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_TRUE(DeleteAllRows(list));
    EXPECT_FALSE(DeleteAllRows(list));
}

TEST(MacroEditingTest, EditingAKeyRewritesBothRowsOfItsStamp) {
    MacroEventList list;
    // Rows 0 to 3 are the key group at kStamp. Rows 4 to 7 are the left-button group, whose pair
    // sits at kStamp + 10.
    InsertKeyGroup(list, 'A', "A", kTicks);
    InsertMouseButtonGroup(list, 1, kTicks + 10);
    list.Select(2);  // the up row of the key
    // Selecting the up row is enough: both rows with stamp kStamp change, and the delay between
    // them keeps its text and stamp.
    EXPECT_TRUE(EditSelectedKey(list, 36, "Home"));
    EXPECT_EQ(list.Rows()[0], (MacroRow{"↓  Home", kKeyDown, 36, kStamp}));
    EXPECT_EQ(list.Rows()[2], (MacroRow{"↑  Home", kKeyUp, 36, kStamp}));
    EXPECT_EQ(list.Rows()[1].desc, "10 ms");
    // A zero key code or an empty name is refused.
    EXPECT_FALSE(EditSelectedKey(list, 0, "X"));
    EXPECT_FALSE(EditSelectedKey(list, 'X', ""));

    // Changing a left-button row to the forward button rewrites the pair.
    list.Select(4);
    // Item 5 is the forward button, with bit 16, and both rows of stamp kStamp + 10 are rewritten.
    EXPECT_TRUE(EditSelectedMouseButton(list, 5));
    EXPECT_EQ(list.Rows()[4], (MacroRow{"↓  Forward", kMouseDown, 16, kStamp + 10}));
    EXPECT_EQ(list.Rows()[6], (MacroRow{"↑  Forward", kMouseUp, 16, kStamp + 10}));
    EXPECT_FALSE(EditSelectedMouseButton(list, 4));  // no such item
    list.Select(-1);
    EXPECT_FALSE(EditSelectedMouseButton(list, 6));
}

TEST(MacroEditingTest, EditingADelayClampsIt) {
    struct Case {
        const char* typed;
        int stored;
        bool rewrite;
    } cases[] = {{"20000", 10000, true}, {"0", 1, true},          {"250", 250, false},
                 {"abc", 1, true},       {"10000", 10000, false}, {"-3", 1, true}};
    // Typed text is clamped to 1..10000, and text that is not a number becomes 1. rewrite is set
    // when the stored value differs from what was typed. changed compares with the old 10, so
    // "250" changes the row without a rewrite. The row keeps stamp 42.
    for (const Case& c : cases) {
        MacroEventList list({{"10 ms", kDelay, 10, 42}});
        list.Select(0);
        const DelayEdit edit = EditSelectedDelay(list, c.typed);
        EXPECT_EQ(edit.delay.value, c.stored) << c.typed;
        EXPECT_EQ(edit.delay.rewrite, c.rewrite) << c.typed;
        EXPECT_EQ(list.Rows()[0], (MacroRow{DelayEventText(c.stored), kDelay, c.stored, 42})) << c.typed;
        EXPECT_EQ(edit.changed, c.stored != 10) << c.typed;
    }
    // Only a delay row takes a delay.
    MacroEventList keys({{"↓  A", kKeyDown, 'A', 1}});
    keys.Select(0);
    // A delay edit leaves a key row untouched.
    EXPECT_FALSE(EditSelectedDelay(keys, "50").changed);
    EXPECT_EQ(keys.Rows()[0].desc, "↓  A");
}

TEST(MacroEditingTest, EventPanelFollowsTheRow) {
    // The delay panel edits only the number, so "250 ms" becomes "250".
    const EventPanel delay = EventPanelForRow({"250 ms", kDelay, 250, 1});
    EXPECT_EQ(delay.kind, EventKind::kDelay);
    EXPECT_EQ(delay.typeText, kTextEventDelay);
    EXPECT_EQ(delay.editText, "250");
    EXPECT_TRUE(delay.digitsOnly);
    EXPECT_TRUE(delay.showEdit);
    EXPECT_FALSE(delay.showButtonCombo);

    const EventPanel key = EventPanelForRow({"↑  Num Enter", kKeyUp, 108, 1});
    EXPECT_EQ(key.kind, EventKind::kKey);
    EXPECT_EQ(key.typeText, kTextEventKey);
    // The arrow and one of the two spaces after it are dropped, leaving one leading space.
    EXPECT_EQ(key.editText, " Num Enter");
    EXPECT_TRUE(key.showKeyTip);
    EXPECT_FALSE(key.digitsOnly);

    const EventPanel button = EventPanelForRow({"↓  MB", kMouseDown, 4, 1});
    EXPECT_EQ(button.kind, EventKind::kMouseButton);
    EXPECT_EQ(button.typeText, kTextEventMouseButton);
    EXPECT_FALSE(button.showEdit);
    EXPECT_TRUE(button.showButtonCombo);
    // The middle button's bit 4 shows as combo data 2.
    EXPECT_EQ(button.buttonData, 2);

    const EventPanel chosenDelay = EventPanelForKind(EventKind::kDelay);
    EXPECT_EQ(chosenDelay.editText, "10");
    // Five characters hold the largest delay, 10000.
    EXPECT_EQ(chosenDelay.maxChars, 5);
    EXPECT_EQ(EventPanelForKind(EventKind::kKey).maxChars, 10);
}

TEST(MacroEditingTest, TheStoreReceivesTheListAsShown) {
    MacroEventList list = FiveRows();
    list.Select(4);
    // The rows are reordered before conversion, so record_index must follow the shown order and
    // not the old stamps.
    MoveSelectedToTop(list);
    const std::vector<MacroEvent> events = MacroEventsFromRows(9, list.Rows());
    ASSERT_EQ(events.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(events[i].macro_id, 9);
        EXPECT_EQ(events[i].record_index, i);
        EXPECT_EQ(events[i].delay_time, list.Rows()[i].stamp);
        EXPECT_EQ(events[i].desc, list.Rows()[i].desc);
        EXPECT_EQ(events[i].type, list.Rows()[i].type);
        EXPECT_EQ(events[i].value, list.Rows()[i].value);
    }
    // Converting back gives equal rows, so the round trip loses nothing.
    EXPECT_EQ(RowsFromMacroEvents(events), list.Rows());
}

}  // namespace
}  // namespace vellomir

/*
 * Implements the macro page's editing operations on a MacroEventList: inserting key or button
 * groups and single delay rows, moving and deleting the selected row, rewriting rows by stamp, and
 * deriving what the event edit panel shows. Inserts check the row limit first, then take stamps
 * that no row uses yet from FreshStamp, so later stamp-based edits reach only the new group. Moves
 * call the list's Swap, MoveTop and MoveBottom and then reselect the moved row. Key and button
 * edits read the selected row's stamp and rewrite the down and up rows that share it.
 */
#include "macros/MacroEditing.h"

#include "common/Text.h"
#include "macros/MacroModel.h"

namespace vellomir {

namespace {

constexpr int kInsertedDelayMs = 10;
// A group is down, delay, up, delay, and it uses three stamps: s for both event rows, s + 1 and s
// + 2 for the two delays.
constexpr int kGroupRows = 4;
constexpr int kGroupStamps = 3;
constexpr int kDelayEditChars = 5;
constexpr int kKeyEditChars = 10;

constexpr int TypeOf(MacroEventType type) {
    return static_cast<int>(type);
}

// Counts every row, delays included: a list of kMaxMacroRows - 4 rows still takes a four-row
// group, but with one more row the group is refused.
bool RoomFor(const MacroEventList& list, int rows) {
    return list.RowCount() + rows <= kMaxMacroRows;
}

// The first stamp from `ticks` on such that it and the next `count - 1` are used by no row.
int FreshStamp(const MacroEventList& list, std::uint32_t ticks, int count) {
    // Searches upward from ticks without a bound. Example: ticks 500 with 501 in use tries 500
    // (fails on 501), then 501, then 502, and returns 502 if 502 to 504 are all free.
    for (std::uint32_t first = ticks;; ++first) {
        bool free = true;
        for (int i = 0; i < count && free; ++i)
            free = !list.HasStamp(static_cast<int>(first + i));
        if (free) return static_cast<int>(first);
    }
}

MacroRow DelayRow(int milliseconds, int stamp) {
    return {DelayEventText(milliseconds), TypeOf(MacroEventType::Delay), milliseconds, stamp};
}

void InsertGroup(MacroEventList& list, MacroRow down, MacroRow up, int stamp) {
    const int selected = list.Selected();
    // The rows go to at, at + 1 and so on, so the four stay in order just after the selected row;
    // Insert does not shift the selection because each position lies past it. Without a selection,
    // each row is appended in turn.
    const int at = selected < 0 ? -1 : selected + 1;
    // The down and up rows share stamp, and the delays take stamp + 1 and stamp + 2, which are the
    // three stamps FreshStamp found free.
    const MacroRow rows[kGroupRows] = {std::move(down), DelayRow(kInsertedDelayMs, stamp + 1), std::move(up),
                                       DelayRow(kInsertedDelayMs, stamp + 2)};
    for (int i = 0; i < kGroupRows; ++i)
        list.Insert(at < 0 ? -1 : at + i, rows[i]);
}

const MouseButtonItem* FindMouseButtonItem(int data) {
    for (const MouseButtonItem& item : kMouseButtonItems) {
        if (item.data == data) return &item;
    }
    return nullptr;
}

}  // namespace

bool CanOpenInsertMenu(const MacroEventList& list) {
    return CanInsertMacroRow(list.RowCount());
}

bool CanInsertGroup(const MacroEventList& list) {
    return RoomFor(list, kGroupRows);
}

bool InsertMouseButtonGroup(MacroEventList& list, int buttonBit, std::uint32_t ticks) {
    if (!CanInsertGroup(list)) return false;
    const int stamp = FreshStamp(list, ticks, kGroupStamps);
    InsertGroup(list, {MouseEventText(true, buttonBit), TypeOf(MacroEventType::MouseDown), buttonBit, stamp},
                {MouseEventText(false, buttonBit), TypeOf(MacroEventType::MouseUp), buttonBit, stamp}, stamp);
    return true;
}

bool InsertKeyGroup(MacroEventList& list, int virtualKey, std::string_view keyName, std::uint32_t ticks) {
    if (virtualKey == 0 || !CanInsertGroup(list)) return false;
    const int stamp = FreshStamp(list, ticks, kGroupStamps);
    InsertGroup(list, {KeyEventText(true, keyName), TypeOf(MacroEventType::KeyDown), virtualKey, stamp},
                {KeyEventText(false, keyName), TypeOf(MacroEventType::KeyUp), virtualKey, stamp}, stamp);
    return true;
}

bool InsertDelayRow(MacroEventList& list, std::uint32_t ticks) {
    if (!RoomFor(list, 1)) return false;
    // Inserting at the selected index puts the delay in front of the selected row, and Insert
    // moves the selection down one so it stays on that row; -1 appends.
    list.Insert(list.Selected(), DelayRow(kInsertedDelayMs, FreshStamp(list, ticks, 1)));
    return true;
}

int InsertItemButtonBit(int itemId) {
    switch (itemId) {
        case insert_item::kLeftButton:
            return 1;
        case insert_item::kMiddleButton:
            return 4;
        case insert_item::kRightButton:
            return 2;
        default:
            return 0;
    }
}

bool MoveSelectedToTop(MacroEventList& list) {
    // MoveTop refuses -1 and index 0, so no selection or a row already at the top reports no
    // change.
    if (!list.MoveTop(list.Selected())) return false;
    list.Select(0);
    return true;
}

bool MoveSelectedUp(MacroEventList& list) {
    const int selected = list.Selected();
    // Swap refuses any index outside the list, so the first row (partner -1) or no selection
    // changes nothing.
    if (!list.Swap(selected, selected - 1)) return false;
    list.Select(selected - 1);
    return true;
}

bool MoveSelectedDown(MacroEventList& list) {
    const int selected = list.Selected();
    if (!list.Swap(selected, selected + 1)) return false;
    list.Select(selected + 1);
    return true;
}

bool MoveSelectedToBottom(MacroEventList& list) {
    if (!list.MoveBottom(list.Selected())) return false;
    // After MoveBottom the moved row is the last one.
    list.Select(list.RowCount() - 1);
    return true;
}

bool RunEventRowMenuItem(MacroEventList& list, int itemId) {
    switch (itemId) {
        case row_menu_item::kMoveToTop:
            return MoveSelectedToTop(list);
        case row_menu_item::kMoveUp:
            return MoveSelectedUp(list);
        case row_menu_item::kMoveDown:
            return MoveSelectedDown(list);
        case row_menu_item::kMoveToBottom:
            return MoveSelectedToBottom(list);
        case row_menu_item::kDeleteAll:
            return DeleteAllRows(list);
        default:
            return false;
    }
}

bool DeleteSelectedRow(MacroEventList& list) {
    // Remove rejects -1, so without a selection nothing is deleted and the result is false.
    return list.Remove(list.Selected());
}

bool DeleteAllRows(MacroEventList& list) {
    // Reports whether rows existed before the clear, so clearing an empty list is no change; Clear
    // also drops the selection.
    const bool hadRows = list.RowCount() > 0;
    list.Clear();
    return hadRows;
}

bool EditSelectedKey(MacroEventList& list, int virtualKey, std::string_view keyName) {
    const int selected = list.Selected();
    if (selected < 0 || virtualKey <= 0 || keyName.empty()) return false;
    // Edits go by stamp and type, not by index, so selecting either event row of a group rewrites
    // both of them. A selected delay row reaches only key rows that carry its stamp.
    const int stamp = list.Rows()[selected].stamp;
    const bool down =
        list.SetByStamp(stamp, TypeOf(MacroEventType::KeyDown), KeyEventText(true, keyName), virtualKey);
    const bool up =
        list.SetByStamp(stamp, TypeOf(MacroEventType::KeyUp), KeyEventText(false, keyName), virtualKey);
    // True as soon as a row matched, even if its text and value were already the same.
    return down || up;
}

DelayEdit EditSelectedDelay(MacroEventList& list, std::string_view typed) {
    // The clamped number is returned in every case, so the field can be corrected even without a
    // selection or on a row that is not a delay.
    DelayEdit edit{ClampTypedNumber(typed, kMinUserDelayMs, kMaxUserDelayMs), false};
    const int selected = list.Selected();
    if (selected < 0) return edit;
    const MacroRow& row = list.Rows()[selected];
    // Only a delay row takes a delay: any other row keeps its event.
    if (row.type != TypeOf(MacroEventType::Delay)) return edit;
    const MacroRow rewritten{DelayEventText(edit.delay.value), row.type, edit.delay.value, row.stamp};
    // Compares the whole row, so retyping the delay the row already has reports no change,
    // although SetRow still runs.
    edit.changed = rewritten != row;
    list.SetRow(selected, rewritten);
    return edit;
}

bool EditSelectedMouseButton(MacroEventList& list, int comboData) {
    const int selected = list.Selected();
    const MouseButtonItem* item = FindMouseButtonItem(comboData);
    // Unknown combo data or no selection leaves the list alone.
    if (selected < 0 || item == nullptr) return false;
    const int stamp = list.Rows()[selected].stamp;
    const int bit = item->buttonBit;
    const bool down =
        list.SetByStamp(stamp, TypeOf(MacroEventType::MouseDown), MouseEventText(true, bit), bit);
    const bool up = list.SetByStamp(stamp, TypeOf(MacroEventType::MouseUp), MouseEventText(false, bit), bit);
    return down || up;
}

EventPanel EventPanelForKind(EventKind kind) {
    EventPanel panel;
    panel.kind = kind;
    switch (kind) {
        case EventKind::kDelay:
            panel.typeText = kTextEventDelay;
            // A fresh delay panel starts at the same 10 ms that an inserted delay row gets.
            panel.editText = std::to_string(kInsertedDelayMs);
            panel.digitsOnly = true;
            panel.maxChars = kDelayEditChars;
            break;
        case EventKind::kKey:
            panel.typeText = kTextEventKey;
            panel.maxChars = kKeyEditChars;
            panel.showKeyTip = true;
            break;
        case EventKind::kMouseButton:
            panel.typeText = kTextEventMouseButton;
            panel.showEdit = false;
            panel.showButtonCombo = true;
            break;
    }
    return panel;
}

EventPanel EventPanelForRow(const MacroRow& row) {
    switch (static_cast<MacroEventType>(row.type)) {
        case MacroEventType::KeyDown:
        case MacroEventType::KeyUp: {
            EventPanel panel = EventPanelForKind(EventKind::kKey);
            // The row text without the arrow and the first of its two blanks.
            panel.editText = row.desc.substr(TruncateCodePoints(row.desc, 2).size());
            return panel;
        }
        case MacroEventType::MouseDown:
        case MacroEventType::MouseUp: {
            EventPanel panel = EventPanelForKind(EventKind::kMouseButton);
            for (const MouseButtonItem& item : kMouseButtonItems) {
                // A value that matches no item's bit leaves buttonData at 0, so no combo item is
                // selected.
                if (item.buttonBit == row.value) panel.buttonData = item.data;
            }
            return panel;
        }
        // Every other type, delays included, shows as a delay with the row's value in the field.
        default: {
            EventPanel panel = EventPanelForKind(EventKind::kDelay);
            panel.editText = std::to_string(row.value);
            return panel;
        }
    }
}

}  // namespace vellomir

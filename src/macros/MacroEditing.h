#pragma once
// Editing the event list of a macro without recording: inserting groups of rows, moving, editing by
// stamp and deleting, and what the event edit panel shows for a row. Each operation returns whether
// the list changed; the page stores the list after every change.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/TypedNumber.h"
#include "macros/MacroEventList.h"
#include "texts/TextIds.h"

namespace vellomir {

// --- Inserting --------------------------------------------------------------------------------------

// The items of the insert menu (item id and text), in menu order.
namespace insert_item {
inline constexpr int kKey = 101;
inline constexpr int kDelay = 103;
inline constexpr int kLeftButton = 105;
inline constexpr int kMiddleButton = 106;
inline constexpr int kRightButton = 107;
}  // namespace insert_item
struct MenuItem {
    int id;
    TextId text;
};
inline constexpr MenuItem kInsertMenu[] = {
    {insert_item::kLeftButton, kTextInsertLeftButton},
    {insert_item::kMiddleButton, kTextInsertMiddleButton},
    {insert_item::kRightButton, kTextInsertRightButton},
    {insert_item::kKey, kTextInsertKey},
    {insert_item::kDelay, kTextInsertDelay},
};

// The insert menu opens while the list holds fewer than 200 rows; otherwise the page shows
// kTextInsertEvent / kTextMacroFull.
bool CanOpenInsertMenu(const MacroEventList& list);
// Whether a group of four rows (a button or a key) still fits; the page says kTextMacroFull otherwise.
bool CanInsertGroup(const MacroEventList& list);

// A group is inserted after the selected row (appended without a selection): down row with stamp s,
// 10 ms delay (s + 1), up row (s), 10 ms delay (s + 2). `ticks` is the millisecond tick count when the
// menu item was chosen; s is the first stamp from it whose three stamps no row uses yet, so an edit by
// stamp never reaches an unrelated row. A group that would take the list past 200 rows is refused
// (false), so that every list stays storable and exportable.
bool InsertMouseButtonGroup(MacroEventList& list, int buttonBit, std::uint32_t ticks);
// The same for a key; nothing is inserted for key code 0 (a key dialog closed without a key).
bool InsertKeyGroup(MacroEventList& list, int virtualKey, std::string_view keyName, std::uint32_t ticks);
// One 10 ms delay row before the selected row, or appended without a selection.
bool InsertDelayRow(MacroEventList& list, std::uint32_t ticks);
// The button bit of insert items 105, 106 and 107 (left 1, middle 4, right 2); 0 for other items.
int InsertItemButtonBit(int itemId);

// --- Moving and deleting (the selected row) ---------------------------------------------------------

namespace row_menu_item {
inline constexpr int kMoveToTop = 100;
inline constexpr int kMoveUp = 101;
inline constexpr int kMoveDown = 102;
inline constexpr int kMoveToBottom = 103;
inline constexpr int kDeleteAll = 104;
}  // namespace row_menu_item
inline constexpr MenuItem kEventRowMenu[] = {
    {row_menu_item::kMoveToTop, kTextMoveToTop},
    {row_menu_item::kMoveUp, kTextMoveUp},
    {row_menu_item::kMoveDown, kTextMoveDown},
    {row_menu_item::kMoveToBottom, kTextMoveToBottom},
};

// The selection follows the moved row.
bool MoveSelectedToTop(MacroEventList& list);
bool MoveSelectedUp(MacroEventList& list);
bool MoveSelectedDown(MacroEventList& list);
bool MoveSelectedToBottom(MacroEventList& list);
// Runs one item of the row menu (100 to 104); false for an unknown item or no change.
bool RunEventRowMenuItem(MacroEventList& list, int itemId);
bool DeleteSelectedRow(MacroEventList& list);
bool DeleteAllRows(MacroEventList& list);

// --- Editing the selected row -----------------------------------------------------------------------

// The down and up key rows of the selected row's stamp become the captured key. Nothing changes
// without a selection, for key code 0 or an empty name.
bool EditSelectedKey(MacroEventList& list, int virtualKey, std::string_view keyName);

// The delay typed into the edit field, clamped to 1..10000 ms, rewrites the selected row.
struct DelayEdit {
    TypedNumber delay;     // the field shows delay.Text() when delay.rewrite is set
    bool changed = false;  // the selected row was rewritten
};
DelayEdit EditSelectedDelay(MacroEventList& list, std::string_view typed);

// The mouse-button combo box: item data, text and the button bit it stands for.
struct MouseButtonItem {
    int data;
    TextId text;
    int buttonBit;
};
inline constexpr MouseButtonItem kMouseButtonItems[] = {
    {1, kTextLeftClick, 1}, {3, kTextRightClick, 2}, {2, kTextMiddleClick, 4},
    {5, kTextForward, 16},  {6, kTextBack, 8},
};
// The down and up button rows of the selected row's stamp become the button of the combo item.
bool EditSelectedMouseButton(MacroEventList& list, int comboData);

// --- The event edit panel ---------------------------------------------------------------------------

// The data of the panel's type combo box.
enum class EventKind : int { kMouseButton = 1, kKey = 2, kDelay = 3 };

struct EventPanel {
    EventKind kind = EventKind::kDelay;
    TextId typeText = kTextEventDelay;  // the combo box's single item
    bool showEdit = true;
    bool showButtonCombo = false;
    std::string editText;
    bool digitsOnly = false;
    int maxChars = 0;
    bool showKeyTip = false;  // kTextPressNewKey
    int buttonData = 0;       // the mouse-button item to select (mouse rows)
};

// What the panel shows when a row is clicked.
EventPanel EventPanelForRow(const MacroRow& row);
// What the panel shows after a choice in its type combo box.
EventPanel EventPanelForKind(EventKind kind);

}  // namespace vellomir

#pragma once
// The event list of the selected macro as the macro page shows it: rows in order, each with its
// display text, event type, value and stamp, and the selected row. The page's list control draws
// these rows; every change goes through here, and the store receives the rows as they are
// (MacroEventsFromRows).

#include <span>
#include <string>
#include <vector>

#include "storage/MacroEvent.h"

namespace vellomir {

struct MacroRow {
    std::string desc;
    int type = 0;   // MacroEventType
    int value = 0;  // delay in ms, virtual-key code or button bit
    int stamp = 0;  // shared by the down and up rows of one inserted key or button
    bool operator==(const MacroRow&) const = default;
};

class MacroEventList {
public:
    MacroEventList() = default;
    explicit MacroEventList(std::vector<MacroRow> rows) : rows_(std::move(rows)) {}

    const std::vector<MacroRow>& Rows() const { return rows_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // What the recording limit counts: the rows that are not delays (a delay row only lengthens the
    // pause after the event before it, as the mouse stores it).
    int EventCount() const;
    bool HasStamp(int stamp) const;

    // The selected row, -1 when none. Selecting an index outside the list selects nothing.
    int Selected() const { return selected_; }
    void Select(int index);

    void Append(MacroRow row);
    // Inserts before `position`; -1 or a position past the end appends.
    void Insert(int position, MacroRow row);
    // Removes one row; the selection stays on the same index while one is left there.
    bool Remove(int index);
    void Clear();
    bool Swap(int a, int b);
    bool MoveTop(int index);
    bool MoveBottom(int index);
    // Changes desc and value of every row with this stamp and type; false when there is none.
    bool SetByStamp(int stamp, int type, const std::string& desc, int value);
    void SetRow(int index, MacroRow row);

private:
    bool Valid(int index) const { return index >= 0 && index < RowCount(); }

    std::vector<MacroRow> rows_;
    int selected_ = -1;
};

// The rows as the store keeps them: record_index is the position, delay_time the stamp.
std::vector<MacroEvent> MacroEventsFromRows(int macroId, std::span<const MacroRow> rows);
// The stored events (in record order) as rows.
std::vector<MacroRow> RowsFromMacroEvents(std::span<const MacroEvent> events);

}  // namespace vellomir

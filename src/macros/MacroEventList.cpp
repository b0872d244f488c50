/*
 * Implements the row container behind the macro page and the conversion between rows and stored
 * events. Row edits keep selected_ on the same row where they can: Insert shifts it when a row
 * goes in at or before it, Remove shifts it or moves it to the new last row, and Clear resets it.
 * Swap and the moves leave selected_ unchanged, so callers reselect. Conversion maps position to
 * record_index and stamp to delay_time.
 */
#include "macros/MacroEventList.h"

#include <algorithm>

#include "macros/MacroModel.h"

namespace vellomir {

int MacroEventList::EventCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const MacroRow& row) {
        return row.type != static_cast<int>(MacroEventType::Delay);
    }));
}

bool MacroEventList::HasStamp(int stamp) const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [stamp](const MacroRow& row) { return row.stamp == stamp; });
}

void MacroEventList::Select(int index) {
    selected_ = Valid(index) ? index : -1;
}

void MacroEventList::Append(MacroRow row) {
    rows_.push_back(std::move(row));
}

void MacroEventList::Insert(int position, MacroRow row) {
    if (position < 0 || position >= RowCount()) {
        Append(std::move(row));
        return;
    }
    rows_.insert(rows_.begin() + position, std::move(row));
    // Example: with selected 2, inserting at 1 moves the selected row to 3 and selected_ follows;
    // inserting at 3 leaves it at 2.
    if (selected_ >= position) ++selected_;
}

bool MacroEventList::Remove(int index) {
    if (!Valid(index)) return false;
    rows_.erase(rows_.begin() + index);
    if (selected_ > index) {
        --selected_;
    } else if (selected_ == index && !Valid(selected_)) {
        selected_ = RowCount() - 1;
    }
    return true;
}

void MacroEventList::Clear() {
    rows_.clear();
    selected_ = -1;
}

bool MacroEventList::Swap(int a, int b) {
    if (!Valid(a) || !Valid(b) || a == b) return false;
    std::swap(rows_[a], rows_[b]);
    return true;
}

bool MacroEventList::MoveTop(int index) {
    if (!Valid(index) || index == 0) return false;
    // The rows before index shift down one in their order; [a, b, c, d] with index 2 becomes [c,
    // a, b, d].
    std::rotate(rows_.begin(), rows_.begin() + index, rows_.begin() + index + 1);
    return true;
}

bool MacroEventList::MoveBottom(int index) {
    if (!Valid(index) || index == RowCount() - 1) return false;
    // The rows after index shift up one; [a, b, c, d] with index 1 becomes [a, c, d, b].
    std::rotate(rows_.begin() + index, rows_.begin() + index + 1, rows_.end());
    return true;
}

bool MacroEventList::SetByStamp(int stamp, int type, const std::string& desc, int value) {
    bool changed = false;
    for (MacroRow& row : rows_) {
        if (row.stamp == stamp && row.type == type) {
            row.desc = desc;
            row.value = value;
            changed = true;
        }
    }
    return changed;
}

void MacroEventList::SetRow(int index, MacroRow row) {
    // An index outside the list is ignored and nothing changes.
    if (Valid(index)) rows_[index] = std::move(row);
}

std::vector<MacroEvent> MacroEventsFromRows(int macroId, std::span<const MacroRow> rows) {
    std::vector<MacroEvent> events;
    events.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        MacroEvent event;
        event.macro_id = macroId;
        event.type = rows[i].type;
        event.record_index = static_cast<int>(i);
        event.value = rows[i].value;
        // delay_time carries the stamp, not a delay; a delay row keeps its milliseconds in value.
        event.delay_time = rows[i].stamp;
        event.desc = rows[i].desc;
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<MacroRow> RowsFromMacroEvents(std::span<const MacroEvent> events) {
    std::vector<MacroRow> rows;
    rows.reserve(events.size());
    for (const MacroEvent& event : events)
        rows.push_back({event.desc, event.type, event.value, event.delay_time});
    return rows;
}

}  // namespace vellomir

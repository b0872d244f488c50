#pragma once
// A list of recorded input events: each row shows a display text and carries an event type, a value and
// a stamp (rows inserted together share one stamp, so that they can be changed together). Rows of type
// kPauseType are pauses between events: they are drawn dimmer and GetEventCount leaves them out.
//
// A click on a row selects it and reports 2 with its index; the menu button drawn on the selected or
// hovered row selects that row and reports 9 with its index; the row under the pointer is reported
// with kNotifyHover (-1 when it leaves the rows). Rows that do not fit are reached with the
// wheel or a selection (the selected row is scrolled into view). The selection stays on its row when
// rows are inserted, removed or reordered. Setters report nothing. Without rows the list shows the text
// given to SetEditText.

#include <QRectF>
#include <optional>
#include <string>
#include <vector>

#include "dui/MControl.h"
#include "dui/RowWindow.h"

namespace DUI {

struct RecordItem {
    std::string desc;
    int type = 0;
    int value = 0;
    int stamp = 0;
    bool operator==(const RecordItem&) const = default;
};

class CRecordList : public MControl {
public:
    static constexpr const char* kClassName = "CRecordList";
    static constexpr int kPauseType = 1;
    static constexpr int kItemHeight = 34;

    CRecordList(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // Appends a row; returns its index.
    int AddString(const std::string& desc, int type, int value, int stamp);
    // Inserts before `position`; -1 or a position past the end appends. Returns the new row's index.
    int InsertString(int position, const std::string& desc, int type, int value, int stamp);
    bool DeleteItem(int index);
    void DeleteAllItems();
    // Replaces every row and the selection at once (-1: none); the rows shown stay in place where they
    // can, the selected row is scrolled into view.
    void SetRecordItems(std::vector<RecordItem> items, int selected);

    int GetCurSel() const { return selected_; }
    // -1 (or an index out of range) selects nothing.
    void SetCurSel(int index);
    // The selected row, or -1.
    int GetSelectEvent() const { return selected_; }

    bool SwapItem(int a, int b);
    bool MoveTop(int index);
    bool MoveBottom(int index);

    std::optional<RecordItem> GetRecordInfo(int index) const;
    bool SetRecordInfo(int index, const std::string& desc, int type, int value, int stamp);
    // Changes the text and value of every row with this stamp and type; false when there is none.
    bool SetRecordInfo(int stamp, int type, const std::string& desc, int value);
    // The stamp of a row, or 0 for an index out of range.
    int GetRecrodTimeStamp(int index) const;

    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // The rows that are not pauses.
    int GetEventCount() const;
    const std::vector<RecordItem>& GetRecordItems() const { return items_; }

    // The text shown while the list has no rows.
    void SetEditText(const std::string& text);
    const std::string& GetEditText() const { return editText_; }

    // The first row shown (rows above it are scrolled away).
    int GetTopIndex() const { return rows_.Top(); }
    // Where row `index` and its menu button are drawn now, in the widget's coordinates (empty when the
    // row is scrolled away).
    QRectF ItemRect(int index) const;
    QRectF MenuButtonRect(int index) const;

private:
    void Paint(QPainter& painter);
    void Press(const QPointF& point);
    int ItemAt(const QPointF& point) const;
    int VisibleRows() const;
    void ScrollBy(int rows);
    void EnsureVisible(int index);
    // Moves row `from` to `to`, the rows between shifting by one; the selection stays on its row.
    bool MoveRow(int from, int to);
    bool Valid(int index) const { return index >= 0 && index < GetItemCount(); }

    std::vector<RecordItem> items_;
    std::string editText_;
    int selected_ = -1;
    int hover_ = -1;
    RowWindow rows_{kItemHeight};
};

}  // namespace DUI

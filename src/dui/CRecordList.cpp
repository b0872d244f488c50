/*
 * Keeps the rows in items_, with the selection and hover held as indexes into it, and paints the
 * slice of rows that RowWindow reports as visible. Each edit that inserts, removes or reorders
 * rows shifts selected_ so it stays on the same row, clears hover_ where indexes move, and then
 * repaints. Mouse input arrives through the painted widget's hooks. A left press selects a row and
 * notifies, motion and leaving go to PointerOverItem, and the wheel scrolls.
 */
#include "dui/CRecordList.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "dui/Glyphs.h"
#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

// The gap between rows, passed to RowWindow when it places each row.
constexpr qreal kRowGap = 3;
// The width of the row-number column at the left of each row.
constexpr qreal kNumberWidth = 34;
constexpr qreal kMenuButtonWidth = 30;
// The pixel size of the row-number font.
constexpr int kNumberPixels = 11;

}  // namespace

CRecordList::CRecordList(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), false);
    // A click takes the focus, so that an edit left by it reports the end of its editing before the
    // click selects another row.
    widget->setFocusPolicy(Qt::ClickFocus);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    // Each wheel notch scrolls three rows, with the notch sign flipped.
    widget->onWheel = [this](int notches) { ScrollBy(-notches * 3); };
    widget->onPress = [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton) Press(event->position());
    };
    widget->onMove = [this](QMouseEvent* event) { PointerOverItem(hover_, ItemAt(event->position())); };
    widget->onLeave = [this] { PointerOverItem(hover_, -1); };
    AttachWidget(widget);
}

int CRecordList::AddString(const std::string& desc, int type, int value, int stamp) {
    return InsertString(-1, desc, type, value, stamp);
}

int CRecordList::InsertString(int position, const std::string& desc, int type, int value, int stamp) {
    // An out-of-range position appends: with 3 rows, a position of -1 or 7 becomes 3.
    if (position < 0 || position > GetItemCount()) position = GetItemCount();
    items_.insert(items_.begin() + position, RecordItem{desc, type, value, stamp});
    // A selection at or after the insertion point moves down with its row: if row 2 is selected
    // and a row goes in at 1, the selection becomes 3.
    if (selected_ >= position) ++selected_;
    hover_ = -1;
    Invalidate();
    return position;
}

bool CRecordList::DeleteItem(int index) {
    if (!Valid(index)) return false;
    items_.erase(items_.begin() + index);
    // Deleting the selected row clears the selection, and selections below it move up by one.
    if (selected_ == index) {
        selected_ = -1;
    } else if (selected_ > index) {
        --selected_;
    }
    hover_ = -1;
    EnsureVisible(selected_);
    Invalidate();
    return true;
}

void CRecordList::DeleteAllItems() {
    items_.clear();
    selected_ = -1;
    hover_ = -1;
    // Only a full clear resets rows_; the other edits keep the current scroll.
    rows_.Reset();
    Invalidate();
}

void CRecordList::SetRecordItems(std::vector<RecordItem> items, int selected) {
    items_ = std::move(items);
    hover_ = -1;
    // SetCurSel checks the index, then scrolls the selected row into view and repaints; rows_ is
    // not reset.
    SetCurSel(selected);
}

void CRecordList::SetCurSel(int index) {
    selected_ = Valid(index) ? index : -1;
    EnsureVisible(selected_);
    Invalidate();
}

bool CRecordList::SwapItem(int a, int b) {
    if (!Valid(a) || !Valid(b) || a == b) return false;
    std::swap(items_[a], items_[b]);
    if (selected_ == a) {
        selected_ = b;
    } else if (selected_ == b) {
        selected_ = a;
    }
    EnsureVisible(selected_);
    Invalidate();
    return true;
}

bool CRecordList::MoveTop(int index) {
    return MoveRow(index, 0);
}

bool CRecordList::MoveBottom(int index) {
    return MoveRow(index, GetItemCount() - 1);
}

bool CRecordList::MoveRow(int from, int to) {
    // Out-of-range or equal indexes change nothing and return false.
    if (!Valid(from) || !Valid(to) || from == to) return false;
    if (from < to) {
        // Forward move example: with A B C D E, moving from 1 to 3 gives A C D B E. A selection on
        // C (index 2) becomes 1.
        std::rotate(items_.begin() + from, items_.begin() + from + 1, items_.begin() + to + 1);
        if (selected_ == from) {
            selected_ = to;
        } else if (selected_ > from && selected_ <= to) {
            --selected_;
        }
    } else {
        // Backward move example: with A B C D E, moving from 3 to 1 gives A D B C E. A selection
        // on B (index 1) becomes 2.
        std::rotate(items_.begin() + to, items_.begin() + from, items_.begin() + from + 1);
        if (selected_ == from) {
            selected_ = to;
        } else if (selected_ >= to && selected_ < from) {
            ++selected_;
        }
    }
    EnsureVisible(selected_);
    Invalidate();
    return true;
}

std::optional<RecordItem> CRecordList::GetRecordInfo(int index) const {
    if (!Valid(index)) return std::nullopt;
    return items_[index];
}

bool CRecordList::SetRecordInfo(int index, const std::string& desc, int type, int value, int stamp) {
    if (!Valid(index)) return false;
    items_[index] = RecordItem{desc, type, value, stamp};
    Invalidate();
    return true;
}

// This overload matches rows by stamp and type, not by index, and updates every match. It repaints
// only when at least one row matched.
bool CRecordList::SetRecordInfo(int stamp, int type, const std::string& desc, int value) {
    bool changed = false;
    for (RecordItem& item : items_) {
        if (item.stamp != stamp || item.type != type) continue;
        item.desc = desc;
        item.value = value;
        changed = true;
    }
    if (changed) Invalidate();
    return changed;
}

int CRecordList::GetRecrodTimeStamp(int index) const {
    // 0 is also the stamp that Paint treats as having no group.
    return Valid(index) ? items_[index].stamp : 0;
}

int CRecordList::GetEventCount() const {
    // Counts every row whose type is not kPauseType.
    return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                          [](const RecordItem& item) { return item.type != kPauseType; }));
}

void CRecordList::SetEditText(const std::string& text) {
    editText_ = text;
    Invalidate();
}

int CRecordList::VisibleRows() const {
    return rows_.Visible(PaintSize().height());
}

void CRecordList::ScrollBy(int rows) {
    if (!rows_.ScrollBy(rows, GetItemCount(), PaintSize().height())) return;
    hover_ = -1;
    Invalidate();
}

void CRecordList::EnsureVisible(int index) {
    rows_.EnsureVisible(index, GetItemCount(), PaintSize().height());
}

QRectF CRecordList::ItemRect(int index) const {
    return rows_.ItemRect(index, GetItemCount(), PaintSize(), kRowGap);
}

QRectF CRecordList::MenuButtonRect(int index) const {
    const QRectF row = ItemRect(index);
    if (row.isEmpty()) return {};
    // The menu button is 30 px wide at the row's right end, inset 2 px from the top, bottom and
    // right.
    return {row.right() - kMenuButtonWidth - 2, row.top() + 2, kMenuButtonWidth, row.height() - 4};
}

// The row whose band (the row and the gap under it) holds the point; -1 below the last row.
int CRecordList::ItemAt(const QPointF& point) const {
    return rows_.ItemAt(point, GetItemCount(), PaintSize().height());
}

void CRecordList::Press(const QPointF& point) {
    const int index = ItemAt(point);
    // Presses are ignored while disabled or when they fall outside the rows.
    if (!IsEnabled() || index < 0) return;
    selected_ = index;
    Invalidate();
    // A press inside the menu button reports kNotifyItemButton; anywhere else on the row reports
    // kNotifyClick. Both carry the row index.
    Notify(MenuButtonRect(index).contains(point) ? kNotifyItemButton : kNotifyClick, index);
}

void CRecordList::Paint(QPainter& painter) {
    const bool enabled = IsEnabled();
    const QRectF whole(0, 0, GetWidget()->width(), GetWidget()->height());
    // An empty list shows the word-wrapped edit text, centred, with a 12 px margin.
    if (items_.empty()) {
        painter.setFont(GetFont());
        painter.setPen(Theme::TextDim());
        painter.drawText(whole.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromStdString(editText_));
        return;
    }
    const QFont textFont = GetFont();
    const QFont numberFont = Theme::Font(kNumberPixels);
    // The stamp is 0 when nothing is selected or the selected row is a pause. Because a zero stamp
    // is skipped below, no other row gets the group mark in that case.
    const int pairStamp =
        Valid(selected_) && items_[selected_].type != kPauseType ? items_[selected_].stamp : 0;
    // Paints only from the top visible row, for as many rows as fit, stopping at the last row.
    for (int i = rows_.Top(); i < GetItemCount() && i < rows_.Top() + VisibleRows(); ++i) {
        const RecordItem& item = items_[i];
        // The half-pixel inset puts the 1 px panel border on whole pixels.
        const QRectF row = ItemRect(i).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool selected = i == selected_;
        const bool pause = item.type == kPauseType;
        const QColor fill = selected ? Theme::Raised() : i == hover_ ? Theme::RaisedHover() : Theme::Panel();
        Theme::FillPanel(painter, row, fill, selected && enabled ? Theme::Accent() : Theme::Border(), 4);
        // The other rows of the selected row's group carry a mark too.
        if (selected || (pairStamp != 0 && !pause && item.stamp == pairStamp)) {
            painter.fillRect(
                QRectF(row.left() + 1, row.top() + 5, 3, row.height() - 10),
                enabled ? (selected ? Theme::Accent() : Theme::BorderStrong()) : Theme::TextDisabled());
        }
        painter.setFont(numberFont);
        painter.setPen(enabled ? Theme::TextDim() : Theme::TextDisabled());
        // Row numbers are shown 1-based, right-aligned in the number column.
        painter.drawText(QRectF(row.left() + 6, row.top(), kNumberWidth - 8, row.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1));

        // The menu glyph is drawn only on the selected or hovered row while enabled, and the text
        // narrows by the button's width to make room.
        const bool menu = enabled && (selected || i == hover_);
        const QRectF text(row.left() + kNumberWidth + 8, row.top(),
                          row.width() - kNumberWidth - 12 - (menu ? kMenuButtonWidth : 0), row.height());
        painter.setFont(textFont);
        painter.setPen(!enabled ? Theme::TextDisabled() : pause ? Theme::TextDim() : TextColor());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(textFont).elidedText(QString::fromStdString(item.desc), Qt::ElideRight,
                                                            text.width()));
        if (menu)
            DrawGlyph(painter, Glyph::kMore, MenuButtonRect(i),
                      selected ? Theme::Accent() : Theme::TextDim());
    }
    // The scroll bar is drawn last so it lies over the rows.
    rows_.DrawScrollBar(painter, GetItemCount(), PaintSize());
}

}  // namespace DUI

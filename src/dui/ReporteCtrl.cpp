/*
 * Shows the items as equal-width cells across one painted widget and keeps the items in a vector,
 * with two indexes into it: `selected_` for the chosen cell and `hover_` for the cell under the
 * pointer, -1 meaning none. The widget's paint, mouse and key callbacks all lead back into this
 * control. Clicks and the arrow keys go through ChooseItem, the only path that notifies. AddItem,
 * DelAllItems, SetCurSel and SelectData only change state and repaint.
 */
#include "dui/ReporteCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {
constexpr qreal kMarkSize = 8;
}  // namespace

ReporteCtrl::ReporteCtrl(int id, MContainer* parent) : MControl(id, parent) {
    auto* row = new PaintedWidget(parent->ContainerWidget(), false);
    row->setFocusPolicy(Qt::StrongFocus);
    row->setCursor(Qt::PointingHandCursor);
    row->onPaint = [this](QPainter& painter) { Paint(painter); };
    // Presses outside every cell give -1, which ChooseItem rejects.
    row->onPress = [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton) ChooseItem(ItemAt(event->position()));
    };
    row->onMove = [this](QMouseEvent* event) {
        const int hover = ItemAt(event->position());
        // Repaints only when the pointer crosses into another cell, not on every move.
        if (hover == hover_) return;
        hover_ = hover;
        Invalidate();
    };
    row->onLeave = [this] {
        hover_ = -1;
        Invalidate();
    };
    // Left and Right choose the neighbouring item.
    row->onKey = [this](QKeyEvent* event) {
        const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        // Ignoring other keys, or arrows on an empty bar, lets Qt pass the event on to the parent.
        if (step == 0 || GetCount() == 0) {
            event->ignore();
            return;
        }
        // With nothing selected (-1), Left gives clamp(-2) = 0 and Right gives 0, so either key
        // picks the first item. At an end the clamp returns the same index, and nothing is
        // reported.
        const int next = std::clamp(selected_ + step, 0, GetCount() - 1);
        if (next != selected_) ChooseItem(next);
    };
    AttachWidget(row);
}

int ReporteCtrl::AddItem(const std::string& text, std::intptr_t data, ColorRef color) {
    items_.push_back({text, data, color});
    Invalidate();
    return GetCount() - 1;
}

void ReporteCtrl::DelAllItems() {
    items_.clear();
    selected_ = -1;
    hover_ = -1;
    Invalidate();
}

void ReporteCtrl::SetCurSel(int index) {
    // Any out-of-range index clears the selection rather than keeping the old one.
    selected_ = Valid(index) ? index : -1;
    Invalidate();
}

bool ReporteCtrl::SelectData(std::intptr_t data) {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [data](const Item& item) { return item.data == data; });
    // Only the first item with a matching data value is selected; duplicates after it are never
    // reached.
    SetCurSel(found == items_.end() ? -1 : static_cast<int>(found - items_.begin()));
    return found != items_.end();
}

std::intptr_t ReporteCtrl::GetCurData() const {
    return Valid(selected_) ? items_[selected_].data : -1;
}

std::intptr_t ReporteCtrl::GetItemData(int index) const {
    return Valid(index) ? items_[index].data : -1;
}

std::string ReporteCtrl::GetItemText(int index) const {
    return Valid(index) ? items_[index].text : std::string();
}

void ReporteCtrl::ChooseItem(int index) {
    // A disabled bar ignores clicks and keys, but SetCurSel and SelectData still change its
    // selection.
    if (!Valid(index) || !IsEnabled()) return;
    selected_ = index;
    Invalidate();
    Notify(kNotifyClick, index);
}

QRectF ReporteCtrl::ItemRect(int index) const {
    const QRectF box = GetWidget() != nullptr ? QRectF(GetWidget()->rect()) : QRectF();
    // Cells split the width evenly: 300 pixels and 3 items give 100 each, so item 2 starts at left
    // + 200. The max with 1 avoids dividing by zero when the bar is empty.
    const qreal width = box.width() / std::max(GetCount(), 1);
    return {box.left() + index * width, box.top(), width, box.height()};
}

int ReporteCtrl::ItemAt(const QPointF& point) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (ItemRect(i).contains(point)) return i;
    }
    return -1;
}

void ReporteCtrl::Paint(QPainter& painter) {
    const QRectF box = QRectF(GetWidget()->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    Theme::FillPanel(painter, box, Theme::Panel(), Theme::Border(), Theme::kRadius);
    const bool enabled = IsEnabled();
    painter.setFont(GetFont());
    const QFontMetricsF metrics(painter.font());
    for (int i = 0; i < GetCount(); ++i) {
        const QRectF cell = ItemRect(i).adjusted(3, 3, -3, -3);
        const bool selected = i == selected_;
        if (selected || i == hover_) {
            const QColor fill = !enabled   ? Theme::Raised()
                                : selected ? Theme::Accent()
                                           : Theme::RaisedHover();
            Theme::FillPanel(painter, cell, fill, fill, Theme::kRadius - 2);
        }
        const QString text = QString::fromStdString(items_[i].text);
        // The text gets at most the cell width minus the mark and 8 pixels, and is elided to that
        // width.
        const qreal textWidth = std::min(metrics.horizontalAdvance(text), cell.width() - kMarkSize - 8);
        // Centres the mark, a 6-pixel gap and the text as one group. For example, a mark of 8 and
        // text 40 wide make a group of 54, which starts 27 pixels left of the cell's centre.
        const qreal left = cell.center().x() - (kMarkSize + 6 + textWidth) / 2;
        const QRectF mark(left, cell.center().y() - kMarkSize / 2, kMarkSize, kMarkSize);
        painter.setPen(QPen(selected ? Theme::OnAccent() : Theme::BorderStrong(), 1));
        painter.setBrush(FromColorRef(items_[i].color));
        painter.drawEllipse(mark);
        painter.setPen(!enabled ? Theme::TextDisabled() : selected ? Theme::OnAccent() : Theme::Text());
        painter.drawText(QRectF(mark.right() + 6, cell.top(), textWidth + 1, cell.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, textWidth + 1));
    }
}

}  // namespace DUI

/*
 * A scrolling list of key rows, each with a name, a description and a data number. RowWindow rows_
 * holds the row height and the top row. Given the item count and the paint size on each call, it
 * computes row rectangles, hit-testing, scrolling, making a row visible and the scroll bar.
 * Presses, Up and Down, and the public ClickItem all select through ClickItem, which scrolls the
 * row into view and reports 2. Pointer moves pass hover_ and the new row to PointerOverItem.
 */
#include "dui/MouseKeyCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

// The gap left under each row, and the pixel size of the smaller description font.
constexpr qreal kRowGap = 4;
constexpr int kDescriptionPixels = 12;

}  // namespace

MouseKeyCtrl::MouseKeyCtrl(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), false);
    // StrongFocus lets the list take the focus by click or Tab, so the arrow keys reach onKey.
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    // Wheel notches are negated, so turning the wheel away from the user scrolls toward the top
    // rows.
    widget->onWheel = [this](int notches) { ScrollBy(-notches); };
    // Up and Down select the key above or below.
    widget->onKey = [this](QKeyEvent* event) {
        const int step = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
        if (step == 0 || GetCount() == 0) {
            // Ignored keys pass on to the parent widget, and an empty list lets even Up and Down
            // through.
            event->ignore();
            return;
        }
        // With no selection, Up clamps -2 to 0 and Down gives 0, so either key selects the first
        // row. At the ends the index does not change, and nothing is reported.
        const int next = std::clamp(GetSelectIndex() + step, 0, GetCount() - 1);
        if (next != GetSelectIndex()) ClickItem(next);
    };
    widget->onPress = [this](QMouseEvent* event) {
        // ItemAt gives -1 below the last row, so such a click clears the selection and reports 2
        // with -1.
        if (event->button() == Qt::LeftButton) ClickItem(ItemAt(event->position()));
    };
    widget->onMove = [this](QMouseEvent* event) { PointerOverItem(hover_, ItemAt(event->position())); };
    widget->onLeave = [this] { PointerOverItem(hover_, -1); };
    AttachWidget(widget);
}

int MouseKeyCtrl::AddItem(const std::string& name, const std::string& description, std::intptr_t data) {
    items_.push_back({name, description, data});
    Invalidate();
    return GetCount() - 1;
}

void MouseKeyCtrl::DelAllItems() {
    items_.clear();
    selected_ = -1;
    hover_ = -1;
    rows_.Reset();
    Invalidate();
}

void MouseKeyCtrl::SetSelectIndex(int index) {
    selected_ = Valid(index) ? index : -1;
    EnsureVisible(selected_);
    Invalidate();
}

void MouseKeyCtrl::SetHoverIndex(int index) {
    hover_ = Valid(index) ? index : -1;
    Invalidate();
}

std::intptr_t MouseKeyCtrl::GetItemData(int index) const {
    return Valid(index) ? items_[index].data : -1;
}

int MouseKeyCtrl::FindData(std::intptr_t data) const {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [data](const Item& item) { return item.data == data; });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

std::string MouseKeyCtrl::GetItemName(int index) const {
    return Valid(index) ? items_[index].name : std::string();
}

void MouseKeyCtrl::SetItemName(int index, const std::string& name) {
    if (!Valid(index)) return;
    items_[index].name = name;
    Invalidate();
}

std::string MouseKeyCtrl::GetItemDescription(int index) const {
    return Valid(index) ? items_[index].description : std::string();
}

void MouseKeyCtrl::SetItemDescription(int index, const std::string& description) {
    if (!Valid(index)) return;
    items_[index].description = description;
    Invalidate();
}

void MouseKeyCtrl::SetItemHeight(int pixels) {
    // Heights below 1 become 1. The selection is scrolled back into view because the new height
    // changes how many rows fit.
    rows_.SetRowHeight(std::max(pixels, 1));
    EnsureVisible(selected_);
    Invalidate();
}

void MouseKeyCtrl::ClickItem(int index) {
    // -1 is accepted as a click below the rows; any other out-of-range index, or a disabled
    // control, changes nothing and reports nothing.
    if (!IsEnabled() || (index != -1 && !Valid(index))) return;
    selected_ = index;
    EnsureVisible(index);
    Invalidate();
    Notify(kNotifyClick, index);
}

int MouseKeyCtrl::VisibleRows() const {
    return rows_.Visible(PaintSize().height());
}

void MouseKeyCtrl::ScrollBy(int rows) {
    // When rows_ reports that the scroll did not move, hover and painting are left as they are.
    if (!rows_.ScrollBy(rows, GetCount(), PaintSize().height())) return;
    // The rows moved under the pointer; the next move finds the one it is over.
    PointerOverItem(hover_, -1);
    Invalidate();
}

void MouseKeyCtrl::EnsureVisible(int index) {
    rows_.EnsureVisible(index, GetCount(), PaintSize().height());
}

QRectF MouseKeyCtrl::ItemRect(int index) const {
    return rows_.ItemRect(index, GetCount(), PaintSize(), kRowGap);
}

// The row whose band (the row and the gap under it) holds the point; -1 below the last row.
int MouseKeyCtrl::ItemAt(const QPointF& point) const {
    return rows_.ItemAt(point, GetCount(), PaintSize().height());
}

void MouseKeyCtrl::Paint(QPainter& painter) {
    const bool enabled = IsEnabled();
    const QFont nameFont = GetFont();
    QFont descriptionFont = Theme::Font(kDescriptionPixels);
    // Only rows from the top row up to the number that fit are painted. Example: top 3, 10 items,
    // 4 visible paints rows 3 to 6.
    for (int i = rows_.Top(); i < GetCount() && i < rows_.Top() + VisibleRows(); ++i) {
        // The half-pixel inset puts a one-pixel border on pixel centres, so it draws sharp.
        const QRectF row = ItemRect(i).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool selected = i == selected_;
        const QColor fill = selected ? Theme::Raised() : i == hover_ ? Theme::RaisedHover() : Theme::Panel();
        Theme::FillPanel(painter, row, fill, selected && enabled ? Theme::Accent() : Theme::Border());
        if (selected) {
            // The selection marker is a bar 3 px wide inside the left border, 6 px short of the
            // row's top and bottom.
            painter.fillRect(QRectF(row.left() + 1, row.top() + 6, 3, row.height() - 12),
                             enabled ? Theme::Accent() : Theme::TextDisabled());
        }
        const QRectF text = row.adjusted(14, 4, -10, -4);
        // The name above, the function below; a row too low for two lines shows them side by side.
        const bool twoLines = text.height() >= 30;
        // Two lines give the name the top 55% and the description the rest. One line gives the
        // name the left 45% and starts the description 6 px after it; a 300 px text box gives 135
        // and 159.
        const QRectF nameBox = twoLines ? QRectF(text.left(), text.top(), text.width(), text.height() * 0.55)
                                        : QRectF(text.left(), text.top(), text.width() * 0.45, text.height());
        const QRectF descriptionBox =
            twoLines
                ? QRectF(text.left(), nameBox.bottom(), text.width(), text.height() - nameBox.height())
                : QRectF(nameBox.right() + 6, text.top(), text.width() - nameBox.width() - 6, text.height());

        QFont boldName = nameFont;
        boldName.setBold(true);
        painter.setFont(boldName);
        painter.setPen(!enabled ? Theme::TextDisabled() : selected ? Theme::Accent() : TextColor());
        const QString name = QString::fromStdString(items_[i].name);
        // On two lines the name sits at the bottom of its box, against the description; text too
        // wide for its box ends in an ellipsis.
        painter.drawText(nameBox, Qt::AlignLeft | (twoLines ? Qt::AlignBottom : Qt::AlignVCenter),
                         QFontMetricsF(boldName).elidedText(name, Qt::ElideRight, nameBox.width()));
        painter.setFont(descriptionFont);
        painter.setPen(enabled ? Theme::TextDim() : Theme::TextDisabled());
        const QString description = QString::fromStdString(items_[i].description);
        // On one line the description is right-aligned, so it stays clear of the name at the row's
        // far end.
        painter.drawText(
            descriptionBox, (twoLines ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignVCenter),
            QFontMetricsF(descriptionFont).elidedText(description, Qt::ElideRight, descriptionBox.width()));
    }
    // The scroll bar is painted after the rows, on top of them.
    rows_.DrawScrollBar(painter, GetCount(), PaintSize());
}

}  // namespace DUI

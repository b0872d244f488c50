/*
 * Draws a vertical tab bar on a painted widget and tracks which item is hovered and which is
 * selected. Items are appended with an id, a text, an icon and an optional page. A press is
 * hit-tested through IndexAt and goes to the same selection path as SetSelectItem, which switches
 * page visibility and notifies. ItemRect is the one layout rule, used by both hit-testing and
 * painting, so clicks always match what is drawn. Every state change calls Invalidate to repaint.
 */
#include "dui/MTabCtrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "dui/Glyphs.h"
#include "dui/MTabLayout.h"
#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

MTabCtrl::MTabCtrl(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), false);
    widget->setCursor(Qt::PointingHandCursor);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    widget->onPress = [this](QMouseEvent* event) {
        // Presses on empty space below the items give -1 and are ignored, as are all presses while
        // the control is disabled.
        const int index = IndexAt(event->position().toPoint());
        if (index >= 0 && IsEnabled()) ChooseItem(index);
    };
    widget->onMove = [this](QMouseEvent* event) {
        const int index = IndexAt(event->position().toPoint());
        // Repaints only when the hovered item changes, so moving within one row costs nothing.
        if (index != hover_) {
            hover_ = index;
            Invalidate();
        }
    };
    widget->onLeave = [this] {
        hover_ = -1;
        Invalidate();
    };
    SetFont(16);
    AttachWidget(widget);
}

int MTabCtrl::InsertItem(int itemId, const std::string& text, const std::string& icon, MTabLayout* page, int,
                         int) {
    Item item;
    item.id = itemId;
    item.text = text;
    item.iconName = icon;
    // The icon is loaded as a single frame; when it stays null, Paint draws a glyph chosen from
    // iconName instead.
    item.icon.Load(icon, 1);
    item.page = page;
    items_.push_back(std::move(item));
    Invalidate();
    // The returned index is the item's position; for example, the third insert returns 2.
    return static_cast<int>(items_.size()) - 1;
}

void MTabCtrl::SetSelectItem(int index) {
    if (index < 0 || index >= GetItemCount()) return;
    selected_ = index;
    // All other pages are hidden before the chosen one is shown. Items without a page are skipped,
    // and a hidden item may still be selected.
    for (int i = 0; i < GetItemCount(); ++i) {
        if (items_[i].page != nullptr && i != index) items_[i].page->SetVisible(false);
    }
    if (items_[index].page != nullptr) items_[index].page->SetVisible(true);
    Invalidate();
    Notify(kNotifyClick, index);
}

int MTabCtrl::GetItemID(int index) const {
    return index >= 0 && index < GetItemCount() ? items_[index].id : -1;
}

// With duplicate ids, the first matching index wins.
int MTabCtrl::GetItemIndex(int itemId) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        if (items_[i].id == itemId) return i;
    }
    return -1;
}

void MTabCtrl::SetItemText(int index, const std::string& text) {
    if (index < 0 || index >= GetItemCount()) return;
    items_[index].text = text;
    Invalidate();
}

void MTabCtrl::SetItemVisible(int index, bool visible) {
    if (index < 0 || index >= GetItemCount()) return;
    items_[index].visible = visible;
    Invalidate();
}

bool MTabCtrl::IsItemVisible(int index) const {
    return index >= 0 && index < GetItemCount() && items_[index].visible;
}

void MTabCtrl::SetTabCtrlVisible(bool visible) {
    SetVisible(visible);
}

void MTabCtrl::SetItemSize(int width, int height) {
    // Each dimension is clamped to at least 1, so a zero or negative size still gives a one-pixel
    // item.
    itemWidth_ = std::max(1, width);
    itemHeight_ = std::max(1, height);
    Invalidate();
}

QRect MTabCtrl::ItemRect(int index) const {
    // Hidden items take no room: the visible ones stack from the top.
    int slot = 0;
    // Example: item 0 hidden and items 1 and 2 visible at the default height of 60 gives
    // ItemRect(2) a slot of 1, so its top is at y = 60.
    for (int i = 0; i < index; ++i)
        slot += items_[i].visible ? 1 : 0;
    return {0, slot * itemHeight_, itemWidth_, itemHeight_};
}

int MTabCtrl::IndexAt(QPoint point) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        if (items_[i].visible && ItemRect(i).contains(point)) return i;
    }
    return -1;
}

void MTabCtrl::Paint(QPainter& painter) {
    painter.setFont(GetFont());
    for (int i = 0; i < GetItemCount(); ++i) {
        const Item& item = items_[i];
        if (!item.visible) continue;
        const QRectF box(ItemRect(i));
        const bool selected = i == selected_;
        const bool hover = i == hover_;
        if (HasSkinImage()) {
            // The frame index is 3 when disabled, 2 when selected, 1 when hovered and 0 otherwise;
            // disabled takes precedence over selected.
            Image().DrawFrame(painter, box, !IsEnabled() ? 3 : selected ? 2 : hover ? 1 : 0);
        } else if (selected || hover) {
            // Without a skin, plain items get no panel. The panel is inset 8 px on each side and 4
            // px at top and bottom.
            Theme::FillPanel(painter, box.adjusted(8, 4, -8, -4), selected ? Theme::Raised() : Theme::Panel(),
                             selected ? Theme::Border() : QColor(), 8);
            if (selected)
                painter.fillRect(QRectF(box.left() + 8, box.top() + 16, 3, box.height() - 32),
                                 Theme::Accent());
        }
        // The icon side is capped at 22 and shrinks on short rows; for example, a height of 30
        // gives 14.
        const qreal iconSide = std::min<qreal>(22, box.height() - 16);
        const QRectF iconBox(box.left() + 28, box.center().y() - iconSide / 2, iconSide, iconSide);
        const QColor color = selected ? Theme::Text() : hover ? Theme::Text() : Theme::TextDim();
        if (!item.icon.IsNull())
            item.icon.DrawFrame(painter, iconBox, 0);
        else
            DrawGlyph(painter, GlyphForImage(item.iconName), iconBox, selected ? Theme::Accent() : color);
        painter.setPen(color);
        // At the default 190 × 60 size, the icon spans x = 28 to 50, so the text runs from 64 with
        // a width of 118 and ends 8 px short of the right edge.
        const QRectF textBox(iconBox.right() + 14, box.top(), box.right() - iconBox.right() - 22,
                             box.height());
        const QFontMetricsF metrics(painter.font());
        painter.drawText(
            textBox, Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(QString::fromStdString(item.text), Qt::ElideRight, textBox.width()));
    }
}

}  // namespace DUI

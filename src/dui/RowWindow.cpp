/*
 * Holds a single piece of state, the index of the top row, and works everything else out from the
 * row count and size the caller passes on each call. So results always match the list as it is at
 * that moment.
 */
#include "dui/RowWindow.h"

#include <QPainter>
#include <algorithm>

#include "dui/Theme.h"

namespace DUI {

namespace {

constexpr qreal kScrollBarWidth = 4;
constexpr qreal kScrollBarRoom = kScrollBarWidth + 4;  // the bar and its margin to the rows
constexpr qreal kMinimumThumb = 12;

}  // namespace

int RowWindow::Visible(qreal height) const {
    // Uses integer division: 100 pixels at 24 per row give 4 rows. A row height of zero counts as
    // 1.
    return std::max(static_cast<int>(height) / std::max(rowHeight_, 1), 1);
}

bool RowWindow::ScrollBy(int rows, int count, qreal height) {
    // The top row may go no higher than count minus visible. With 10 rows and 4 visible, that is
    // 6.
    const int top = std::clamp(top_ + rows, 0, std::max(count - Visible(height), 0));
    if (top == top_) return false;
    top_ = top;
    return true;
}

void RowWindow::EnsureVisible(int index, int count, qreal height) {
    const int visible = Visible(height);
    if (index >= 0 && index < count) {
        if (index < top_) top_ = index;
        // With 4 rows visible, showing row 9 from the top puts row 6 on top.
        if (index >= top_ + visible) top_ = index - visible + 1;
    }
    // Also runs for an invalid index, so a list that has shrunk pulls its top row back into range.
    top_ = std::clamp(top_, 0, std::max(count - visible, 0));
}

QRectF RowWindow::ItemRect(int index, int count, QSizeF size, qreal gap) const {
    const int visible = Visible(size.height());
    if (index < 0 || index >= count || index < top_ || index >= top_ + visible) return {};
    // Rows give up room to the scroll bar only when it is drawn, which is when some rows do not
    // fit.
    const qreal right = count > visible ? size.width() - kScrollBarRoom : size.width();
    return {0, static_cast<qreal>((index - top_) * rowHeight_), right, rowHeight_ - gap};
}

int RowWindow::ItemAt(QPointF point, int count, qreal height) const {
    if (point.y() < 0 || point.x() < 0) return -1;
    // The row is found by integer division of y, so the gap under a row still counts as part of
    // that row.
    const int index = top_ + static_cast<int>(point.y()) / std::max(rowHeight_, 1);
    return index < count && index < top_ + Visible(height) ? index : -1;
}

void RowWindow::DrawScrollBar(QPainter& painter, int count, QSizeF size) const {
    const int visible = Visible(size.height());
    if (count <= visible) return;
    const qreal height = size.height();
    // With a height of 100, 4 rows visible and 10 rows in all, the thumb is 40 pixels. It is never
    // shorter than kMinimumThumb.
    const qreal thumb = std::max(height * visible / count, kMinimumThumb);
    // The thumb slides over the spare height in proportion to the top row. For example, top 6 of a
    // possible 6 puts it at 60, so it touches the bottom.
    const qreal top = (height - thumb) * top_ / std::max(count - visible, 1);
    const qreal left = size.width() - kScrollBarWidth;
    Theme::FillPanel(painter, QRectF(left, 0, kScrollBarWidth, height), Theme::Panel(), Theme::Panel(), 2);
    Theme::FillPanel(painter, QRectF(left, top, kScrollBarWidth, thumb), Theme::BorderStrong(),
                     Theme::BorderStrong(), 2);
}

}  // namespace DUI

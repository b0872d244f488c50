#pragma once
// The window of a scrolling list onto its rows: which row is on top, how many fit the list's height,
// where a shown row is drawn, which row a point is over, and the scroll bar that says where the shown
// rows stand among all. A list owns one and asks it with its row count and its size at that moment.

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace DUI {

class RowWindow {
public:
    explicit RowWindow(int rowHeight) : rowHeight_(rowHeight) {}

    void SetRowHeight(int rowHeight) { rowHeight_ = rowHeight; }
    int RowHeight() const { return rowHeight_; }
    int Top() const { return top_; }
    void Reset() { top_ = 0; }

    // Rows that fit `height` (at least one).
    int Visible(qreal height) const;
    // Moves the top row by `rows` within the rows there are; true when it moved.
    bool ScrollBy(int rows, int count, qreal height);
    // Scrolls the least that shows row `index`, and keeps the top within the rows there are.
    void EnsureVisible(int index, int count, qreal height);
    // Where row `index` is drawn (empty when it is not shown), `gap` pixels shorter than a row and clear
    // of the scroll bar when there is one.
    QRectF ItemRect(int index, int count, QSizeF size, qreal gap) const;
    // The shown row whose band (the row and the gap under it) holds `point`; -1 for none.
    int ItemAt(QPointF point, int count, qreal height) const;
    // The scroll bar at the right edge, when not every row fits.
    void DrawScrollBar(QPainter& painter, int count, QSizeF size) const;

private:
    int rowHeight_;
    int top_ = 0;
};

}  // namespace DUI

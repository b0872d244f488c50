/*
 * Draws a horizontal slider on one painted widget: a track, a bar filled from the left end to the
 * thumb, and two texts underneath. A press sets dragging_ and moves the thumb through DragTo,
 * further moves continue while dragging_ is set, and the button's release goes to Release; keys go
 * through Step. DragTo reports only changed positions as drags, while Release and each changing
 * Step report clicks. PositionAt and Paint both work from Track, so pixels and positions map to
 * each other.
 */
#include "dui/DPISlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

// Thumb radius; the track is inset by it plus one pixel at each end, so the thumb stays inside the
// widget at 0 and at the range.
constexpr qreal kThumbRadius = 9;
constexpr qreal kTrackHeight = 6;
// Height of the text band at the bottom; the track is centred in the space above it.
constexpr qreal kTextHeight = 18;
constexpr int kPageStep = 10;

}  // namespace

DPISlider::DPISlider(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), false);
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setCursor(Qt::PointingHandCursor);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    widget->onPress = [this](QMouseEvent* event) {
        if (event->button() != Qt::LeftButton || !IsEnabled()) return;
        // A press both starts the drag and jumps the thumb to the pressed point.
        dragging_ = true;
        DragTo(PositionAt(event->position().x()));
    };
    widget->onMove = [this](QMouseEvent* event) {
        if (dragging_) DragTo(PositionAt(event->position().x()));
    };
    widget->onRelease = [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton && dragging_) Release();
    };
    widget->onKey = [this](QKeyEvent* event) { OnKey(event); };
    AttachWidget(widget);
}

void DPISlider::OnKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            Step(-1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Up:
            Step(1);
            break;
        case Qt::Key_PageDown:
            Step(-kPageStep);
            break;
        case Qt::Key_PageUp:
            Step(kPageStep);
            break;
        default:
            event->ignore();
    }
}

void DPISlider::SetRange(int range) {
    // A range below 1 becomes 1, which keeps the division in Paint away from zero; the current
    // position is cut down to the new range.
    range_ = std::max(range, 1);
    position_ = std::clamp(position_, 0, range_);
    Invalidate();
}

void DPISlider::SetPos(int position) {
    position_ = std::clamp(position, 0, range_);
    Invalidate();
}

void DPISlider::SetRangeTexts(const std::string& lowest, const std::string& highest) {
    lowText_ = lowest;
    highText_ = highest;
    Invalidate();
}

void DPISlider::SetBarColor(ColorRef color) {
    hasBarColor_ = true;
    barColor_ = color;
    Invalidate();
}

void DPISlider::DragTo(int position) {
    if (!IsEnabled()) return;
    const int clamped = std::clamp(position, 0, range_);
    // Only a change of position is reported, so moves within one position report nothing.
    if (clamped == position_) return;
    position_ = clamped;
    Invalidate();
    Notify(kNotifySliderDrag, position_);
}

void DPISlider::Release() {
    // dragging_ is cleared before the enabled check, so a slider disabled during a drag still
    // leaves drag mode.
    dragging_ = false;
    if (!IsEnabled()) return;
    Notify(kNotifyClick, position_);
}

void DPISlider::Step(int delta) {
    if (!IsEnabled()) return;
    // Steps stop at 0 and at the range; a step that changes nothing reports nothing.
    const int next = std::clamp(position_ + delta, 0, range_);
    if (next == position_) return;
    position_ = next;
    Invalidate();
    Notify(kNotifyClick, position_);
}

// For a 200×50 widget, the track's centre line is at (50 - 18) / 2 = 16, so the track spans y 13
// to 19 and x 10 to 190.
QRectF DPISlider::Track() const {
    const QRectF box = GetWidget() != nullptr ? QRectF(GetWidget()->rect()) : QRectF();
    const qreal middle = box.top() + (box.height() - kTextHeight) / 2;
    return {box.left() + kThumbRadius + 1, middle - kTrackHeight / 2, box.width() - 2 * kThumbRadius - 2,
            kTrackHeight};
}

// Maps an x to a position along the track. With the track above and range 100, x = 100 gives (100
// - 10) / 180 = 0.5, so position 50. Points past either end clamp to 0 or to the range, and a
// track with no width keeps the current position.
int DPISlider::PositionAt(qreal x) const {
    const QRectF track = Track();
    if (track.width() <= 0) return position_;
    const qreal fraction = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return static_cast<int>(std::lround(fraction * range_));
}

void DPISlider::Paint(QPainter& painter) {
    const QRectF track = Track();
    const QRectF box(GetWidget()->rect());
    const bool enabled = IsEnabled();
    Theme::FillPanel(painter, track, Theme::Raised(), Theme::Border(), kTrackHeight / 2);
    // Thumb centre for the current position, the inverse of PositionAt; the bar fills from the
    // track's left end up to it.
    const qreal x = track.left() + track.width() * position_ / range_;
    const QColor bar = !enabled       ? Theme::TextDisabled()
                       : hasBarColor_ ? FromColorRef(barColor_)
                                      : Theme::Accent();
    Theme::FillPanel(painter, QRectF(track.left(), track.top(), x - track.left(), track.height()), bar, bar,
                     kTrackHeight / 2);
    const bool focused = GetWidget()->hasFocus();
    // The thumb's ring shows the accent while the widget has focus or a drag is on.
    painter.setPen(QPen(focused || dragging_ ? Theme::Accent() : Theme::BorderStrong(), 2));
    painter.setBrush(enabled ? Theme::Text() : Theme::TextDisabled());
    painter.drawEllipse(QPointF(x, track.center().y()), kThumbRadius - 1, kThumbRadius - 1);
    painter.setFont(GetFont());
    painter.setPen(Theme::TextDim());
    // Both range texts share one band, aligned to its left and right ends.
    const QRectF texts(box.left(), box.bottom() - kTextHeight, box.width(), kTextHeight);
    painter.drawText(texts, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(lowText_));
    painter.drawText(texts, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(highText_));
}

}  // namespace DUI

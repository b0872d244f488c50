/*
 * A progress-bar control that stores a range and a position and paints the track filled to
 * position divided by range. PaintBar is shared with subclasses: a non-negative offset draws a
 * sweeping band instead of the fill.
 */
#include "dui/MProgress.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

MProgress::MProgress(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), true);
    widget->onPaint = [this](QPainter& painter) {
        // A range of 0 paints an empty bar instead of dividing by zero. For example, range 100 and
        // position 25 fill a quarter.
        PaintBar(painter, range_ > 0 ? static_cast<double>(position_) / range_ : 0.0, -1.0);
    };
    AttachWidget(widget);
}

void MProgress::SetRange(int range) {
    // Negative ranges become 0. The position is not clamped again here; PaintBar caps the fill at
    // the full width.
    range_ = std::max(0, range);
    Invalidate();
}

void MProgress::SetPos(int position) {
    // With range 100, SetPos(150) stores 100 and SetPos(-5) stores 0.
    position_ = std::clamp(position, 0, std::max(0, range_));
    Invalidate();
}

void MProgress::PaintBar(QPainter& painter, double fraction, double offset) const {
    const QRectF box(GetWidget()->rect());
    // The track is at most 10 pixels high and centred vertically, and a radius of half its height
    // rounds its ends fully.
    const qreal height = std::min<qreal>(box.height(), 10);
    const QRectF track(box.left(), box.center().y() - height / 2, box.width(), height);
    Theme::FillPanel(painter, track, Theme::Raised(), Theme::Border(), height / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPainterPath clip;
    clip.addRoundedRect(track, height / 2, height / 2);
    // The clip makes the fill and the band follow the track's rounded ends.
    painter.setClipPath(clip);
    if (offset >= 0.0) {
        // Running: a lit band of a third of the width sweeps from left to right.
        const qreal band = track.width() / 3;
        // Offset 0 puts the band just off the left edge and offset 1 just past the right. For
        // example, with a width of 300 and a band of 100, offset 0.25 gives a left of -100 + 0.25
        // × 400, which is 0 from the track's left.
        const qreal left = track.left() - band + offset * (track.width() + band);
        QLinearGradient gradient(left, 0, left + band, 0);
        gradient.setColorAt(0.0, Qt::transparent);
        gradient.setColorAt(0.5, Theme::Accent());
        gradient.setColorAt(1.0, Qt::transparent);
        painter.fillRect(QRectF(left, track.top(), band, track.height()), gradient);
    } else {
        const double part = std::clamp(fraction, 0.0, 1.0);
        // A disabled bar fills with the dim text colour instead of the accent.
        painter.setBrush(IsEnabled() ? Theme::Accent() : Theme::TextDisabled());
        painter.drawRect(QRectF(track.left(), track.top(), track.width() * part, track.height()));
    }
    painter.restore();
}

}  // namespace DUI

/*
 * A colour-field control on a PaintedWidget. A left press and drag on the widget become fractions
 * of its size in PickAtPoint. PickAt turns those into a mark and a colour through the same
 * FieldColor that Paint uses to draw every pixel, so the picked colour matches what is drawn. The
 * release ends the drag. picking_ links press, move and release, so that moves only count during a
 * drag that began on the field.
 */
#include "dui/MPalette.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

// Radius in pixels of the ring that marks the picked place.
constexpr qreal kMarkRadius = 5;

// x is scaled to 359/360 of the hue circle so that the right edge stays at hue 359° and does not
// wrap back to red. For example, y 0.25 gives saturation 0.5 and value 1, and y 0.75 gives
// saturation 1 and value 0.5.
QColor FieldColor(double x, double y) {
    const double hue = std::clamp(x, 0.0, 1.0) * 359.0 / 360.0;
    const double t = std::clamp(y, 0.0, 1.0);
    // Upper half: white to the full hue; lower half: the full hue to black.
    if (t <= 0.5) return QColor::fromHsvF(static_cast<float>(hue), static_cast<float>(t * 2), 1.0f);
    return QColor::fromHsvF(static_cast<float>(hue), 1.0f, static_cast<float>(1.0 - (t - 0.5) * 2));
}

}  // namespace

MPalette::MPalette(int id, MContainer* parent) : MControl(id, parent) {
    auto* field = new PaintedWidget(parent->ContainerWidget(), false);
    field->setCursor(Qt::CrossCursor);
    field->onPaint = [this](QPainter& painter) { Paint(painter); };
    field->onPress = [this](QMouseEvent* event) {
        if (event->button() != Qt::LeftButton || !IsEnabled()) return;
        picking_ = true;
        PickAtPoint(event->position());
    };
    field->onMove = [this](QMouseEvent* event) {
        if (picking_ && (event->buttons() & Qt::LeftButton)) PickAtPoint(event->position());
    };
    field->onRelease = [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton && picking_) Release();
    };
    AttachWidget(field);
}

// Dividing by size minus one maps the last pixel to exactly 1. For example, in a 201-pixel-wide
// field, x 100 gives 0.5. Fields of one pixel or less are skipped to avoid a division by zero.
void MPalette::PickAtPoint(const QPointF& point) {
    const QWidget* field = GetWidget();
    if (field == nullptr || field->width() <= 1 || field->height() <= 1) return;
    PickAt(point.x() / (field->width() - 1), point.y() / (field->height() - 1));
}

ColorRef MPalette::ColorAt(double x, double y) {
    return ToColorRef(FieldColor(x, y));
}

QPointF MPalette::PlaceOf(ColorRef color) {
    const QColor c = FromColorRef(color);
    const double hue = c.hsvHueF() < 0 ? 0.0 : c.hsvHueF();
    const double saturation = c.hsvSaturationF();
    const double value = c.valueF();
    // A colour of the field has full value (upper half) or full saturation (lower half); others go to
    // the half whose rule they are nearer.
    const double y = saturation >= value ? 0.5 + (1.0 - value) / 2 : saturation / 2;
    // This undoes FieldColor's 359/360 hue scale.
    return {std::clamp(hue * 360.0 / 359.0, 0.0, 1.0), y};
}

void MPalette::SetSelectColor(ColorRef color) {
    // Only the low 24 bits are kept, and the mark moves to the nearest place while the colour
    // stays as given.
    color_ = color & 0xFFFFFFu;
    mark_ = PlaceOf(color_);
    Invalidate();
}

void MPalette::PickAt(double x, double y) {
    if (!IsEnabled()) return;
    // A drag can leave the widget and give fractions outside 0 to 1. Clamping keeps the mark on
    // the field and the colour taken from it.
    mark_ = {std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)};
    color_ = ColorAt(mark_.x(), mark_.y());
    Invalidate();
    Notify(kNotifyColorChanged, static_cast<std::intptr_t>(color_));
}

void MPalette::Release() {
    // The drag state is cleared even when the control is disabled, so a later move does not keep
    // picking.
    picking_ = false;
    if (!IsEnabled()) return;
    Notify(kNotifyClick, static_cast<std::intptr_t>(color_));
}

void MPalette::Paint(QPainter& painter) {
    const QRect box = GetWidget()->rect();
    if (box.width() < 2 || box.height() < 2) return;
    // The whole field image is rebuilt on every paint, one FieldColor call per pixel. The size
    // guard above keeps the divisions by size minus one valid.
    QImage field(box.size(), QImage::Format_RGB32);
    for (int row = 0; row < field.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(field.scanLine(row));
        const double y = static_cast<double>(row) / (field.height() - 1);
        for (int column = 0; column < field.width(); ++column)
            line[column] = FieldColor(static_cast<double>(column) / (field.width() - 1), y).rgb();
    }
    QPainterPath clip;
    // The half-pixel inset puts the one-pixel border on pixel centres, so it is drawn crisp inside
    // the widget.
    clip.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.save();
    painter.setClipPath(clip);
    painter.drawImage(box.topLeft(), field);
    painter.restore();
    painter.setPen(QPen(Theme::BorderStrong(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clip);
    // This uses the same size-minus-one scale as PickAtPoint, so the ring sits exactly under the
    // pointer that picked it.
    const QPointF mark(box.left() + mark_.x() * (box.width() - 1),
                       box.top() + mark_.y() * (box.height() - 1));
    // A wide black ring under a thin white one keeps the mark visible on both light and dark parts
    // of the field.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(mark, kMarkRadius, kMarkRadius);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawEllipse(mark, kMarkRadius, kMarkRadius);
}

}  // namespace DUI

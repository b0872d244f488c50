#include "dui/DPISlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "dui/Theme.h"

namespace DUI {

namespace {

constexpr qreal kThumbRadius = 9;
constexpr qreal kTrackHeight = 6;
constexpr qreal kTextHeight = 18;
constexpr int kPageStep = 10;

}  // namespace

// The slider's widget: pressing, dragging and letting go, and the keys, go to the control.
class SliderWidget : public QWidget {
public:
    SliderWidget(DPISlider* control, QWidget* parent) : QWidget(parent), control_(control) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        control_->Paint(painter);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !control_->IsEnabled()) return;
        control_->dragging_ = true;
        control_->DragTo(control_->PositionAt(event->position().x()));
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (control_->dragging_) control_->DragTo(control_->PositionAt(event->position().x()));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && control_->dragging_) control_->Release();
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Left:
            case Qt::Key_Down:
                control_->Step(-1);
                break;
            case Qt::Key_Right:
            case Qt::Key_Up:
                control_->Step(1);
                break;
            case Qt::Key_PageDown:
                control_->Step(-kPageStep);
                break;
            case Qt::Key_PageUp:
                control_->Step(kPageStep);
                break;
            default:
                QWidget::keyPressEvent(event);
        }
    }

private:
    DPISlider* control_;
};

DPISlider::DPISlider(int id, MContainer* parent) : MControl(id, parent) {
    AttachWidget(new SliderWidget(this, parent->ContainerWidget()));
}

void DPISlider::SetRange(int range) {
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
    if (clamped == position_) return;
    position_ = clamped;
    Invalidate();
    Notify(kNotifySliderDrag, position_);
}

void DPISlider::Release() {
    dragging_ = false;
    if (!IsEnabled()) return;
    Notify(kNotifyClick, position_);
}

void DPISlider::Step(int delta) {
    if (!IsEnabled()) return;
    const int next = std::clamp(position_ + delta, 0, range_);
    if (next == position_) return;
    position_ = next;
    Invalidate();
    Notify(kNotifyClick, position_);
}

QRectF DPISlider::Track() const {
    const QRectF box = GetWidget() != nullptr ? QRectF(GetWidget()->rect()) : QRectF();
    const qreal middle = box.top() + (box.height() - kTextHeight) / 2;
    return {box.left() + kThumbRadius + 1, middle - kTrackHeight / 2, box.width() - 2 * kThumbRadius - 2,
            kTrackHeight};
}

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
    const qreal x = track.left() + track.width() * position_ / range_;
    const QColor bar = !enabled       ? Theme::TextDisabled()
                       : hasBarColor_ ? FromColorRef(barColor_)
                                      : Theme::Accent();
    Theme::FillPanel(painter, QRectF(track.left(), track.top(), x - track.left(), track.height()), bar, bar,
                     kTrackHeight / 2);
    const bool focused = GetWidget()->hasFocus();
    painter.setPen(QPen(focused || dragging_ ? Theme::Accent() : Theme::BorderStrong(), 2));
    painter.setBrush(enabled ? Theme::Text() : Theme::TextDisabled());
    painter.drawEllipse(QPointF(x, track.center().y()), kThumbRadius - 1, kThumbRadius - 1);
    painter.setFont(GetFont());
    painter.setPen(Theme::TextDim());
    const QRectF texts(box.left(), box.bottom() - kTextHeight, box.width(), kTextHeight);
    painter.drawText(texts, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(lowText_));
    painter.drawText(texts, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(highText_));
}

}  // namespace DUI

/*
 * Qt widgets whose painting and input are handled by std::function callbacks that the owning
 * control sets. Each handler calls its callback when one is set and otherwise falls back to the
 * QWidget base handler, except painting, which draws nothing without a callback. PaintedWidget
 * either lets mouse events pass through to the window or tracks the pointer, and it turns wheel
 * deltas into whole notches. PaintedButton relies on QAbstractButton for clicks and focus, and
 * hands its callback the rectangle, the hover state and the pressed state.
 */
#include "dui/Widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace DUI {

PaintedWidget::PaintedWidget(QWidget* parent, bool passMouse) : QWidget(parent) {
    // A widget that lets the mouse through never receives mouse events, so tracking is only
    // switched on otherwise, and onMove then also sees moves with no button held.
    if (passMouse)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    else
        setMouseTracking(true);
}

void PaintedWidget::paintEvent(QPaintEvent*) {
    if (!onPaint) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    onPaint(painter);
}

void PaintedWidget::mousePressEvent(QMouseEvent* event) {
    if (onPress)
        onPress(event);
    else
        QWidget::mousePressEvent(event);
}

void PaintedWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (onRelease)
        onRelease(event);
    else
        QWidget::mouseReleaseEvent(event);
}

void PaintedWidget::mouseMoveEvent(QMouseEvent* event) {
    if (onMove)
        onMove(event);
    else
        QWidget::mouseMoveEvent(event);
}

void PaintedWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (onDoubleClick)
        onDoubleClick(event);
    else
        QWidget::mouseDoubleClickEvent(event);
}

void PaintedWidget::keyPressEvent(QKeyEvent* event) {
    if (onKey)
        onKey(event);
    else
        QWidget::keyPressEvent(event);
}

void PaintedWidget::wheelEvent(QWheelEvent* event) {
    // Without a callback the base handler ignores the event, so the wheel reaches the parent.
    if (!onWheel) {
        QWidget::wheelEvent(event);
        return;
    }
    // DefaultDeltasPerStep is 120, so a delta of 240 gives 2 notches; a fine touchpad delta of 60
    // gives 0, and that remainder is dropped rather than carried over.
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) onWheel(notches);
    // The event is accepted even when no notch resulted, so the parent never scrolls while onWheel
    // is set.
    event->accept();
}

void PaintedWidget::leaveEvent(QEvent* event) {
    // onLeave runs before the base handler, and the event is always passed on as well.
    if (onLeave) onLeave();
    QWidget::leaveEvent(event);
}

PaintedButton::PaintedButton(QWidget* parent) : QAbstractButton(parent) {
    // WA_Hover repaints the button on enter and leave, which keeps the hover flag given to onPaint
    // current.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void PaintedButton::paintEvent(QPaintEvent*) {
    if (!onPaint) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A disabled button is never reported as hovered.
    onPaint(painter, QRectF(rect()), underMouse() && isEnabled(), isDown());
}

}  // namespace DUI

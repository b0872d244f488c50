#pragma once
// The library's own widget classes behind the controls (not for use outside src/dui): a widget painted
// by its control, and a button painted by its control.

#include <QAbstractButton>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QMouseEvent;

namespace DUI {

class PaintedWidget : public QWidget {
public:
    // `passMouse`: mouse presses go through to the window (labels, pictures, areas).
    PaintedWidget(QWidget* parent, bool passMouse);

    std::function<void(QPainter&)> onPaint;
    std::function<void(QMouseEvent*)> onPress;
    std::function<void(QMouseEvent*)> onRelease;
    std::function<void(QMouseEvent*)> onMove;
    std::function<void(QMouseEvent*)> onDoubleClick;
    std::function<void()> onLeave;
    // Keys while the widget has the focus (give it a focus policy); unset: the widget ignores keys.
    std::function<void(QKeyEvent*)> onKey;
    // The wheel, in whole notches (positive: turned away from the user); unset: the parent gets it.
    std::function<void(int notches)> onWheel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class PaintedButton : public QAbstractButton {
public:
    explicit PaintedButton(QWidget* parent);

    std::function<void(QPainter&, const QRectF&, bool hover, bool pressed)> onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace DUI

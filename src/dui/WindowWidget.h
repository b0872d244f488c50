#pragma once
// The Qt side of an MWindow (not for use outside src/dui): the top-level widget that paints the
// background, reports size changes, moves the window by its top bar and turns the desktop's close
// request into the window's own; and the object that receives the window's posted messages.

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QWidget>

namespace DUI {

class MWindow;

class WindowWidget : public QWidget {
public:
    WindowWidget(MWindow* window, QWidget* parent, Qt::WindowFlags flags);
    // After this the widget forwards nothing to its window (it is about to be deleted).
    void Detach() { window_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MWindow* window_;
    bool dragging_ = false;
    QPoint dragOffset_;
};

// Receives one wake-up event per posted message and hands the oldest queued message to the window.
class MessageSink : public QObject {
public:
    explicit MessageSink(MWindow* window) : window_(window) {}
    bool event(QEvent* event) override;

    static const QEvent::Type kWakeEvent;

private:
    MWindow* window_;
};

}  // namespace DUI

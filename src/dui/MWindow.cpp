/*
 * Backs each top-level window with a frameless WindowWidget that forwards painting, resizes, state
 * changes, close requests and caption drags to its MWindow. Posted messages, close requests and
 * tasks are queued in a mutex-guarded deque; each post also sends one wake event to the
 * MessageSink, which delivers the oldest entry on the UI thread. Timers are QTimers parented to
 * the sink and keyed by id. A static list of live objects supports lookup by window text.
 * DestroyWindow defers the widget's deletion and keeps it in dying_, so the destructor can still
 * delete it if that deletion has not run yet.
 */
#include "dui/MWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "dui/Theme.h"
#include "dui/ThemeStyle.h"
#include "dui/WindowWidget.h"

namespace DUI {

namespace {

// Every MWindow alive (UI thread only), for FindWindows.
std::vector<MWindow*>& LiveWindows() {
    static std::vector<MWindow*> windows;
    return windows;
}

}  // namespace

// Registered once at static initialisation, so the type never collides with Qt's built-in event
// types.
const QEvent::Type MessageSink::kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

bool MessageSink::event(QEvent* event) {
    // A wake-up is made on the posting thread (under the posting lock) and handed over by Qt's event
    // queue, whose own locking ThreadSanitizer does not see (Qt is not built with it). Taking the
    // posting lock before the event is read orders its making before this read for the checker too.
    { std::lock_guard lock(window_->postedMutex_); }
    if (event->type() != kWakeEvent) return QObject::event(event);
    // Each wake delivers one entry; if the queue is already empty, nothing happens.
    window_->DeliverNextPosted();
    return true;
}

WindowWidget::WindowWidget(MWindow* window, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), window_(window) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void WindowWidget::paintEvent(QPaintEvent*) {
    // With no window attached, nothing is painted.
    if (window_ == nullptr) return;
    QPainter painter(this);
    window_->PaintBackground(painter, rect());
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (window_ != nullptr) window_->OnWindowResized({0, 0, width(), height()});
}

void WindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && window_ != nullptr)
        window_->OnWindowResized({0, 0, width(), height()});
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // The close is always refused here, so Qt never closes the widget on its own; OnSystemClose
    // decides, and by default it goes through Close and DestroyWindow.
    event->ignore();
    if (window_ != nullptr) window_->OnSystemClose();
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    // Only a left press above the caption height on a window that is not maximised starts a drag.
    // With a caption height of 0, no y is below it, so the window cannot be moved.
    const bool inCaption = window_ != nullptr && event->button() == Qt::LeftButton &&
                           event->position().y() < window_->GetCaptionHeight() && !isMaximized();
    if (!inCaption) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The desktop moves the window where it can (Wayland allows nothing else); otherwise we follow
    // the mouse ourselves.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    // Example: a press at global (500, 300) with the frame at (400, 280) gives an offset of (100,
    // 20); the cursor at (600, 350) then moves the frame to (500, 330).
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
    else
        QWidget::mouseMoveEvent(event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Any release ends a manual drag, whichever button it was.
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

MWindow::MWindow() : sink_(std::make_unique<MessageSink>(this)) {
    // Registered at construction, before Create; FindWindows skips objects that have no widget.
    LiveWindows().push_back(this);
}

MWindow::~MWindow() {
    auto& windows = LiveWindows();
    // Removed first, so FindWindows never returns an object that is being destroyed.
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    KillAllTimers();
    // A QPointer becomes null once deleteLater has run, so only a widget that is still alive is
    // deleted here.
    for (WindowWidget* widget : {widget_.data(), dying_.data()}) {
        if (widget == nullptr) continue;
        widget->Detach();
        delete widget;
    }
}

bool MWindow::Create(MWindow* owner, const std::string& windowText, std::uint32_t style,
                     std::uint32_t exStyle, const Rect& rect) {
    // A second Create fails, and widgets need a QApplication, not just a QCoreApplication.
    if (widget_ || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (exStyle & ExStyle::kToolWindow) flags |= Qt::Tool;
    if (exStyle & ExStyle::kTopmost) flags |= Qt::WindowStaysOnTopHint;
    UseThemeLook();
    QWidget* parent = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    widget_ = new WindowWidget(this, parent, flags);
    windowText_ = windowText;
    widget_->setWindowTitle(QString::fromStdString(windowText));
    widget_->setFont(Theme::Font());
    // A zero width or height, for example left equal to right, becomes 1.
    widget_->setGeometry(rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()));
    // The window itself holds the focus until the user clicks a control: otherwise Qt would hand it to
    // the first edit when the window is activated, which would report a focus nobody gave.
    widget_->setFocusPolicy(Qt::ClickFocus);
    widget_->setFocus(Qt::OtherFocusReason);
    OnWindowCreated();
    // If OnWindowCreated destroyed the window, widget_ is null and nothing is shown.
    if ((style & Style::kVisible) && widget_) widget_->show();
    return true;
}

bool MWindow::IsWindow() const {
    return !widget_.isNull();
}

void MWindow::DestroyWindow() {
    if (!widget_) return;
    OnDestroy();
    KillAllTimers();
    WindowWidget* widget = widget_.data();
    // widget_ is cleared before OnWindowGone, so IsWindow is false there; dying_ keeps a guarded
    // pointer for the destructor.
    widget_ = nullptr;
    dying_ = widget;
    widget->Detach();
    widget->hide();
    // Deleted once the event loop is back, so a control's handler may close its own window.
    widget->deleteLater();
    OnWindowGone();
}

void MWindow::CenterWindow() {
    if (!widget_) return;
    QRect area;
    // The window centres on its owner's top-level frame when the owner is visible, otherwise on
    // the screen's available area. An empty area leaves it in place.
    if (QWidget* owner = widget_->parentWidget(); owner != nullptr && owner->isVisible()) {
        area = owner->window()->frameGeometry();
    } else if (QScreen* screen = widget_->screen()) {
        area = screen->availableGeometry();
    }
    if (area.isEmpty()) return;
    QRect frame = widget_->frameGeometry();
    frame.moveCenter(area.center());
    widget_->move(frame.topLeft());
}

void MWindow::ShowWindow(bool show) {
    if (widget_) widget_->setVisible(show);
}

bool MWindow::IsWindowVisible() const {
    return widget_ && widget_->isVisible();
}

void MWindow::Minimize() {
    if (widget_) widget_->showMinimized();
}

void MWindow::Maximize() {
    if (widget_) widget_->showMaximized();
}

void MWindow::Restore() {
    if (widget_) widget_->showNormal();
}

bool MWindow::IsMaximized() const {
    return widget_ && widget_->isMaximized();
}

bool MWindow::IsMinimized() const {
    return widget_ && widget_->isMinimized();
}

void MWindow::RaiseWindow() {
    if (widget_) widget_->raise();
}

void MWindow::BringToFront() {
    if (!widget_) return;
    if (widget_->isMinimized()) widget_->showNormal();
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
}

void MWindow::SetTopmost(bool topmost) {
    if (!widget_) return;
    const bool visible = widget_->isVisible();
    widget_->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    // Changing window flags hides a visible widget in Qt, so it is shown again.
    if (visible) widget_->show();
}

void MWindow::MoveWindow(const Rect& screenRect) {
    if (widget_)
        widget_->setGeometry(screenRect.left, screenRect.top, std::max(1, screenRect.Width()),
                             std::max(1, screenRect.Height()));
}

QWidget* MWindow::GetSafeHwnd() const {
    return widget_.data();
}

Rect MWindow::GetClientRect() const {
    if (!widget_) return {};
    return {0, 0, widget_->width(), widget_->height()};
}

Rect MWindow::GetWindowRect() const {
    if (!widget_) return {};
    const QRect frame = widget_->frameGeometry();
    // Right and bottom are computed as left plus width; a frame at x = 100 with a width of 300
    // gives 400, where QRect::right would give 399.
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

QPoint MWindow::ClientToScreen(QPoint point) const {
    return widget_ ? widget_->mapToGlobal(point) : point;
}

void MWindow::SetIcon(const QIcon& icon) {
    if (widget_) widget_->setWindowIcon(icon);
}

void MWindow::SetWindowText(const std::string& text) {
    windowText_ = text;
    if (widget_) widget_->setWindowTitle(QString::fromStdString(text));
}

void MWindow::SetCaptionHeight(int pixels) {
    captionHeight_ = std::max(0, pixels);
}

void MWindow::PostMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    Post({false, message, wParam, lParam, {}});
}

std::intptr_t MWindow::SendMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    // Runs synchronously on the caller's thread, bypassing the queue and its ordering.
    return OnWindowMessage(message, wParam, lParam);
}

void MWindow::PostClose(int result) {
    Post({true, 0, result, 0, {}});
}

void MWindow::PostTask(std::function<void()> task) {
    // An empty function is dropped without queuing a wake.
    if (task) Post({false, 0, 0, 0, std::move(task)});
}

void MWindow::Post(Posted posted) {
    // One wake-up per message: each takes the oldest message, so the order is the queue's, and a
    // nested event loop (a modal dialog opened by a handler) goes on delivering.
    QEvent* wake = nullptr;
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(posted));
        wake = new QEvent(MessageSink::kWakeEvent);
    }
    // Posted outside the lock, and Qt owns the event from here. Pending events for a deleted sink
    // are discarded by Qt, which is how tasks are dropped when the window goes.
    QCoreApplication::postEvent(sink_.get(), wake);
}

void MWindow::DeliverNextPosted() {
    // The entry is moved out under the lock and run after it is released, so a handler can post
    // again without deadlocking on the non-recursive mutex.
    Posted next;
    {
        std::lock_guard lock(postedMutex_);
        if (posted_.empty()) return;
        next = std::move(posted_.front());
        posted_.pop_front();
    }
    // Priority order: a task first, then a close request (result in wParam), then an ordinary
    // message.
    if (next.task)
        next.task();
    else if (next.close)
        Close(static_cast<int>(next.wParam));
    else
        OnWindowMessage(next.message, next.wParam, next.lParam);
}

void MWindow::SetTimer(int id, int milliseconds) {
    // operator[] adds a null slot for a new id; each id gets one timer, connected only once.
    QTimer*& timer = timers_[id];
    if (timer == nullptr) {
        timer = new QTimer(sink_.get());
        QObject::connect(timer, &QTimer::timeout, sink_.get(), [this, id] { OnTimer(id); });
    }
    // Calling this again restarts the timer. A negative interval becomes 0, which fires whenever
    // the event loop is idle.
    timer->start(std::max(0, milliseconds));
}

void MWindow::KillTimer(int id) {
    const auto found = timers_.find(id);
    if (found == timers_.end()) return;
    // Stopped now, deleted later: KillTimer is usually called from the timer's own handler.
    found->second->stop();
    found->second->deleteLater();
    // Erased at once, so HasTimer is false immediately and SetTimer with the same id builds a new
    // timer.
    timers_.erase(found);
}

void MWindow::KillAllTimers() {
    // KillTimer erases the entry, so this loop always ends.
    while (!timers_.empty())
        KillTimer(timers_.begin()->first);
}

bool MWindow::HasTimer(int id) const {
    return timers_.count(id) != 0;
}

std::vector<MWindow*> MWindow::FindWindows(const std::string& windowText) {
    std::vector<MWindow*> found;
    for (MWindow* window : LiveWindows()) {
        // Exact text match only, and destroyed windows are excluded; the order is the order of
        // construction.
        if (window->IsWindow() && window->windowText_ == windowText) found.push_back(window);
    }
    return found;
}

void MWindow::Close(int) {
    DestroyWindow();
}

std::intptr_t MWindow::OnWindowMessage(unsigned, std::intptr_t, std::intptr_t) {
    return 0;
}

void MWindow::OnTimer(int) {}

void MWindow::OnSystemClose() {
    Close(2);
}

void MWindow::OnWindowResized(const Rect&) {}

void MWindow::PaintBackground(QPainter& painter, const QRect& client) {
    painter.fillRect(client, Theme::Window());
}

}  // namespace DUI

#pragma once
// A top-level window of the library: borderless, optionally owned by another window, tool window or
// topmost. It carries the program's own window messages (PostMessage, delivered on the UI thread in the
// order posted), timers by id, and can be found by its window text.

#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dui/Rect.h"

class QPainter;
class QTimer;
class QWidget;

namespace DUI {

namespace Style {
constexpr std::uint32_t kPopup = 0x80000000u;
constexpr std::uint32_t kVisible = 0x10000000u;
constexpr std::uint32_t kClipSiblings = 0x04000000u;
constexpr std::uint32_t kClipChildren = 0x02000000u;
}  // namespace Style

namespace ExStyle {
constexpr std::uint32_t kTopmost = 0x00000008u;
constexpr std::uint32_t kToolWindow = 0x00000080u;
}  // namespace ExStyle

class MessageSink;
class WindowWidget;

class MWindow {
public:
    MWindow();
    virtual ~MWindow();
    MWindow(const MWindow&) = delete;
    MWindow& operator=(const MWindow&) = delete;

    // Creates the window at `rect` (screen coordinates), owned by `owner` (may be null): it stays above
    // its owner and goes with it. Style::kVisible shows it at once. False when it already exists or no
    // QApplication runs.
    bool Create(MWindow* owner, const std::string& windowText, std::uint32_t style, std::uint32_t exStyle,
                const Rect& rect);
    bool IsWindow() const;
    // Hides the window and releases it; its controls stop showing anything. Safe inside a handler.
    void DestroyWindow();

    void CenterWindow();
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    void Minimize();
    void Maximize();
    void Restore();
    bool IsMaximized() const;
    bool IsMinimized() const;
    // Shows the window (also from minimised) and brings it to the front.
    void BringToFront();
    // Puts the window above its siblings without activating it.
    void RaiseWindow();
    void SetTopmost(bool topmost);
    void MoveWindow(const Rect& screenRect);

    QWidget* GetSafeHwnd() const;
    Rect GetClientRect() const;
    Rect GetWindowRect() const;  // screen coordinates
    QPoint ClientToScreen(QPoint point) const;
    void SetIcon(const QIcon& icon);
    void SetWindowText(const std::string& text);
    const std::string& GetWindowText() const { return windowText_; }

    // Pressing the mouse within this many pixels of the top, on no control that takes clicks, moves the
    // window (the top bar of a borderless window). 0: not movable.
    void SetCaptionHeight(int pixels);
    int GetCaptionHeight() const { return captionHeight_; }

    // The program's window messages: delivered to OnWindowMessage on the UI thread, in the order posted.
    // PostMessage and PostClose may be called from any thread while this object exists.
    void PostMessage(unsigned message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
    std::intptr_t SendMessage(unsigned message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
    // Asks the window to close with `result` (what ShowModal returns when it runs).
    void PostClose(int result);
    // Runs `task` on the UI thread, in order with the posted messages (any thread). Dropped when the
    // window object goes first.
    void PostTask(std::function<void()> task);

    // Timer `id` every `milliseconds` until KillTimer; setting it again restarts it.
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);
    bool HasTimer(int id) const;

    // Live windows whose window text is `windowText`.
    static std::vector<MWindow*> FindWindows(const std::string& windowText);

    // Closes the window with `result`: ends a modal run with it and destroys the window. Dialogs
    // override it for their own close routine and call the base last.
    virtual void Close(int result);

protected:
    virtual std::intptr_t OnWindowMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam);
    virtual void OnTimer(int id);
    // The window was asked to close by the desktop (window manager, Alt+F4). Default: Close(2).
    virtual void OnSystemClose();
    virtual void OnDestroy() {}
    // The window was destroyed (DestroyWindow, Close).
    virtual void OnWindowGone() {}
    // Called once the window exists, before it is first shown.
    virtual void OnWindowCreated() {}
    // The client area got this size (also after maximise and restore).
    virtual void OnWindowResized(const Rect& client);
    // Paints the window's background.
    virtual void PaintBackground(QPainter& painter, const QRect& client);

private:
    friend class MessageSink;
    friend class WindowWidget;

    // A posted message, close request or task, queued until the UI thread takes it.
    struct Posted {
        bool close = false;
        unsigned message = 0;
        std::intptr_t wParam = 0;
        std::intptr_t lParam = 0;
        std::function<void()> task;
    };
    void Post(Posted posted);
    void DeliverNextPosted();
    void KillAllTimers();

    std::unique_ptr<MessageSink> sink_;
    // Messages cross threads through this queue under a standard mutex, so that thread checkers see
    // the hand-over (Qt's own event queue is invisible to them).
    std::mutex postedMutex_;
    std::deque<Posted> posted_;
    QPointer<WindowWidget> widget_;
    QPointer<WindowWidget> dying_;  // destroyed, its deletion still pending
    std::string windowText_;
    int captionHeight_ = 0;
    std::map<int, QTimer*> timers_;  // children of sink_
};

}  // namespace DUI

#pragma once
// Base of every dialog and of the main window: a window whose controls are created by InitUI, laid out
// by UISize and report to OnMessage. ShowModal runs a nested event loop until DoOK (1), DoCancel (2) or
// Close(result); tests install a responder that answers modal dialogs at once.
//
// Life of a dialog: construct it, Create() its window (OnInitDialog runs: the base builds the controls
// with InitUI and lays them out with UISize), ShowModal() or show it, and delete it once it is no longer
// needed (never from inside one of its own handlers; use Close there).

#include <QPixmap>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dui/Color.h"
#include "dui/MContainer.h"
#include "dui/MWindow.h"
#include "dui/NotifyCode.h"

class QEventLoop;

namespace DUI {

class AnimationTimer;
class MControl;

class MDialog : public MWindow, public MContainer {
public:
    MDialog();
    ~MDialog() override;

    // Shows the window modally and returns its result: 1 after DoOK, 2 after DoCancel or a close from
    // outside, -1 when the dialog has no window.
    int ShowModal();
    bool IsModal() const { return loop_ != nullptr; }
    void DoOK();
    void DoCancel();
    // Ends a modal run (or hides a modeless dialog) with `result`.
    void EndDialog(int result);
    int GetResult() const { return result_; }

    // The control timer's period; the timer runs only while a control registered with AddMTimer
    // animates. Periods below 10 ms are raised to 10 ms.
    void SetMTimer(int periodMs);
    bool IsMTimerRunning() const;

    void SetLayeredWindow(bool layered);
    // Background image from the skin, drawn over the client area; false when the skin has no such file.
    bool LoadBKImage(const std::string& file);
    // How the background image is drawn: mode 1 keeps `border` pixels of each edge unstretched.
    void SetBackMode(int mode, int border);
    // Background and border colours of the drawn background (0x00BBGGRR).
    void SetBackColor(ColorRef background, ColorRef border);

    // Entry point of every control notification: runs OnMessage.
    std::intptr_t DispatchNotify(int id, int code, std::intptr_t param);

    // Tests: a responder called by every ShowModal once the dialog is shown. It may act on the dialog
    // (click its controls, DoOK); a value it returns ends the run with that result at once, nullopt lets
    // the modal loop run. An empty function removes it.
    using ModalResponder = std::function<std::optional<int>(MDialog&)>;
    static void SetModalResponder(ModalResponder responder);

    // MContainer
    QWidget* ContainerWidget() const override;
    MDialog* ContainerDialog() override { return this; }
    QPoint ContainerOrigin() const override { return {}; }

    // Hooks, in the order of their slots.
    virtual std::intptr_t OnWindowMessage(unsigned message, std::intptr_t wParam,
                                          std::intptr_t lParam) override;
    // Runs once the window exists. The base builds the controls (InitUI) and lays them out (UISize).
    virtual bool OnInitDialog();
    virtual void InitUI() {}
    virtual void UISize(const Rect& client);
    virtual std::intptr_t OnMessage(int id, int code, std::intptr_t param);
    virtual int OnNcActivate(bool active);
    virtual void OnTimer(int id) override;
    virtual void OnDestroy() override {}
    virtual void Close(int result) override;

protected:
    void OnWindowCreated() override;
    void OnWindowResized(const Rect& client) override;
    void OnWindowGone() override;
    void PaintBackground(QPainter& painter, const QRect& client) override;

private:
    friend class MControl;

    void RegisterAnimated(MControl* control);
    void RequestAnimation(MControl* control);
    void ForgetControl(MControl* control);
    void UncheckGroup(const MControl* checked);

    std::unique_ptr<AnimationTimer> animation_;
    QEventLoop* loop_ = nullptr;
    int result_ = 0;
    bool ended_ = false;
    bool initialised_ = false;
    bool layered_ = false;
    QPixmap background_;
    int backMode_ = 0;
    int backBorder_ = 0;
    std::optional<ColorRef> backColor_;
    std::optional<ColorRef> borderColor_;
};

// Installs a modal responder for the life of the scope and removes it afterwards (tests).
class ScopedModalResponder {
public:
    explicit ScopedModalResponder(MDialog::ModalResponder responder) {
        MDialog::SetModalResponder(std::move(responder));
    }
    ~ScopedModalResponder() { MDialog::SetModalResponder({}); }
    ScopedModalResponder(const ScopedModalResponder&) = delete;
    ScopedModalResponder& operator=(const ScopedModalResponder&) = delete;
};

}  // namespace DUI

/*
 * Runs a dialog window. ShowModal shows it application-modal and spins a nested QEventLoop until
 * EndDialog, Close or the window's loss exits it, then returns the stored result. A process-wide
 * modal responder, when set, is called first and may answer at once so that no loop runs. The
 * dialog also owns the control animation timer, paints its background from a skin image (stretched
 * or in nine pieces) or from colours, and passes control notifications to OnMessage.
 */
#include "dui/MDialog.h"

#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "dui/MControl.h"
#include "dui/Manager.h"
#include "dui/Theme.h"

namespace DUI {

namespace {

// Floor for the timer period; SetPeriod raises shorter ones to it.
constexpr int kMinimumControlTimerMs = 10;

MDialog::ModalResponder& Responder() {
    // One responder shared by every dialog; it stays empty until SetModalResponder.
    static MDialog::ModalResponder responder;
    return responder;
}

}  // namespace

// The dialog's control timer: ticks the registered controls that animate and runs only while one does.
class AnimationTimer {
public:
    AnimationTimer() {
        timer_.setInterval(kMinimumControlTimerMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }

    void SetPeriod(int ms) { timer_.setInterval(std::max(kMinimumControlTimerMs, ms)); }
    bool IsRunning() const { return timer_.isActive(); }

    void Register(MControl* control) {
        // Registering twice is harmless: each control appears once.
        if (std::find(registered_.begin(), registered_.end(), control) == registered_.end())
            registered_.push_back(control);
    }

    void Request(MControl* control) {
        Register(control);
        if (std::find(animating_.begin(), animating_.end(), control) == animating_.end())
            animating_.push_back(control);
        // The timer starts only on a request, so registered but idle controls cost no ticks.
        if (!timer_.isActive()) timer_.start();
    }

    void Forget(MControl* control) {
        registered_.erase(std::remove(registered_.begin(), registered_.end(), control), registered_.end());
        animating_.erase(std::remove(animating_.begin(), animating_.end(), control), animating_.end());
        // The timer stops as soon as no control is animating.
        if (animating_.empty()) timer_.stop();
    }

private:
    void Tick() {
        // A control may stop (or forget itself) while being ticked: walk a copy.
        const std::vector<MControl*> ticking = animating_;
        for (MControl* control : ticking) {
            // Skips controls that stopped or were forgotten during this tick by an earlier
            // control's OnMTimer.
            if (std::find(animating_.begin(), animating_.end(), control) == animating_.end()) continue;
            // Returning false removes the control until its next RequestAnimation.
            if (!control->OnMTimer())
                animating_.erase(std::remove(animating_.begin(), animating_.end(), control),
                                 animating_.end());
        }
        if (animating_.empty()) timer_.stop();
    }

    QTimer timer_;
    std::vector<MControl*> registered_;
    std::vector<MControl*> animating_;
};

MDialog::MDialog() : animation_(std::make_unique<AnimationTimer>()) {}

MDialog::~MDialog() {
    // A dialog destroyed while its modal loop runs ends that loop as cancelled.
    if (loop_ != nullptr) loop_->exit(kModalCancel);
    // Controls go before animation_, because each control's destructor calls ForgetControl, which
    // only forgets while the timer exists.
    DestroyControls();
    animation_.reset();
}

QWidget* MDialog::ContainerWidget() const {
    return GetSafeHwnd();
}

void MDialog::SetModalResponder(ModalResponder responder) {
    Responder() = std::move(responder);
}

int MDialog::ShowModal() {
    // No window, or a modal run already in progress on this dialog, returns kModalNoWindow without
    // showing anything.
    if (!IsWindow() || loop_ != nullptr) return kModalNoWindow;
    // Reset so that a result stored outside or before this run is not returned.
    result_ = 0;
    ended_ = false;
    QWidget* widget = GetSafeHwnd();
    widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    RaiseWindow();
    widget->activateWindow();

    // The responder sees the shown dialog. A value ends the dialog with that result and nullopt
    // falls through to the loop; if the responder ended the dialog itself, that result stands.
    if (const ModalResponder responder = Responder()) {
        const std::optional<int> answer = responder(*this);
        if (!ended_ && answer) EndDialog(*answer);
    }
    // A dialog already ended, or whose window went, skips the loop.
    if (!ended_ && IsWindow()) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    if (QWidget* still = GetSafeHwnd()) still->setWindowModality(Qt::NonModal);
    // A run that ended without EndDialog or Close counts as cancelled.
    return ended_ ? result_ : kModalCancel;
}

void MDialog::DoOK() {
    EndDialog(kModalOK);
}

void MDialog::DoCancel() {
    EndDialog(kModalCancel);
}

void MDialog::EndDialog(int result) {
    result_ = result;
    ended_ = true;
    // Hiding alone does not end the loop; the exit below does. Outside ShowModal this only hides
    // and stores a result that the next ShowModal resets.
    ShowWindow(false);
    if (loop_ != nullptr) loop_->exit(result);
}

void MDialog::SetMTimer(int periodMs) {
    animation_->SetPeriod(periodMs);
}

bool MDialog::IsMTimerRunning() const {
    return animation_->IsRunning();
}

void MDialog::SetLayeredWindow(bool layered) {
    layered_ = layered;
}

bool MDialog::LoadBKImage(const std::string& file) {
    background_ = QPixmap();
    const std::filesystem::path path = Manager::FindSkinFile(file);
    // A file not found in the skin leaves the background empty, so the colours are painted; the
    // return says whether an image loaded.
    if (!path.empty()) background_.load(QString::fromStdString(path.string()));
    if (QWidget* widget = GetSafeHwnd()) widget->update();
    return !background_.isNull();
}

void MDialog::SetBackMode(int mode, int border) {
    backMode_ = mode;
    // A negative border counts as 0.
    backBorder_ = std::max(0, border);
}

void MDialog::SetBackColor(ColorRef background, ColorRef border) {
    backColor_ = background;
    borderColor_ = border;
    if (QWidget* widget = GetSafeHwnd()) widget->update();
}

std::intptr_t MDialog::DispatchNotify(int id, int code, std::intptr_t param) {
    return OnMessage(id, code, param);
}

std::intptr_t MDialog::OnWindowMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    return MWindow::OnWindowMessage(message, wParam, lParam);
}

bool MDialog::OnInitDialog() {
    InitUI();
    // Set after InitUI so that resizes during InitUI do not reach UISize; UISize then runs once
    // with the final client rect.
    initialised_ = true;
    UISize(GetClientRect());
    return true;
}

void MDialog::UISize(const Rect&) {}

std::intptr_t MDialog::OnMessage(int, int, std::intptr_t) {
    return 0;
}

int MDialog::OnNcActivate(bool) {
    return 0;
}

void MDialog::OnTimer(int) {}

void MDialog::Close(int result) {
    result_ = result;
    ended_ = true;
    // Unlike EndDialog, this does not hide the window itself; it passes on to MWindow::Close.
    if (loop_ != nullptr) loop_->exit(result);
    MWindow::Close(result);
}

void MDialog::OnWindowCreated() {
    // Cleared so resize events during creation and InitUI are ignored until OnInitDialog sets it
    // again.
    initialised_ = false;
    OnInitDialog();
}

void MDialog::OnWindowResized(const Rect& client) {
    if (initialised_) UISize(client);
}

void MDialog::OnWindowGone() {
    if (loop_ != nullptr) {
        // A window lost without an end counts as cancel; an earlier end keeps its result.
        if (!ended_) {
            result_ = kModalCancel;
            ended_ = true;
        }
        loop_->exit(result_);
    }
}

void MDialog::PaintBackground(QPainter& painter, const QRect& client) {
    if (!background_.isNull()) {
        // Nine pieces only in mode 1, with the border limited to half of every image and client
        // side: border 20 on a 30×30 image gives b 15. A result of 0 stretches the whole image.
        const int b = backMode_ == 1
                          ? std::min({backBorder_, background_.width() / 2, background_.height() / 2,
                                      client.width() / 2, client.height() / 2})
                          : 0;
        if (b <= 0) {
            painter.drawPixmap(client, background_);
            return;
        }
        // Nine pieces: corners as they are, edges stretched along, the middle stretched both ways.
        const int sw = background_.width(), sh = background_.height();
        const int dw = client.width(), dh = client.height();
        // Cut points 0, b, width-b, width in source and destination, so the corners are b×b
        // unscaled and the middle takes the rest.
        const int xs[] = {0, b, sw - b, sw}, ys[] = {0, b, sh - b, sh};
        const int xd[] = {0, b, dw - b, dw}, yd[] = {0, b, dh - b, dh};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                painter.drawPixmap(QRect(xd[col], yd[row], xd[col + 1] - xd[col], yd[row + 1] - yd[row]),
                                   background_,
                                   QRect(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]));
            }
        }
        return;
    }
    // Colours that were never set fall back to the theme.
    const QColor fill = backColor_ ? FromColorRef(*backColor_) : Theme::Window();
    const QColor border = borderColor_ ? FromColorRef(*borderColor_) : Theme::BorderStrong();
    painter.fillRect(client, fill);
    painter.setPen(border);
    // Shrunk by one pixel so the 1 px outline stays inside the client rect.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
}

void MDialog::RegisterAnimated(MControl* control) {
    animation_->Register(control);
}

void MDialog::RequestAnimation(MControl* control) {
    animation_->Request(control);
}

void MDialog::ForgetControl(MControl* control) {
    // animation_ may already be reset, and then there is nothing to forget.
    if (animation_) animation_->Forget(control);
}

void MDialog::UncheckGroup(const MControl* checked) {
    ForEachControl([checked](MControl* control) {
        // Matches group names across the whole dialog, pages included. checked_ is written
        // directly, so there is no recursion through SetCheck and no notification; each unchecked
        // control repaints through OnStateChanged.
        if (control != checked && control->checked_ && control->group_ == checked->group_) {
            control->checked_ = false;
            control->OnStateChanged();
        }
    });
}

}  // namespace DUI

#include "app/ProgramShell.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>

#include "app/ProgramIcon.h"
#include "dui/MWindow.h"
#include "platform/AppIdentity.h"
#include "platform/AppSettings.h"

namespace vellomir {

namespace {
constexpr int kExitModeHideToTray = 1;
}

ProgramShell::ProgramShell(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)),
      tray_(TrayIcon::Actions{[this] { ShowWindow(); }, [this] { QuitNow(); }}) {}

ProgramShell::~ProgramShell() = default;

void ProgramShell::AddTrayIcon() {
    const QIcon icon = LoadProgramIcon(programFolder_);
    tray_.Add(icon, AppIdentity::Instance().DeviceName());
    if (window_ != nullptr) window_->SetIcon(icon);
}

void ProgramShell::RemoveTrayIcon() {
    tray_.Remove();
}

void ProgramShell::OnCloseButton() {
    if (ReadAppValue(kExitModeValue) == kExitModeHideToTray) {
        if (window_ != nullptr) window_->ShowWindow(false);
        if (!tray_.Visible() && !toldNoTray_) {
            // Without a tray icon the hidden window is reached by starting the program again.
            toldNoTray_ = true;
            std::fprintf(
                stderr,
                "vellomir: this desktop shows no tray icons; start vellomir again to show the window\n");
        }
        return;
    }
    QuitNow();
}

void ProgramShell::QuitNow() {
    RemoveTrayIcon();
    quitRequested_ = true;
    // Queued, so a quit asked for before the event loop runs (or from inside a handler that is still
    // using its objects) ends the loop as soon as it turns. exit() ends nested loops too.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void ProgramShell::ShowWindow() {
    if (window_ != nullptr) window_->BringToFront();
}

}  // namespace vellomir

#pragma once
// The program around the main window: its tray icon, what the close button does and how the program
// ends. The window calls it on the UI thread (AppShell); a second start and the tray call ShowWindow.

#include <filesystem>

#include "app/TrayIcon.h"
#include "ui/AppShell.h"

namespace DUI {
class MWindow;
}

namespace vellomir {

class ProgramShell : public AppShell {
public:
    explicit ProgramShell(std::filesystem::path programFolder);
    ~ProgramShell() override;

    // The main window the shell shows, hides and gives the icon to. Set before the window starts.
    void SetWindow(DUI::MWindow* window) { window_ = window; }

    void AddTrayIcon() override;
    void RemoveTrayIcon() override;
    // exit_mode 1 hides the window (the program goes on in the tray, the device worker too); any
    // other value quits.
    void OnCloseButton() override;
    // Removes the tray icon and leaves the event loop (also one that has not started yet); the main
    // window's teardown then stops the worker.
    void QuitNow() override;

    // Shows the window in its normal state in front of the others (a second start, a tray click).
    void ShowWindow();

    bool QuitRequested() const { return quitRequested_; }
    const TrayIcon& tray() const { return tray_; }

private:
    std::filesystem::path programFolder_;
    DUI::MWindow* window_ = nullptr;
    TrayIcon tray_;
    bool quitRequested_ = false;
    bool toldNoTray_ = false;
};

}  // namespace vellomir

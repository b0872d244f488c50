#pragma once
// One run of the desktop program once it is the only instance: the program shell (tray, close button,
// quitting), the main window and the local socket on which later starts reach it. Made after the
// QApplication; destroyed before it, window first (its teardown stops the device worker).

#include <filesystem>
#include <memory>

#include "app/InstanceServer.h"
#include "app/ProgramShell.h"
#include "ui/AppShell.h"

namespace vellomir {

class DeviceMainDlg;

class GuiSession {
public:
    // `socketPath` empty: no local socket (the instance lock could not be taken).
    GuiSession(const MainWindowOptions& options, std::filesystem::path socketPath);
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    // Listens for later starts, then starts the window (tray icon, catalogue, start-up jobs, worker;
    // shown unless the options say hidden).
    void Start();

    ProgramShell& shell() { return shell_; }
    DeviceMainDlg& window() { return *window_; }
    bool Listening() const { return listening_; }

private:
    void OnRequest(InstanceRequest request);

    ProgramShell shell_;
    std::unique_ptr<DeviceMainDlg> window_;
    std::unique_ptr<InstanceServer> server_;
    bool listening_ = false;
};

}  // namespace vellomir

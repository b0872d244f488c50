#pragma once
// What the main window needs from the program around it, and what it is built with. The program
// (src/app) implements AppShell: it owns the tray icon, the single instance and the decision how the
// program ends. The window calls these only on the UI thread.
//
// Construction, as the program does it:
//     MainWindowOptions options;            // "-hide", folders, backend (below)
//     DeviceMainDlg window(shell, options); // builds every control; nothing is shown yet
//     window.Start();                       // tray icon, catalogue, jobs 1 and 23, worker, show
//     app.exec();                           // QuitNow ends this loop
//     // ~DeviceMainDlg: worker stopped and joined, tray icon removed, database closed
// The window also offers BringToFront() (a second start, a click on the tray icon) and Widget()
// (the top-level QWidget, for the tray's icon and the single-instance code).

#include <filesystem>
#include <memory>

#include "hid/HidBackend.h"
#include "update/SoftwareUpdateJob.h"

namespace vellomir {

class AppShell {
public:
    virtual ~AppShell() = default;

    // Adds the tray icon (tip: the device name) and sets the same icon on the window.
    virtual void AddTrayIcon() = 0;
    // Removes the tray icon; nothing when there is none. Called by the window's teardown.
    virtual void RemoveTrayIcon() = 0;
    // The window's close button: hide to the tray when exit_mode is 1, otherwise QuitNow().
    virtual void OnCloseButton() = 0;
    // Ends the program: leaves the event loop; the window's destructor then stops the worker.
    virtual void QuitNow() = 0;
};

struct MainWindowOptions {
    // "-hide" was on the command line: the window stays hidden, only the tray icon shows.
    bool startHidden = false;
    // The folder holding config.xml, the descriptions, the language files and the skins.
    std::filesystem::path programFolder;
    // The user data folder (db/ and temp/ below it).
    std::filesystem::path userDataFolder;
    // The installed HID backend (hidapi or the simulator); its hot-plug events reach the worker.
    // Null: no hot-plug events.
    std::shared_ptr<HidBackend> backend;
    // How a downloaded setup program is started and this program ended (tests start a harmless script
    // and record the exit instead).
    InstallerHooks installer = DefaultInstallerHooks();
};

}  // namespace vellomir

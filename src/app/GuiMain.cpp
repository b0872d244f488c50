// vellomir: the desktop program. Start order: the catalogue's application section (the device name),
// the single instance (a later start hands its wish to the running program and ends), the language,
// the user data folder, the device backend, then the main window with its tray icon until the user
// leaves. Teardown in reverse: the window (its worker stopped and joined), the database, the backend,
// and last the instance lock.

#include <QApplication>
#include <QSystemTrayIcon>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/GuiSession.h"
#include "app/InstanceClient.h"
#include "app/InstanceLock.h"
#include "app/InstancePaths.h"
#include "app/ReadyProbe.h"
#include "app/StopSignals.h"
#include "catalogue/Catalogue.h"
#include "dui/Manager.h"
#include "hid/InstalledBackend.h"
#include "platform/AppIdentity.h"
#include "platform/Folders.h"
#include "platform/StartOptions.h"
#include "sim/BackendChoice.h"
#include "storage/ConfigDatabase.h"
#include "texts/Languages.h"

namespace vellomir {
namespace {

// How long a later start waits for a running instance that holds the lock but does not listen yet.
constexpr std::chrono::milliseconds kInstancePatience{5000};

constexpr const char* kUsage =
    "usage: vellomir [-hide] [-autorun] [--quit]\n"
    "  -hide     start with only the tray icon (the window shows on a tray click or a second start)\n"
    "  -autorun  the form the desktop's autostart entry uses; changes nothing by itself\n"
    "  --quit    ask the running program to quit, and end\n"
    "A second start while the program runs brings its window to the front and ends with 0.\n"
    "Exit codes: 0 done; 1 --quit found no running program, or it did not answer; 2 usage.\n";

struct Arguments {
    bool quit = false;
    bool help = false;
    bool startHidden = false;
};

Arguments ParseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quit") == 0) arguments.quit = true;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) arguments.help = true;
    }
    // "-hide" anywhere in the command line, also inside a longer word; every other word is accepted
    // and ignored, "-autorun" included.
    arguments.startHidden = StartsHidden(JoinCommandLine(argc, argv));
    return arguments;
}

// A later start: hands its wish to the running instance. The running one may still be starting (it
// holds the lock, its socket comes next), so the request waits a little for it.
int AskRunningInstance(int argc, char** argv, const std::filesystem::path& socket, bool quit) {
    QCoreApplication core(argc, argv);
    const InstanceReply reply = SendInstanceRequest(
        socket, quit ? InstanceRequest::kQuit : InstanceRequest::kShow, kInstancePatience);
    if (reply == InstanceReply::kDone) return 0;
    std::fprintf(stderr, "vellomir: the running program did not answer (%s)\n", socket.c_str());
    // A second start ends with 0 whether or not it found the window.
    return quit ? 1 : 0;
}

int Run(int argc, char** argv) {
    const Arguments arguments = ParseArguments(argc, argv);
    if (arguments.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    const std::filesystem::path programFolder = GetProgramFolder();
    // Without a usable catalogue the program goes on under its default name, with no languages listed.
    if (!LoadAppIdentity(programFolder)) {
        std::fprintf(stderr, "vellomir: no usable catalogue at %s\n", CatalogueFile(programFolder).c_str());
    }
    const std::string deviceName = AppIdentity::Instance().DeviceName();

    const std::filesystem::path runtime = InstanceRuntimeFolder();
    InstanceLock lock(InstanceLockPath(runtime, deviceName));
    const std::filesystem::path socket = InstanceSocketPath(runtime, deviceName);
    if (lock.state() == InstanceLock::State::kHeldElsewhere) {
        return AskRunningInstance(argc, argv, socket, arguments.quit);
    }
    if (arguments.quit) {
        std::fprintf(stderr, "vellomir: no running program to quit\n");
        return 1;
    }

    ChooseLanguage();
    const std::filesystem::path userData = GetUserDataFolder();
    // Without it the database cannot be opened; the program still runs and shows the devices.
    if (!EnsureFolder(userData / "db")) {
        std::fprintf(stderr, "vellomir: cannot create the data folder %s\n", (userData / "db").c_str());
    }

    std::shared_ptr<HidBackend> backend = ChooseHidBackend();
    SetHidBackend(backend);

    int result = 0;
    {
        QApplication app(argc, argv);
        app.setApplicationName(QString::fromStdString(deviceName));
        // The window hides to the tray and dialogs come and go: only QuitNow ends the program.
        app.setQuitOnLastWindowClosed(false);
        DUI::Manager::SetInstance(programFolder);
        DUI::Manager::SetDeviceName(deviceName);

        MainWindowOptions options;
        options.startHidden = arguments.startHidden;
        options.programFolder = programFolder;
        options.userDataFolder = userData;
        options.backend = backend;
        const bool owned = lock.state() == InstanceLock::State::kOwned;
        GuiSession session(options, owned ? socket : std::filesystem::path{});
        StopSignals stopSignals([&session] { session.shell().QuitNow(); });
        session.Start();
        if (options.startHidden && !QSystemTrayIcon::isSystemTrayAvailable()) {
            std::fprintf(
                stderr,
                "vellomir: this desktop shows no tray icons; start vellomir again to show the window\n");
        }
        StartReadyProbe(session);
        result = app.exec();
    }
    // The window and its worker are gone: nothing writes the database any more.
    ConfigDatabase::Instance().CloseIfOpen();
    SetHidBackend(nullptr);
    return result;
}

}  // namespace
}  // namespace vellomir

int main(int argc, char** argv) {
    return vellomir::Run(argc, argv);
}

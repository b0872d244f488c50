// The desktop program around its window, with the real window, the real worker and the simulated
// devices on the offscreen platform: one instance (a second start shows the running window and ends
// with 0; --quit ends the running program in order), "-hide", and what the close button does.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "EventWait.h"
#include "app/GuiSession.h"
#include "app/InstanceLock.h"
#include "app/InstancePaths.h"
#include "catalogue/Catalogue.h"
#include "dui/MButtonBase.h"
#include "dui/Manager.h"
#include "hid/InstalledBackend.h"
#include "platform/AppIdentity.h"
#include "platform/AppSettings.h"
#include "platform/Folders.h"
#include "sim/CreateSimulatedBackend.h"
#include "texts/Languages.h"
#include "ui/DeviceMainDlg.h"
#include "ui/MainControlIds.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path ProgramPath() {
    return fs::path(VELLOMIR_BIN_DIR) / "vellomir";
}

// A started vellomir shares this test's sandbox (runtime, settings and data folders).
QProcessEnvironment ChildEnvironment(const char* simulate) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VELLOMIR_SIMULATE", simulate);
    return env;
}

// Starts the program with posix_spawn while this process runs a session of its own. QProcess runs
// code of its own in the child before the exec, in this process's memory, which ThreadSanitizer cannot
// tell from a fork of a process with threads; posix_spawn runs only the C library's. -1 on failure.
pid_t SpawnProgram(const char* simulate, const std::vector<std::string>& arguments) {
    std::vector<std::string> environment;
    for (const QString& entry : ChildEnvironment(simulate).toStringList())
        environment.push_back(entry.toStdString());
    std::vector<std::string> argv{ProgramPath().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args, envp;
    for (std::string& arg : argv)
        args.push_back(arg.data());
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    args.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) == 0 ? pid : -1;
}

int RunToEnd(const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(ChildEnvironment("arc"));
    process.start(QString::fromStdString(ProgramPath().string()), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}

class GuiProgramTest : public testing::Test {
protected:
    // As the program: only QuitNow ends the event loop, never a window that hides.
    static void SetUpTestSuite() { QApplication::setQuitOnLastWindowClosed(false); }

    GuiProgramTest() {
        EXPECT_TRUE(LoadAppIdentity(GetProgramFolder()));
        ChooseLanguage();
        DUI::Manager::SetInstance(GetProgramFolder());
        DUI::Manager::SetDeviceName(AppIdentity::Instance().DeviceName());
        runtime_ = InstanceRuntimeFolder();
    }
    ~GuiProgramTest() override { SetHidBackend(nullptr); }

    // The running program of this process, on the simulated devices.
    std::unique_ptr<GuiSession> StartSession(bool hidden, const fs::path& socket = {}) {
        std::shared_ptr<HidBackend> backend = CreateSimulatedBackend("arc");
        SetHidBackend(backend);
        MainWindowOptions options;
        options.startHidden = hidden;
        options.programFolder = GetProgramFolder();
        options.userDataFolder = GetUserDataFolder();
        options.backend = backend;
        EXPECT_TRUE(EnsureFolder(options.userDataFolder / "db"));
        auto session = std::make_unique<GuiSession>(options, socket);
        session->Start();
        QCoreApplication::processEvents();
        return session;
    }

    fs::path SocketPath() const { return InstanceSocketPath(runtime_, AppIdentity::Instance().DeviceName()); }
    fs::path LockPath() const { return InstanceLockPath(runtime_, AppIdentity::Instance().DeviceName()); }

    fs::path runtime_;
};

TEST_F(GuiProgramTest, HiddenStartShowsOnlyTheTrayIcon) {
    auto session = StartSession(true);
    EXPECT_FALSE(session->window().IsWindowVisible());
    EXPECT_TRUE(session->shell().tray().Added());
    // Clicking the tray icon brings it back.
    session->shell().ShowWindow();
    EXPECT_TRUE(session->window().IsWindowVisible());
}

TEST_F(GuiProgramTest, SecondStartShowsTheHiddenWindowAndEndsWithZero) {
    InstanceLock lock(LockPath());
    ASSERT_EQ(lock.state(), InstanceLock::State::kOwned);
    auto session = StartSession(true, SocketPath());
    ASSERT_TRUE(session->Listening());
    ASSERT_FALSE(session->window().IsWindowVisible());

    const pid_t second = SpawnProgram("arc", {"-autorun"});
    ASSERT_GT(second, 0);
    int status = 0;
    bool ended = false;
    ASSERT_TRUE(test::ProcessEventsUntil([&] {
        ended = ended || ::waitpid(second, &status, WNOHANG) == second;
        return ended;
    }));
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return session->window().IsWindowVisible(); }));
    // Still one program: this process holds the instance, with its one tray icon.
    EXPECT_TRUE(session->shell().tray().Added());
    EXPECT_EQ(InstanceLock(LockPath()).state(), InstanceLock::State::kHeldElsewhere);
}

struct CloseCase {
    const char* exitMode;  // nullptr: never stored
    bool hides;
};

TEST_F(GuiProgramTest, CloseButtonHidesToTheTrayOnlyWithExitModeOne) {
    const CloseCase cases[] = {{"1", true}, {"0", false}, {"2", false}, {nullptr, false}};
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.exitMode != nullptr ? c.exitMode : "missing");
        std::error_code ec;
        fs::remove(GetSettingsFile(), ec);
        if (c.exitMode != nullptr) {
            ReadAppValue(kExitModeValue);  // the first read makes the settings file
            ASSERT_TRUE(WriteAppValue(kExitModeValue, c.exitMode));
        }
        auto session = StartSession(false);
        ASSERT_TRUE(session->window().IsWindowVisible());

        // The close button clicked inside the running event loop; the loop then ends either by the
        // program's quit (0) or, once the window is hidden and no quit was asked for, by the test (7).
        // The watch asks again at every turn of the loop, so how long the program takes does not
        // matter; the limit only keeps a broken program from hanging the test (8).
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!session->shell().QuitRequested() && !session->window().IsWindowVisible())
                QCoreApplication::exit(7);
        });
        QTimer::singleShot(0, [&] {
            auto* close = dynamic_cast<DUI::MButtonBase*>(session->window().GetControl(kIdCloseButton));
            ASSERT_NE(close, nullptr);
            close->Click();
            watch.start(1);
        });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(8); });
        limit.start(30s);
        const int result = QApplication::exec();
        if (c.hides) {
            EXPECT_EQ(result, 7);
            EXPECT_FALSE(session->window().IsWindowVisible());
            EXPECT_TRUE(session->shell().tray().Added());
            EXPECT_FALSE(session->shell().QuitRequested());
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(session->shell().QuitRequested());
            EXPECT_FALSE(session->shell().tray().Added()) << "the tray icon outlived the quit";
        }
    }
}

// The number of profiles in a model's database file; -1 when it cannot be read (yet).
int ProfileCount(const fs::path& file) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM t_profile_data", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            count = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return count;
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        }
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

enum class Ending { kQuitRequest, kTerminateSignal };

TEST_F(GuiProgramTest, RunningProgramEndsInOrderOnQuitRequestOrSignal) {
    for (Ending ending : {Ending::kQuitRequest, Ending::kTerminateSignal}) {
        SCOPED_TRACE(ending == Ending::kQuitRequest ? "--quit" : "SIGTERM");
        QProcess first;
        first.setProcessEnvironment(ChildEnvironment("arc"));
        first.start(QString::fromStdString(ProgramPath().string()), {"-hide"});
        ASSERT_TRUE(first.waitForStarted());
        // Running as the one instance once its socket is there.
        ASSERT_TRUE(test::ProcessEventsUntil(
            [&] { return fs::exists(SocketPath()) || first.state() == QProcess::NotRunning; }));
        ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
        // The start-up scan has made the mouse's profiles; the worker may still be reading the mouse.
        const fs::path database = GetUserDataFolder() / "db" / "arc_data.db";
        ASSERT_TRUE(test::ProcessEventsUntil([&] { return ProfileCount(database) == 4; }));

        if (ending == Ending::kQuitRequest) {
            EXPECT_EQ(RunToEnd({"--quit"}), 0);
        } else {
            ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
        }
        ASSERT_TRUE(first.waitForFinished(60000));
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
        EXPECT_EQ(InstanceLock(LockPath()).state(), InstanceLock::State::kOwned) << "the lock outlived it";
        EXPECT_EQ(IntegrityCheck(database), "ok");
        EXPECT_EQ(ProfileCount(database), 4);
        EXPECT_FALSE(fs::exists(SocketPath())) << "the socket outlived the program";
    }
    // Nothing runs any more: --quit says so.
    EXPECT_EQ(RunToEnd({"--quit"}), 1);
}

}  // namespace
}  // namespace vellomir

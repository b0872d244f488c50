#pragma once
// The real main window for GUI tests and the screenshot tool: the shipped data, the simulated devices
// named as VELLOMIR_SIMULATE names them, a fresh user data folder and settings file in the sandbox,
// English texts, and a program shell that records what the window asks of it. Everything runs for
// real: the worker thread, the SQLite file, the widgets (offscreen). A QApplication must exist (GUI
// test programs link vm_test_gui).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventWait.h"
#include "sim/SimulatedDevice.h"
#include "sim/SimulatedHidBackend.h"
#include "ui/AppShell.h"
#include "ui/DeviceMainDlg.h"

namespace DUI {
class CDeviceList;
class MControl;
class MTabCtrl;
}  // namespace DUI

namespace vellomir::test {

class RecordingShell : public AppShell {
public:
    void AddTrayIcon() override { ++trayAdds; }
    void RemoveTrayIcon() override { ++trayRemoves; }
    void OnCloseButton() override { ++closeButtons; }
    void QuitNow() override { ++quits; }

    int trayAdds = 0;
    int trayRemoves = 0;
    int closeButtons = 0;
    int quits = 0;
};

class MainWindowRig {
public:
    // `devices` as VELLOMIR_SIMULATE lists them ("arc,drift-receiver"; empty for none). The window
    // is created and started at once; `beforeStart` runs after the sandbox's user data folder and
    // settings file were emptied, before the window exists.
    explicit MainWindowRig(const std::string& devices, const std::function<void()>& beforeStart = {});
    // The same with the window's options changed by `options` before it is built (another program
    // folder, installer hooks).
    MainWindowRig(const std::string& devices, const std::function<void()>& beforeStart,
                  const std::function<void(MainWindowOptions&)>& options);
    ~MainWindowRig();
    MainWindowRig(const MainWindowRig&) = delete;
    MainWindowRig& operator=(const MainWindowRig&) = delete;

    DeviceMainDlg& window() { return *window_; }
    RecordingShell& shell() { return shell_; }
    sim::SimulatedHidBackend& backend() { return *backend_; }
    // The simulated devices in the order named.
    const std::vector<std::shared_ptr<sim::SimulatedDevice>>& devices() const { return devices_; }

    // A control of the window or its pages; null when there is none.
    DUI::MControl* Control(int id) const;
    // The control exists and is shown, its container too.
    bool Shown(int id) const;
    std::string Title(int id) const;
    // Clicks a button as the user would.
    void Click(int id);
    DUI::CDeviceList& DeviceList() const;
    DUI::MTabCtrl& TabBar() const;
    // Chooses a model in the device list as the user would; waits for job 4 and the device view.
    bool ChooseDevice(int deviceType);

    // Processes events until the condition holds (false after a generous deadline).
    bool WaitUntil(const std::function<bool()>& condition);
    // Waits until the worker has finished `count` jobs since the window started.
    bool WaitForJobs(unsigned long count);
    // Waits until the start-up scan and version check ran and their calls reached the window.
    bool WaitForStartup();
    // Lets every call already on its way reach the window.
    void Settle();
    // The jobs the worker has finished since the window started.
    unsigned long JobsRun();
    // Settles three times over: the worker's calls, the background thread's reads they start and the
    // pages' answers to those reads have all run.
    void Quiet();
    // Makes a change on a page as the user would (`change`) and waits for the one job it queues.
    bool ChangeAndWait(const std::function<void()>& change);

private:
    RecordingShell shell_;
    std::shared_ptr<sim::SimulatedHidBackend> backend_;
    std::vector<std::shared_ptr<sim::SimulatedDevice>> devices_;
    std::unique_ptr<DeviceMainDlg> window_;
};

// A control of the window or its pages as its class; the test fails when there is none or it is another.
template <class T>
T& Get(MainWindowRig& rig, int id) {
    auto* control = dynamic_cast<T*>(rig.Control(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return *control;
}

}  // namespace vellomir::test

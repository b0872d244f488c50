/*
 * Builds the real main window over a simulated HID backend and drives it as a user would, waiting
 * on the worker's job counter rather than on time. The constructor resets global state (app
 * identity, DUI manager, database, user data folder, settings, language) before it plugs devices
 * and starts the window; the destructor destroys the window and then clears the backend. The
 * waiting helpers share one pattern: read JobsRun, act, process events until the count rises, then
 * Settle so that background tasks and pending UI calls catch up.
 */
#include "MainWindowRig.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "catalogue/Catalogue.h"
#include "dui/CDeviceList.h"
#include "dui/MButtonBase.h"
#include "dui/MControl.h"
#include "dui/MTabCtrl.h"
#include "dui/Manager.h"
#include "hid/InstalledBackend.h"
#include "platform/AppSettings.h"
#include "platform/Folders.h"
#include "sim/SimulatePresets.h"
#include "storage/ConfigDatabase.h"
#include "texts/Languages.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"

namespace vellomir::test {

MainWindowRig::MainWindowRig(const std::string& devices, const std::function<void()>& beforeStart)
    : MainWindowRig(devices, beforeStart, {}) {}

MainWindowRig::MainWindowRig(const std::string& devices, const std::function<void()>& beforeStart,
                             const std::function<void(MainWindowOptions&)>& changeOptions)
    : backend_(std::make_shared<sim::SimulatedHidBackend>()) {
    MainWindowOptions options;
    options.programFolder = BuiltProgramFolder();
    options.userDataFolder = GetUserDataFolder();
    options.backend = backend_;
    // Options are changed before the program folder is read from them, so a test's own program
    // folder also drives the identity and the DUI manager.
    if (changeOptions) changeOptions(options);
    const std::filesystem::path program = options.programFolder;
    LoadAppIdentity(program);
    DUI::Manager::SetInstance(program);
    // The database is closed before the user data folder is removed beneath it.
    ConfigDatabase::Instance().CloseIfOpen();
    std::error_code ec;
    std::filesystem::remove_all(GetUserDataFolder(), ec);
    std::filesystem::remove(GetSettingsFile(), ec);
    ReadLanguage();  // creates the settings file, as the program's start does
    SetCurrentLanguage(kEnglish);
    if (beforeStart) beforeStart();

    // A list that fails to parse fails the test, but the window is still built, with no devices.
    if (!devices.empty()) {
        auto list = sim::ParseSimulateList(devices);
        EXPECT_TRUE(list.has_value()) << devices;
        for (const sim::SimDeviceConfig& config : list.value_or(std::vector<sim::SimDeviceConfig>{})) {
            devices_.push_back(sim::CreateDevice(config));
            backend_->Plug(devices_.back());
        }
    }
    SetHidBackend(backend_);

    window_ = std::make_unique<DeviceMainDlg>(shell_, options);
    EXPECT_TRUE(window_->Start());
}

MainWindowRig::~MainWindowRig() {
    window_.reset();  // stops the worker and closes the database
    SetHidBackend(nullptr);
}

DUI::MControl* MainWindowRig::Control(int id) const {
    return window_->GetControl(id);
}

bool MainWindowRig::Shown(int id) const {
    const DUI::MControl* control = Control(id);
    if (control == nullptr || !control->IsVisible()) return false;
    const QWidget* widget = control->GetWidget();
    // isVisibleTo checks every ancestor up to the window's widget, so a control on a hidden page
    // counts as not shown even when the control itself is visible.
    return widget != nullptr && widget->isVisibleTo(window_->Widget());
}

std::string MainWindowRig::Title(int id) const {
    const DUI::MControl* control = Control(id);
    return control != nullptr ? control->GetTitle() : std::string();
}

void MainWindowRig::Click(int id) {
    auto* button = dynamic_cast<DUI::MButtonBase*>(Control(id));
    ASSERT_NE(button, nullptr) << "no button " << id;
    button->Click();
}

DUI::CDeviceList& MainWindowRig::DeviceList() const {
    return *dynamic_cast<DUI::CDeviceList*>(Control(kIdDeviceList));
}

DUI::MTabCtrl& MainWindowRig::TabBar() const {
    return *dynamic_cast<DUI::MTabCtrl*>(Control(kIdTabBar));
}

bool MainWindowRig::ChooseDevice(int deviceType) {
    // The count is read before the choice so that exactly the one job the choice queues is
    // awaited; with 2 jobs done, the wait is for 3.
    const unsigned long jobs = window_->session().worker().JobsRun();
    DeviceList().ChooseDevice(deviceType);
    return WaitForJobs(jobs + 1) && WaitUntil([&] { return Shown(kIdTabBar); });
}

bool MainWindowRig::WaitUntil(const std::function<bool()>& condition) {
    return ProcessEventsUntil(condition);
}

bool MainWindowRig::WaitForJobs(unsigned long count) {
    if (!WaitUntil([&] { return window_->session().worker().JobsRun() >= count; })) return false;
    Settle();
    return true;
}

bool MainWindowRig::WaitForStartup() {
    return WaitForJobs(2);
}

void MainWindowRig::Settle() {
    // Background tasks first (they may queue jobs or post calls), then what is on its way.
    WaitUntil([&] { return !window_->session().tasks().Busy(); });
    window_->session().ui().RunPending();
}

unsigned long MainWindowRig::JobsRun() {
    return window_->session().worker().JobsRun();
}

void MainWindowRig::Quiet() {
    for (int round = 0; round < 3; ++round)
        Settle();
}

bool MainWindowRig::ChangeAndWait(const std::function<void()>& change) {
    // Quiet before the wait lets the change's posted calls run and queue their job; Quiet after it
    // lets the job's results reach the pages. With 5 jobs done before the change, this waits for
    // 6.
    const unsigned long jobs = JobsRun();
    change();
    Quiet();
    const bool ran = WaitForJobs(jobs + 1);
    Quiet();
    return ran;
}

}  // namespace vellomir::test

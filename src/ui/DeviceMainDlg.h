#pragma once
// The program's main window: a borderless window (moved by its top bar) holding the tab bar, the
// pages, the device list and battery, and the window's buttons. It builds its own controls and the
// page containers, lays them out for its size, routes notifications and window messages to the pages
// and handlers that own them, and switches between its views (no device, device list, device pages,
// program settings). The device worker and everything it needs run in its MainSession; the pages are
// listed in MainPages.cpp. See AppShell.h for how the program builds and runs it.

#include <memory>
#include <vector>

#include "dui/MDialog.h"
#include "ui/AppShell.h"
#include "ui/MainControls.h"
#include "ui/MainPages.h"
#include "ui/MainViewState.h"
#include "ui/TextBinder.h"
#include "ui/UiTexts.h"
#include "ui/WindowUpdateView.h"
#include "ui/WindowWorkerView.h"

namespace vellomir {

class DPIMsgDlg;
class MainSession;
class SaveWaitDlg;

class DeviceMainDlg : public DUI::MDialog {
public:
    // Reads the catalogue and the texts of the current language; builds nothing on screen yet.
    DeviceMainDlg(AppShell& shell, MainWindowOptions options);
    // Stops the worker and the rest of the session first (see MainSession::Stop).
    ~DeviceMainDlg() override;

    // Creates the window (1300 x 788, smaller on a smaller screen, centred) with its controls and
    // pages, adds the tray icon, queues jobs 1 and 23, starts the worker and shows the window unless
    // it starts hidden. False when there is no window to create.
    bool Start();
    QWidget* Widget() const { return GetSafeHwnd(); }

    // The user picked a language: it is stored and its texts read off the UI thread, then every text
    // is bound again.
    void ChangeLanguage(int lcid);
    // Binds every text again in the language installed now (message 2022).
    void RebindTexts();
    // Another program (vellomir-cli) changed the mouse's settings: the worker reads them again into
    // the store and the pages show them (job 4). Nothing while no mouse is on line.
    void ReloadFromMouse();

    // For the tests and the screenshot tool.
    MainSession& session() { return *session_; }
    const MainControls& controls() const { return controls_; }
    const MainViewState& views() const { return views_; }
    const UiTexts& texts() const { return texts_; }
    const WindowWorkerView& windowView() const { return windowView_; }
    const WindowUpdateView& updateView() const { return updateView_; }
    // The page filling container `pageId` (MainControlIds.h); null when there is none.
    MainPage* page(int pageId) const;

protected:
    bool OnInitDialog() override;
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;
    std::intptr_t OnMessage(int id, int code, std::intptr_t param) override;
    std::intptr_t OnWindowMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) override;
    int OnNcActivate(bool active) override;
    void OnSystemClose() override;
    void Close(int result) override;

private:
    friend class WindowWorkerView;
    friend class WindowUpdateView;

    void ApplyView(const ViewChange& change);
    // The browse buttons show with the device list, when it has more than one page of devices.
    void UpdateBrowseButtons();
    void PlaceControls();
    void LayoutPages();
    void ForEachPage(const std::function<void(MainPage&)>& call);
    void ShowSaveTip();

    void OnTabSwitch(int index);
    void OnSettingsButton();
    void OnReturnFromSettings();
    void OnDeviceChosen();
    void OnProfileButton();
    void OnProfileAction(int action, int profile);
    void OnFactoryReset();
    void OnWebsiteLink();
    void OnMaximizeButton();
    bool RequireMouseOnline();
    void BindWindowTexts();
    void InstallLanguage(int lcid);

    AppShell& shell_;
    const MainWindowOptions options_;
    UiTexts texts_;
    TextBinder binder_;
    WindowWorkerView windowView_;
    WindowUpdateView updateView_;
    std::unique_ptr<MainSession> session_;
    MainControls controls_;
    MainViewState views_;
    PageContext pageContext_;
    std::vector<std::unique_ptr<MainPage>> pages_;
    std::unique_ptr<DPIMsgDlg> dpiTip_;
    std::unique_ptr<SaveWaitDlg> saveTip_;
    double scale_ = 1.0;
    bool selectingTab_ = false;
    bool profileChooserPending_ = false;
    bool closed_ = false;
};

}  // namespace vellomir

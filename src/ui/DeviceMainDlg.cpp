/*
 * Connects a MainSession (the worker, the model catalogue and the device state) to the main
 * window's controls and pages. The constructor loads the catalogue and the current language's
 * texts. Start sizes and creates the window, and the framework's OnInitDialog then builds the
 * controls and pages before the tray icon, DPI tip, session and timer start. A click notification
 * is first checked against the window's own buttons, and an unclaimed message is offered to each
 * page in turn until one takes it. View switches arrive as ViewChange values from MainViewState,
 * and ApplyView applies them to the tab bar and to control visibility. File and settings work runs
 * on the session's task queue, which posts its results back to the UI thread.
 */
#include "ui/DeviceMainDlg.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "catalogue/Catalogue.h"
#include "common/Text.h"
#include "common/Trace.h"
#include "dui/CDeviceList.h"
#include "dui/CDeviceState.h"
#include "dui/CIconButton.h"
#include "dui/CImageButton.h"
#include "dui/MPicture.h"
#include "dui/MTabCtrl.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "dui/Manager.h"
#include "platform/AppIdentity.h"
#include "platform/AppSettings.h"
#include "profiles/Profiles.h"
#include "storage/ProfileStore.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/DPIMsgDlg.h"
#include "ui/MainControlIds.h"
#include "ui/MainLayout.h"
#include "ui/MainSession.h"
#include "ui/ProfileDlg.h"
#include "ui/SaveWaitDlg.h"
#include "ui/WindowMessages.h"

namespace vellomir {

namespace {

// Device type saved at start: no model chosen yet, so the first scan takes the first present one.
constexpr int kNoSavedDevice = 101;
// Period in milliseconds handed to SetMTimer once the session has started in OnInitDialog.
constexpr int kControlTimerMs = 10;
// Caption height set in OnInitDialog, so the top bar strip acts as the window's caption.
constexpr int kTopBarHeight = 50;

// Loads the catalogue from the program folder and from the current skin's "device" folder, with
// empty options. It is called inside the constructor's initialiser list, so the session receives a
// finished catalogue.
Catalogue ReadCatalogue(const std::filesystem::path& programFolder) {
    Catalogue catalogue;
    LoadCatalogue(catalogue, programFolder, DUI::Manager::GetSkinFolder() / "device", {});
    return catalogue;
}

// Keeps only the file name of the model's image and prefixes "device/". For example, an image_path
// ending in "m1.png" gives "device/m1.png", relative to the same skin device folder ReadCatalogue
// reads from.
std::string SkinRelativeImage(const CatalogueEntry& model) {
    return "device/" + model.image_path.filename().string();
}

}  // namespace

// These initialisers rely on the member order in the header. session_ needs options_, texts_ and
// both views to exist already, and pageContext_ needs session_ and binder_. Reordering the members
// would hand these constructors unbuilt objects.
DeviceMainDlg::DeviceMainDlg(AppShell& shell, MainWindowOptions options)
    : shell_(shell),
      options_(std::move(options)),
      binder_(texts_),
      windowView_(*this),
      updateView_(*this),
      session_(std::make_unique<MainSession>(options_, ReadCatalogue(options_.programFolder), windowView_,
                                             updateView_, texts_)),
      views_({kTabHome, kTabKeys, kTabDpi, kTabMacros, kTabLighting, kTabDevice}),
      pageContext_{*this, binder_, *session_, [this] { ShowSaveTip(); },
                   [this](int lcid) { ChangeLanguage(lcid); }} {
    // The first text table is installed synchronously, so InitUI's bindings find texts without
    // waiting for a worker round trip.
    texts_.Install(LoadTextTable(options_.programFolder, CurrentLanguage()));
    // A language switch from anywhere reads the new texts off the UI thread and rebinds them here.
    SetLanguageChangedHook([this](int lcid) { InstallLanguage(lcid); });
}

// The language hook is cleared before anything else, so a language change arriving during teardown
// cannot queue InstallLanguage work against this object.
DeviceMainDlg::~DeviceMainDlg() {
    SetLanguageChangedHook({});
    session_->Stop();
    shell_.RemoveTrayIcon();
}

// The window starts at the design size. With a primary screen, InitialWindowSize fits it into that
// screen's available area instead. Without one, the design size is kept.
bool DeviceMainDlg::Start() {
    DUI::Rect area{0, 0, kDesignWidth, kDesignHeight};
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        const ImageSize size = InitialWindowSize({free.width(), free.height()});
        area = {0, 0, size.width, size.height};
    }
    // The value is written before the worker starts, so the first scan reads it.
    if (!WriteDeviceType(kNoSavedDevice)) Trace("The device type could not be saved");
    const std::uint32_t style = DUI::Style::kPopup | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    // If window creation fails, nothing is centred or shown, and the caller gets false.
    if (!DUI::MWindow::Create(nullptr, AppIdentity::Instance().DeviceName(), style, 0, area)) return false;
    CenterWindow();
    // With startHidden the window still exists, and only ShowWindow is skipped.
    if (!options_.startHidden) ShowWindow(true);
    return true;
}

// The DPI tip is created hidden before the session starts. That way, once worker updates begin,
// DpiPage::ShowDpiTip can find it by its window text.
bool DeviceMainDlg::OnInitDialog() {
    DUI::MDialog::OnInitDialog();  // InitUI, then UISize
    SetCaptionHeight(kTopBarHeight);
    shell_.AddTrayIcon();
    dpiTip_ = std::make_unique<DPIMsgDlg>(this);
    dpiTip_->CreateHidden();
    // The worker starts only after the controls and pages exist, so anything it reports has
    // somewhere to go.
    session_->Start();
    SetMTimer(kControlTimerMs);
    return true;
}

// Builds the controls, adds one device-list entry per catalogue model, binds the window's texts,
// and builds each page into the container registered under its PageId. It finishes on the
// no-device view until a device is reported.
void DeviceMainDlg::InitUI() {
    controls_ = BuildMainControls(*this, binder_);
    if (controls_.deviceList != nullptr) {
        for (const CatalogueEntry& model : session_->catalogue().models)
            controls_.deviceList->AddDevice(model.name, model.device_type, SkinRelativeImage(model));
    }
    BindWindowTexts();
    pages_ = CreateMainPages(pageContext_);
    for (auto& page : pages_) {
        // A page whose container was not created is left unbuilt.
        if (DUI::MTabLayout* container = controls_.pages[page->PageId()]) page->Build(*container);
    }
    ApplyView(views_.ShowNoDeviceView());
}

// Each lambda is kept by the binder, so RebindAll can run it again after a language change. The
// titles therefore follow the installed language.
void DeviceMainDlg::BindWindowTexts() {
    const SoftwareInfo& software = session_->catalogue().software;
    // The version is captured once, at binding time. An empty version clears the line. Otherwise
    // the text is prefix, colon and "v" plus the version; a version "2.1" shows as "<prefix>:
    // v2.1".
    binder_.Keep([this, version = software.version] {
        if (controls_.versionText == nullptr) return;
        const std::string line =
            version.empty() ? std::string()
                            : StrFormat("%s: v%s", texts_.Text(kTextVersionPrefix).c_str(), version.c_str());
        controls_.versionText->SetTitle(line);
    });
    binder_.Keep([this] {
        // A title text id of 0 means the worker view has no title yet, and the current title is
        // left as it is.
        if (controls_.connectionTitle != nullptr && windowView_.TitleText() != 0)
            controls_.connectionTitle->SetTitle(texts_.Text(windowView_.TitleText()));
    });
    binder_.Keep([this] {
        if (controls_.profileButton == nullptr) return;
        const std::string word = texts_.Text(kTextProfileWord);
        // With a stored profile name, the button shows ProfileDisplayName of that name and the
        // profile word; without one, it shows the word alone.
        controls_.profileButton->SetTitle(
            windowView_.HasProfileName() ? ProfileDisplayName(windowView_.StoredProfileName(), word) : word);
    });
}

// The order matters. PlaceControls computes scale_ from the new client size, and LayoutPages then
// hands that scale to every page. The bridge also learns the client width here.
void DeviceMainDlg::UISize(const DUI::Rect& client) {
    if (controls_.maximizeButton != nullptr)
        controls_.maximizeButton->SetImage(IsMaximized() ? kRestoreImage : kMaximizeImage, 4);
    session_->bridge().SetClientWidth(client.Width());
    PlaceControls();
    UpdateBrowseButtons();
    LayoutPages();
}

void DeviceMainDlg::PlaceControls() {
    const DUI::Rect client = GetClientRect();
    // A missing picture passes QSize()'s default (invalid) size to the layout.
    auto imageSize = [](DUI::MPicture* picture) {
        const QSize size = picture != nullptr ? picture->ImageSize() : QSize();
        return ImageSize{size.width(), size.height()};
    };
    const MainLayout layout = ComputeMainLayout(client.Width(), client.Height(),
                                                imageSize(controls_.modelPicture), imageSize(controls_.logo));
    // Stored so LayoutPages and later page layouts use the same scale as the window's controls.
    scale_ = layout.scale;
    for (const auto& [id, rect] : layout.rects) {
        // Layout rectangles for ids with no control are skipped.
        if (DUI::MControl* control = controls_.Find(id)) control->SetRect(rect);
    }
}

void DeviceMainDlg::LayoutPages() {
    const DUI::Rect client = GetClientRect();
    ForEachPage([&](MainPage& page) { page.Layout(client, scale_); });
}

// Linear search over the built pages; null when no page reports that id.
MainPage* DeviceMainDlg::page(int pageId) const {
    for (const auto& page : pages_) {
        if (page->PageId() == pageId) return page.get();
    }
    return nullptr;
}

void DeviceMainDlg::ForEachPage(const std::function<void(MainPage&)>& call) {
    for (auto& page : pages_)
        call(*page);
}

// Re-selects the tab only when the bar shows a different one, then applies each visibility entry.
// Visibility entries for missing controls are ignored.
void DeviceMainDlg::ApplyView(const ViewChange& change) {
    if (change.selectTab && controls_.tabBar != nullptr &&
        controls_.tabBar->GetSelectItem() != *change.selectTab) {
        // The bar reports the selection; the view change has already done what the switch does.
        selectingTab_ = true;
        controls_.tabBar->SetSelectItem(*change.selectTab);
        selectingTab_ = false;
    }
    for (const auto& [id, shown] : change.visibility) {
        if (DUI::MControl* control = controls_.Find(id)) control->SetVisible(shown);
    }
    // The device list's visibility may just have changed, and the browse buttons follow it.
    UpdateBrowseButtons();
}

void DeviceMainDlg::UpdateBrowseButtons() {
    const DUI::CDeviceList* list = controls_.deviceList;
    // For example, a visible list with 2 pages shows both buttons. One page, or a hidden list,
    // hides them.
    const bool shown = list != nullptr && list->IsVisible() && list->GetPageCount() > 1;
    for (int id : {kIdPreviousDevice, kIdNextDevice}) {
        if (DUI::MControl* button = controls_.Find(id)) button->SetVisible(shown);
    }
}

// Once closed_ is set, every notification is dropped. Tab bar notifications are handled whatever
// their code. Clicks on the window's own ids stop here, and anything else goes to the pages in
// order until one returns true.
std::intptr_t DeviceMainDlg::OnMessage(int id, int code, std::intptr_t param) {
    if (closed_) return 0;
    if (id == kIdTabBar) {
        if (!selectingTab_) OnTabSwitch(static_cast<int>(param));
        return 0;
    }
    if (code == DUI::kNotifyClick) {
        switch (id) {
            case kIdWebsiteLink:
                OnWebsiteLink();
                return 0;
            case kIdCloseButton:
                shell_.OnCloseButton();
                return 0;
            case kIdMinimizeButton:
                Minimize();
                return 0;
            case kIdMaximizeButton:
                OnMaximizeButton();
                return 0;
            case kIdSettingsButton:
                OnSettingsButton();
                return 0;
            case kIdSettingsReturn:
                OnReturnFromSettings();
                return 0;
            case kIdProfileButton:
                OnProfileButton();
                return 0;
            case kIdFactoryResetButton:
            // The three reset buttons on different views share one handler, and it asks for
            // confirmation first.
            case kIdDeviceSettingsReset:
            case kIdSettingsFactoryReset:
                OnFactoryReset();
                return 0;
            case kIdDeviceList:
                session_->ChooseDevice(static_cast<int>(param));
                return 0;
            case kIdPreviousDevice:
            case kIdNextDevice:
                // Both browse buttons only set the list's select index to -1 here.
                if (controls_.deviceList != nullptr) controls_.deviceList->SetSelectIndex(-1);
                return 0;
            default:
                break;
        }
    }
    for (auto& page : pages_) {
        if (page->OnMessage(id, code, param)) break;
    }
    return 0;
}

// A quit request acts only when lParam carries kQuitRequestKey. A profile action is answered with
// 1. A rebind request installs the texts and still falls through to the base dialog. Other
// messages go to the pages, and only reach the base dialog when no page claims them.
std::intptr_t DeviceMainDlg::OnWindowMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case kMsgQuitRequest:
            if (lParam == kQuitRequestKey) shell_.QuitNow();
            return 0;
        case kMsgProfileAction:
            OnProfileAction(static_cast<int>(wParam), static_cast<int>(lParam));
            return 1;
        case kMsgRebindTexts:
            InstallLanguage(CurrentLanguage());
            break;
        default:
            for (auto& page : pages_) {
                if (page->OnWindowMessage(message, wParam, lParam)) return 0;
            }
            break;
    }
    return DUI::MDialog::OnWindowMessage(message, wParam, lParam);
}

int DeviceMainDlg::OnNcActivate(bool) {
    return 0;
}

// The desktop's close request (Alt+F4, the window manager) does what the close button does.
void DeviceMainDlg::OnSystemClose() {
    shell_.OnCloseButton();
}

// closed_ makes the teardown run once, even if Close is called again. The session is stopped
// before the tip windows close, and the base Close runs on every call.
void DeviceMainDlg::Close(int result) {
    if (!closed_) {
        closed_ = true;
        session_->Stop();
        shell_.RemoveTrayIcon();
        if (dpiTip_) dpiTip_->Close(0);
        if (saveTip_) saveTip_->Close(0);
    }
    DUI::MDialog::Close(result);
}

void DeviceMainDlg::OnTabSwitch(int index) {
    ApplyView(views_.SwitchTab(index));
}

void DeviceMainDlg::OnSettingsButton() {
    ApplyView(views_.ShowSettingsView());
}

void DeviceMainDlg::OnReturnFromSettings() {
    // Whether the connection is up decides which view the window returns to.
    ApplyView(views_.ReturnFromSettings(session_->connection().Connected()));
}

void DeviceMainDlg::ReloadFromMouse() {
    // Without a mouse on line there is nothing to read, so no job is queued.
    if (!session_->state().MouseOnline()) return;
    // Read the mouse's settings again rather than take them as read already.
    session_->state().ForgetReadTypes();
    session_->QueueJob(kJobSelectDevice);
}

bool DeviceMainDlg::RequireMouseOnline() {
    // When no mouse is on line, the user gets a notice and the caller should stop.
    if (session_->state().MouseOnline()) return true;
    ShowMessageBox(this, kTextNoticeTitle, kTextNoMouseConnected, kMessageBoxNotice);
    return false;
}

void DeviceMainDlg::OnProfileButton() {
    // The pending flag blocks a second chooser while the first profile list is still being read.
    if (!RequireMouseOnline() || profileChooserPending_ || controls_.profileButton == nullptr) return;
    profileChooserPending_ = true;
    // The list is read off the UI thread; the chooser opens when it is there.
    MainSession& session = *session_;
    // ListProfiles runs on the task queue. Its result is moved into the posted lambda, so the UI
    // thread owns the list from then on.
    session.tasks().Run([this, &session] {
        std::vector<ProfileInfo> profiles;
        ListProfiles(profiles);
        session.ui().Post([this, &session, profiles = std::move(profiles)]() mutable {
            // The button's client rectangle is converted to screen coordinates for ShowAbove. For
            // example, a button at client (100,10) of size 120x30 in a window whose client origin
            // is at screen (500,200) gives {600,210,720,240}.
            const DUI::Rect button = controls_.profileButton->GetRect();
            const QPoint topLeft = ClientToScreen({button.left, button.top});
            const DUI::Rect onScreen{topLeft.x(), topLeft.y(), topLeft.x() + button.Width(),
                                     topLeft.y() + button.Height()};
            ProfileDlg chooser(this, std::move(profiles), session.state().CurrentProfile(),
                               texts_.Text(kTextProfileWord),
                               [&session](int profile, const std::string& name) {
                                   // Stored off the UI thread, before a selection the chooser may post next.
                                   return session.tasks().Run([profile, name] {
                                       if (!RenameProfile(profile, name))
                                           Trace("Renaming profile %d was not stored", profile);
                                   });
                               });
            // The flag is cleared before ShowAbove, so the next click can list the profiles again.
            profileChooserPending_ = false;
            chooser.ShowAbove(onScreen);
        });
    });
}

void DeviceMainDlg::OnProfileAction(int action, int profile) {
    // Import and export of profile files join here with the profile file dialogs.
    if (action == kProfileSelect) session_->SelectProfile(profile);
}

void DeviceMainDlg::OnFactoryReset() {
    // Only an accepted question goes on. As in ReloadFromMouse, the read types are forgotten
    // before the job is queued, and the save tip is shown.
    if (!RequireMouseOnline()) return;
    if (ShowMessageBox(this, kTextFactoryResetTitle, kTextAskFactoryReset, kMessageBoxQuestion) !=
        kMessageBoxAccepted) {
        return;
    }
    session_->state().ForgetReadTypes();
    session_->QueueJob(kJobFactoryReset);
    ShowSaveTip();
}

void DeviceMainDlg::ShowSaveTip() {
    // Hands the namespace-level ShowSaveTip the saveTip_ holder and the shown model's
    // show_save_tips flag.
    vellomir::ShowSaveTip(this, saveTip_, session_->bridge().ShownModel().show_save_tips);
}

void DeviceMainDlg::OnWebsiteLink() {
    const std::string& link = session_->catalogue().software.website;
    // An empty website entry does nothing.
    if (!link.empty()) QDesktopServices::openUrl(QUrl(QString::fromStdString(link)));
}

void DeviceMainDlg::OnMaximizeButton() {
    if (IsMaximized()) {
        Restore();
    } else {
        Maximize();
    }
}

void DeviceMainDlg::ChangeLanguage(int lcid) {
    // Storing the choice writes the settings file; the hook then reads the texts and rebinds.
    session_->tasks().Run([lcid] { SetLanguage(lcid); });
}

void DeviceMainDlg::InstallLanguage(int lcid) {
    MainSession& session = *session_;
    // The folder is copied into the task, and the loaded table is moved into the posted lambda.
    // The table is installed and every binding re-run on the UI thread, never on the task thread.
    session.tasks().Run([this, &session, lcid, folder = options_.programFolder] {
        auto table = LoadTextTable(folder, lcid);
        session.ui().Post([this, table = std::move(table)] {
            texts_.Install(table);
            RebindTexts();
        });
    });
}

void DeviceMainDlg::RebindTexts() {
    binder_.RebindAll();
}

}  // namespace vellomir

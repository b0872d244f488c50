/*
 * Builds, lays out and runs the program settings page. Build creates the fixed background and
 * return button, then every control of kLayout with its font, title and look, and fills the
 * version line, status, language choice and link states from the catalogue; Layout places them for
 * a client size and scale. OnMessage handles clicks on the table's controls, leaving the factory
 * reset button and controls outside the table to the caller. Autostart and close-mode settings are
 * read and written on the session's task thread, and any state to show is posted back to the UI
 * thread before controls are touched.
 */
#include "ui/ProgramSettingsPage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <cmath>

#include "common/Text.h"
#include "common/Trace.h"
#include "dui/Align.h"
#include "dui/CArea.h"
#include "dui/CCheckButton.h"
#include "dui/CImageButton.h"
#include "dui/CRadioButton.h"
#include "dui/CTextButton.h"
#include "dui/MButton.h"
#include "dui/MComboBox.h"
#include "dui/MPicture.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "platform/AppIdentity.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "ui/AboutDlg.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"
#include "ui/TextBinder.h"
#include "update/SelfUpdate.h"

namespace vellomir {

namespace {

constexpr int kHeadingFontPixels = 18;
constexpr int kTextFontPixels = 16;
constexpr int kLinkFontPixels = 20;
constexpr std::uint32_t kStatusColour = 0xFF3CC864;
constexpr std::uint32_t kSeparatorColour = 0xFFE6E6E6;
constexpr const char* kCloseGroup = "IDC_SET_STC_EXITMODE";

// One row of the page; kLayout lists them, and Build, Layout and IsPageControl all walk it.
struct PageControl {
    const char* className;
    int id;
    DUI::Rect rect;  // at the design size, window coordinates below the top bar
    int text;        // language text of its title; 0: none (filled by the page)
};

// Labels on the left, their choices in two columns to the right; the label column is wide enough
// for the longest label of the shipped languages on one line, also on the smallest screen.
constexpr PageControl kLayout[] = {
    {DUI::MText::kClassName, kIdProgramSettingsHeading, {75, 70, 475, 106}, kTextProgramSettings},
    {DUI::MText::kClassName, kIdLanguageLabel, {100, 130, 400, 162}, kTextLanguage},
    {DUI::MComboBox::kClassName, kIdLanguageChoice, {420, 130, 660, 162}, 0},
    {DUI::CArea::kClassName, kIdStartupSeparator, {100, 180, 1200, 181}, 0},
    {DUI::MText::kClassName, kIdStartupLabel, {100, 196, 400, 228}, kTextStartup},
    {DUI::CCheckButton::kClassName, kIdStartWithSession, {420, 196, 780, 228}, kTextStartWithSystem},
    {DUI::CCheckButton::kClassName, kIdStartMinimized, {800, 196, 1200, 228}, kTextStartMinimized},
    {DUI::CArea::kClassName, kIdCloseSeparator, {100, 246, 1200, 247}, 0},
    {DUI::MText::kClassName, kIdCloseLabel, {100, 262, 400, 294}, kTextOnClosingWindow},
    {DUI::CRadioButton::kClassName, kIdCloseHidesToTray, {420, 262, 780, 294}, kTextMinimizeToTray},
    {DUI::CRadioButton::kClassName, kIdCloseExits, {800, 262, 1200, 294}, kTextExitProgram},
    {DUI::MText::kClassName, kIdSoftwareVersionLine, {100, 330, 560, 362}, 0},
    {DUI::MText::kClassName, kIdSoftwareStatus, {100, 364, 560, 390}, 0},
    {DUI::MButton::kClassName, kIdCheckSoftwareUpdate, {580, 330, 800, 366}, kTextSettingsCheckForUpdates},
    {DUI::MButton::kClassName, kIdSettingsFactoryReset, {820, 330, 1040, 366}, kTextSettingsFactoryReset},
    {DUI::MButton::kClassName, kIdAboutButton, {1060, 330, 1200, 366}, kTextAbout},
    {DUI::MText::kClassName, kIdLinksLabel, {100, 420, 400, 452}, kTextWebsiteLink},
    {DUI::CTextButton::kClassName, kIdWebsiteButton, {420, 420, 660, 452}, kTextWebsite},
    {DUI::CTextButton::kClassName, kIdFeedbackButton, {680, 420, 920, 452}, kTextFeedback},
    {DUI::CTextButton::kClassName, kIdQuestionsButton, {940, 420, 1200, 452}, kTextHelpAndFaq},
};

// Linear search over kLayout; the background and return button are not in it, so their ids give
// false.
bool IsPageControl(int id) {
    for (const PageControl& entry : kLayout) {
        if (entry.id == id) return true;
    }
    return false;
}

// Rounds half away from zero: Scale(1.25, 130) is 162.5, which becomes 163.
int Scale(double scale, int value) {
    return static_cast<int>(std::lround(value * scale));
}

}  // namespace

int ProgramSettingsPage::PageId() const {
    return kIdPageProgramSettings;
}

void ProgramSettingsPage::Build(DUI::MTabLayout& page) {
    // Kept for Layout and the handlers; Layout does nothing until Build has run.
    page_ = &page;
    TextBinder& texts = context_.texts;
    if (auto* background = page.CreateControl<DUI::MPicture>(kIdSettingsBackground, {}, {}))
        background->SetImage("main_bkg.png");
    if (auto* back = page.CreateControl<DUI::CImageButton>(kIdSettingsReturn, {}, {})) {
        back->SetImage("img_return.png", 4);
        texts.Tooltip(*back, kTextSettingsBack);
    }
    // A control that could not be created is skipped; later lookups check for null too.
    for (const PageControl& entry : kLayout) {
        DUI::MControl* control = page.CreateControl(entry.className, entry.id, entry.rect, {});
        if (control == nullptr) continue;
        if (entry.id == kIdProgramSettingsHeading) {
            control->SetFont(kHeadingFontPixels, true);
        } else if (dynamic_cast<DUI::CTextButton*>(control) != nullptr) {
            control->SetFont(kLinkFontPixels);
            control->SetAlignment(DUI::Align::kCenter);
        } else {
            control->SetFont(kTextFontPixels);
        }
        // Entries with text 0 (the separators, language choice, version line and status) are
        // titled elsewhere or not at all.
        if (entry.text != 0) texts.Title(*control, entry.text);
        if (auto* button = dynamic_cast<DUI::MButton*>(control)) button->SetImage("img_button.png", 4);
        if (auto* area = dynamic_cast<DUI::CArea*>(control)) area->SetColor(kSeparatorColour);
        // Both close-mode radios share one group.
        if (auto* radio = dynamic_cast<DUI::CRadioButton*>(control)) radio->SetGroup(kCloseGroup);
    }
    if (DUI::MControl* status = page.GetControl(kIdSoftwareStatus)) status->SetTextColor(kStatusColour);
    // Disabled until ShowAutostart reports whether it applies.
    if (DUI::MControl* minimized = page.GetControl(kIdStartMinimized)) minimized->SetEnabled(false);
    for (int id : {kIdWebsiteButton, kIdFeedbackButton, kIdQuestionsButton}) {
        // Disabled here; the lines below enable each link only when the catalogue gives it an
        // address.
        if (DUI::MControl* link = page.GetControl(id)) link->SetEnabled(false);
    }

    const SoftwareInfo& software = context_.session.catalogue().software;
    // A build that leaves program updates to the distribution, or a catalogue that names no update
    // server, offers no check.
    if (DUI::MControl* check = page.GetControl(kIdCheckSoftwareUpdate))
        check->SetVisible(kSelfUpdateBuilt && !software.upgrade.empty());
    // The version is captured by value, so the line does not read the catalogue again; an empty
    // version leaves the line blank.
    texts.Keep([this, version = software.version] {
        DUI::MControl* line = page_->GetControl(kIdSoftwareVersionLine);
        if (line == nullptr) return;
        line->SetTitle(
            version.empty()
                ? std::string()
                : StrFormat("%s: v%s", context_.texts.Text(kTextSoftwareVersion).c_str(), version.c_str()));
    });
    if (DUI::MControl* link = page.GetControl(kIdWebsiteButton)) link->SetEnabled(!software.website.empty());
    if (DUI::MControl* link = page.GetControl(kIdFeedbackButton))
        link->SetEnabled(!software.feedback.empty());
    if (DUI::MControl* link = page.GetControl(kIdQuestionsButton)) link->SetEnabled(!software.qa.empty());
    FillLanguages();
    texts.Keep([this] { ShowSoftwareStatus(); });

    MainSession& session = context_.session;
    // The autostart state is read off the UI thread; only the posted result touches the controls.
    session.tasks().Run([this, &session] {
        const AutostartState state = ReadAutostartState();
        session.ui().Post([this, state] { ShowAutostart(state); });
    });
}

void ProgramSettingsPage::FillLanguages() {
    auto* choice = dynamic_cast<DUI::MComboBox*>(page_->GetControl(kIdLanguageChoice));
    if (choice == nullptr) return;
    // Each item carries its lcid as data, which OnLanguageChosen compares with the current
    // language.
    for (const LanguageName& language : OfferedLanguages(AppIdentity::Instance().ListedLanguages()))
        choice->AddItem(language.name, language.lcid);
    // The choice follows the current language, also after a switch made elsewhere.
    context_.texts.Keep([choice] { choice->SelectData(CurrentLanguage()); });
}

void ProgramSettingsPage::Layout(const DUI::Rect& client, double scale) {
    if (page_ == nullptr) return;
    const int top = 50;  // the page starts below the top bar
    // The background fills the client between the top bar and a 40-pixel bottom strip, 1 pixel in
    // from each side.
    if (DUI::MControl* background = page_->GetControl(kIdSettingsBackground))
        background->SetRect({1, top, client.right - 1, client.bottom - 40});
    if (DUI::MControl* back = page_->GetControl(kIdSettingsReturn))
        back->SetRect({25, top + 20, 61, top + 56});
    for (const PageControl& entry : kLayout) {
        DUI::MControl* control = page_->GetControl(entry.id);
        if (control == nullptr) continue;
        // The heading keeps its size beside the return button; the rest scales with the window.
        if (entry.id == kIdProgramSettingsHeading) {
            // The same as its table rectangle, since the table's y values already include the
            // 50-pixel top.
            control->SetRect({75, top + 20, 475, top + 56});
        } else {
            // Only y is shifted: the table's top of 50 is removed before scaling and added back
            // after. Example at scale 1.5: the language label {100, 130, 400, 162} becomes {150,
            // 170, 600, 218}.
            control->SetRect({Scale(scale, entry.rect.left), top + Scale(scale, entry.rect.top - 50),
                              Scale(scale, entry.rect.right), top + Scale(scale, entry.rect.bottom - 50)});
        }
    }
}

bool ProgramSettingsPage::OnMessage(int id, int code, std::intptr_t param) {
    // False hands the notification to the caller: ids outside the table, and the factory reset
    // button.
    if (!IsPageControl(id) || id == kIdSettingsFactoryReset) return false;
    // Other notifications from the table's controls are consumed without action.
    if (code != DUI::kNotifyClick) return true;
    const SoftwareInfo& software = context_.session.catalogue().software;
    switch (id) {
        case kIdLanguageChoice:
            // For the language choice, the notification's param is the chosen item's index.
            OnLanguageChosen(static_cast<int>(param));
            break;
        case kIdStartWithSession:
            OnStartWithSession();
            break;
        case kIdStartMinimized:
            OnStartMinimized();
            break;
        case kIdCloseHidesToTray:
        case kIdCloseExits:
            OnCloseChoice();
            break;
        case kIdCheckSoftwareUpdate:
            // The button is hidden in builds without self-update, and the check is also skipped
            // here.
            if (kSelfUpdateBuilt) context_.session.QueueJob(kJobCheckSoftwareUpdate);
            break;
        case kIdAboutButton:
            ShowAboutDlg(&context_.window, software.version);
            break;
        case kIdWebsiteButton:
            OpenLink(software.website);
            break;
        case kIdFeedbackButton:
            OpenLink(software.feedback);
            break;
        case kIdQuestionsButton:
            OpenLink(software.qa);
            break;
        default:
            break;
    }
    return true;
}

void ProgramSettingsPage::ShowSoftwareVersion(const VersionLabel& label) {
    // Stored so ShowSoftwareStatus, which Build also keeps with the texts, can rebuild the line
    // from it.
    softwareStatus_ = label;
    ShowSoftwareStatus();
}

void ProgramSettingsPage::ShowSoftwareStatus() {
    DUI::MControl* status = page_ != nullptr ? page_->GetControl(kIdSoftwareStatus) : nullptr;
    if (status == nullptr) return;
    // A label with text 0 clears the status line.
    status->SetTitle(softwareStatus_.text == 0
                         ? std::string()
                         : VersionLabelText(softwareStatus_, context_.texts.Text(softwareStatus_.text)));
}

// Runs on the UI thread, from the results the tasks post back.
void ProgramSettingsPage::ShowAutostart(const AutostartState& state) {
    if (DUI::MControl* start = page_->GetControl(kIdStartWithSession))
        start->SetCheck(state.startWithSession);
    if (DUI::MControl* minimized = page_->GetControl(kIdStartMinimized)) {
        minimized->SetEnabled(state.minimizeEnabled);
        minimized->SetCheck(state.minimizeChecked);
    }
    if (DUI::MControl* tray = page_->GetControl(kIdCloseHidesToTray)) tray->SetCheck(state.hideToTray);
    // Both radios are set explicitly; the exit choice is the opposite of hide-to-tray.
    if (DUI::MControl* exits = page_->GetControl(kIdCloseExits)) exits->SetCheck(!state.hideToTray);
}

void ProgramSettingsPage::OnStartWithSession() {
    const DUI::MControl* start = page_->GetControl(kIdStartWithSession);
    if (start == nullptr) return;
    // The box's state at this notification is the one that gets stored.
    const bool on = start->GetCheck();
    // The executable path is taken on the UI thread and passed by value to the task.
    const std::filesystem::path executable = QCoreApplication::applicationFilePath().toStdString();
    MainSession& session = context_.session;
    session.tasks().Run([this, &session, on, executable] {
        const AutostartState state = SetAutorun(on, executable);
        // The state SetAutorun returns is shown, so the boxes follow what was stored rather than
        // the click alone.
        session.ui().Post([this, state] { ShowAutostart(state); });
    });
}

void ProgramSettingsPage::OnStartMinimized() {
    const DUI::MControl* minimized = page_->GetControl(kIdStartMinimized);
    if (minimized == nullptr) return;
    // The check is read now and passed by value; nothing is posted back.
    context_.session.tasks().Run([checked = minimized->GetCheck()] { SetAutorunMinimize(checked); });
}

void ProgramSettingsPage::OnCloseChoice() {
    const DUI::MControl* tray = page_->GetControl(kIdCloseHidesToTray);
    if (tray == nullptr) return;
    // Hide-to-tray is read from the tray radio; the exits radio is its opposite.
    context_.session.tasks().Run([hide = tray->GetCheck()] { SetExitMode(hide); });
}

void ProgramSettingsPage::OnLanguageChosen(int index) {
    const auto* choice = dynamic_cast<const DUI::MComboBox*>(page_->GetControl(kIdLanguageChoice));
    // An index outside the list is ignored.
    if (choice == nullptr || index < 0 || index >= choice->GetCount()) return;
    const int lcid = static_cast<int>(choice->GetItemData(index));
    // Choosing the language already in use does nothing.
    if (lcid != CurrentLanguage()) context_.changeLanguage(lcid);
}

void ProgramSettingsPage::OpenLink(const std::string& address) {
    // An empty address opens nothing; Build also keeps such links disabled.
    if (!address.empty()) QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace vellomir

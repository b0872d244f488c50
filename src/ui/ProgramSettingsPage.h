#pragma once
// Page 56, program settings (opened by the window's settings button in place of the tabs): the
// language, starting with the desktop session and minimised, what the close button does, the program
// version with its update check, the factory reset, the about box and the web links. The return (273)
// and factory reset (277) buttons are the window's. The settings file and the autostart entry are
// written off the UI thread; the controls show what was really stored.

#include <string>

#include "platform/Autostart.h"
#include "ui/MainPage.h"
#include "ui/MainPages.h"

namespace DUI {
class MControl;
}

namespace vellomir {

enum ProgramSettingsControl : int {
    kIdSoftwareVersionLine = 274,
    kIdSoftwareStatus = 275,
    kIdCheckSoftwareUpdate = 276,
    kIdLanguageLabel = 278,
    kIdLanguageChoice = 279,
    kIdStartupLabel = 280,
    kIdStartWithSession = 281,
    kIdStartMinimized = 282,
    kIdStartupSeparator = 283,
    kIdCloseSeparator = 284,
    kIdCloseLabel = 285,
    kIdCloseHidesToTray = 286,
    kIdCloseExits = 287,
    kIdLinksLabel = 288,
    kIdWebsiteButton = 289,
    kIdFeedbackButton = 290,
    kIdQuestionsButton = 291,
    kIdProgramSettingsHeading = 292,
    kIdAboutButton = 293,
};

class ProgramSettingsPage : public MainPage {
public:
    explicit ProgramSettingsPage(PageContext& context) : context_(context) {}

    int PageId() const override;
    void Build(DUI::MTabLayout& page) override;
    void Layout(const DUI::Rect& client, double scale) override;
    bool OnMessage(int id, int code, std::intptr_t param) override;

    void ShowSoftwareVersion(const VersionLabel& label) override;

private:
    void FillLanguages();
    void ShowSoftwareStatus();
    void ShowAutostart(const AutostartState& state);
    void OnStartWithSession();
    void OnStartMinimized();
    void OnCloseChoice();
    void OnLanguageChosen(int index);
    void OpenLink(const std::string& address);

    PageContext& context_;
    DUI::MTabLayout* page_ = nullptr;
    VersionLabel softwareStatus_;  // the program check's last word; text 0 before
};

}  // namespace vellomir

#pragma once
// The profile chooser: a small popup list of the four profiles above the main window's profile
// button, with import and export buttons. A click on a profile, import or export posts
// kMsgProfileAction (WindowMessages.h; wParam select 0, import 1, export 2, lParam the profile id) to
// the main window and closes the popup; names can be edited in place.

#include <functional>
#include <string>
#include <vector>

#include "dui/MDialog.h"
#include "storage/ProfileInfo.h"

namespace vellomir {

// wParam of the profile action message.
enum ProfileAction : int { kProfileSelect = 0, kProfileImport = 1, kProfileExport = 2 };

class ProfileDlg : public DUI::MDialog {
public:
    static constexpr const char* kWindowText = "ProfileDlg";
    static constexpr int kHeight = 205;

    // Renames a profile in the store; false when it could not be stored.
    using RenameFn = std::function<bool(int profile, const std::string& name)>;

    // `owner` receives the profile action messages. `profiles` in list order; `currentProfile` is
    // highlighted first; `profileWord` is text 61, for the names shown (ProfileDisplayName).
    ProfileDlg(DUI::MWindow* owner, std::vector<ProfileInfo> profiles, int currentProfile,
               std::string profileWord, RenameFn rename);
    ~ProfileDlg() override;

    // The popup's screen rectangle for the profile button at `button` (screen coordinates): the
    // button's left and right edges, its bottom 5 pixels above the button's top, 205 pixels high.
    static DUI::Rect PopupRect(const DUI::Rect& button);

    // Creates the popup over the profile button and runs it modally until a choice, a click elsewhere
    // or a close from outside; the choice arrives at the owner as kMsgProfileAction.
    int ShowAbove(const DUI::Rect& button);

    // Losing activation (a click elsewhere) closes the popup, after a pending rename is selected.
    int OnNcActivate(bool active) override;

protected:
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;
    std::intptr_t OnMessage(int id, int code, std::intptr_t param) override;

private:
    // The profile of the highlighted item; the dialog's own profile when none is highlighted.
    int HighlightedProfile() const;
    void Post(ProfileAction action, int profile);
    // Takes the focus from the list and closes the popup; later notifications are ignored.
    void Finish(int result);

    DUI::MWindow* owner_;
    std::vector<ProfileInfo> profiles_;
    int profile_;
    std::string profileWord_;
    RenameFn rename_;
    bool renamed_ = false;
    bool closing_ = false;
};

}  // namespace vellomir

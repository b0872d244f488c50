#pragma once
// The profile chooser: a small popup list of the four profiles above the main window's profile
// button, with import and export buttons. A click on a profile, import or export posts the profile
// action message (select 0, import 1, export 2, with the profile id) to the main window and closes the
// popup; names can be edited in place.

#include <functional>
#include <string>
#include <vector>

#include "dui/MDialog.h"
#include "storage/ProfileInfo.h"

class QWidget;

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
    ProfileDlg(QWidget* owner, std::vector<ProfileInfo> profiles, int currentProfile, std::string profileWord,
               RenameFn rename);
    ~ProfileDlg() override;

    // The popup's screen rectangle for a profile button at `buttonLeft`..`buttonRight` whose top is
    // `buttonTop` (screen coordinates): the button's width, ending 5 pixels above it, 205 high.
    struct Placement {
        int left, top, width, height;
    };
    static Placement PlaceAbove(int buttonLeft, int buttonRight, int buttonTop);

protected:
    void InitUI() override;
    void UISize(int width, int height) override;
    int OnMessage(int id, int code, int param) override;
    void OnDeactivate() override;

private:
    void Post(ProfileAction action, int profile);
    void CloseAfter(ProfileAction action);

    QWidget* owner_;
    std::vector<ProfileInfo> profiles_;
    int profile_;
    std::string profileWord_;
    RenameFn rename_;
    bool renamed_ = false;
};

}  // namespace vellomir

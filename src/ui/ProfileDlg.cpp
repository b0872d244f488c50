/*
 * Builds the profile popup and turns list and button notifications into kMsgProfileAction posts to
 * the owner. The list carries each profile's id as item data; HighlightedProfile reads it back,
 * falling back to profile_. A successful rename moves profile_ to the renamed profile and sets
 * renamed_, so a later close by deactivation, or an import or export, first posts a select. Finish
 * sets closing_, after which OnMessage and OnNcActivate ignore whatever arrives while the popup
 * closes.
 */
#include "ui/ProfileDlg.h"

#include <tuple>

#include "dui/Align.h"
#include "dui/DListBox.h"
#include "dui/MButton.h"
#include "dui/MPicture.h"
#include "profiles/Profiles.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"
#include "ui/WindowMessages.h"

namespace vellomir {

namespace {

enum Control : int { kArea = 30, kList = 31, kImportButton = 32, kExportButton = 33 };

constexpr int kListFontSize = 14;
// The two buttons share the profile button's width; a smaller face keeps their words whole.
constexpr int kButtonFontSize = 12;
// The popup's bottom edge stands this far above the profile button.
constexpr int kGapAboveButton = 5;

}  // namespace

ProfileDlg::ProfileDlg(DUI::MWindow* owner, std::vector<ProfileInfo> profiles, int currentProfile,
                       std::string profileWord, RenameFn rename)
    : owner_(owner),
      profiles_(std::move(profiles)),
      profile_(currentProfile),
      profileWord_(std::move(profileWord)),
      rename_(std::move(rename)) {}

ProfileDlg::~ProfileDlg() = default;

// Example: a button at {100, 600, 220, 630} gives bottom 595 and the popup {100, 390, 220, 595}.
DUI::Rect ProfileDlg::PopupRect(const DUI::Rect& button) {
    const int bottom = button.top - kGapAboveButton;
    return {button.left, bottom - kHeight, button.right, bottom};
}

int ProfileDlg::ShowAbove(const DUI::Rect& button) {
    const std::uint32_t style =
        DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    // A popup that cannot be created is reported as a cancel, without a modal run.
    if (!DUI::MWindow::Create(owner_, kWindowText, style, 0, PopupRect(button))) return DUI::kModalCancel;
    return ShowModal();
}

void ProfileDlg::InitUI() {
    const DUI::Rect client = GetClientRect();
    const DUI::Rect listRect{10, 10, client.right - 10, client.bottom - 45};
    // The picture shares the list's rectangle and is created before it; the bottom 45 pixels of
    // the client are left to the buttons.
    if (auto* area = CreateControl<DUI::MPicture>(kArea, listRect)) area->SetImage("img_area_content.png", 1);
    if (auto* list = CreateControl<DUI::DListBox>(kList, listRect)) {
        list->SetFont(kListFontSize);
        list->SetAlignment(DUI::Align::kCenter);
        list->SetImage("img_list_bkg.png", 2);
        for (const ProfileInfo& profile : profiles_) {
            // Item data is the profile id; the current profile's row starts selected.
            const int index =
                list->AddString(ProfileDisplayName(profile.name, profileWord_), profile.profile);
            if (profile.profile == profile_) list->SetCurSel(index);
        }
    }
    // Example: a 240-wide client gives half 120, import at 10..115 and export at 125..230.
    const int half = client.Width() / 2;
    const DUI::Rect importRect{10, client.bottom - 35, half - 5, client.bottom - 7};
    const DUI::Rect exportRect{half + 5, client.bottom - 35, client.right - 10, client.bottom - 7};
    for (const auto& [id, rect, text] : {std::tuple{kImportButton, importRect, kTextImport},
                                         std::tuple{kExportButton, exportRect, kTextExport}}) {
        if (auto* button = CreateControl<DUI::MButton>(id, rect, GetText(text))) {
            button->SetImage("img_button.png", 4);
            button->SetFont(kButtonFontSize);
        }
    }
}

// The controls keep the places they were created at.
void ProfileDlg::UISize(const DUI::Rect&) {}

int ProfileDlg::HighlightedProfile() const {
    const auto* list = dynamic_cast<const DUI::DListBox*>(GetControl(kList));
    if (list == nullptr) return profile_;
    const int index = list->GetCurSel();
    return index < 0 ? profile_ : static_cast<int>(list->GetItemData(index));
}

void ProfileDlg::Post(ProfileAction action, int profile) {
    // Without an owner the action is dropped.
    if (owner_ != nullptr) owner_->PostMessage(kMsgProfileAction, action, profile);
}

void ProfileDlg::Finish(int result) {
    closing_ = true;
    if (DUI::MControl* list = GetControl(kList)) list->OnFocus(0);
    Close(result);
}

std::intptr_t ProfileDlg::OnMessage(int id, int code, std::intptr_t) {
    // Once Finish has run, every notification is ignored.
    if (closing_) return 0;
    if (id == kList && code == DUI::kNotifyClick) {
        const int profile = HighlightedProfile();
        Post(kProfileSelect, profile);
        Finish(DUI::kModalOK);
    } else if (id == kList && code == DUI::kNotifyEditEnded) {
        const auto* list = dynamic_cast<const DUI::DListBox*>(GetControl(kList));
        const int index = list != nullptr ? list->GetCurSel() : -1;
        if (index < 0) return 0;
        const std::string name = list->GetItemText(index);
        // An empty name is refused; the popup stays open either way.
        if (name.empty()) return 0;
        const int profile = static_cast<int>(list->GetItemData(index));
        // A missing or failing rename leaves profile_ and renamed_ unchanged; the popup stays open
        // either way.
        if (rename_ && rename_(profile, name)) {
            profile_ = profile;
            renamed_ = true;
        }
    } else if ((id == kImportButton || id == kExportButton) && code == DUI::kNotifyClick) {
        const int profile = HighlightedProfile();
        // A renamed profile becomes the current one first, so the import goes into it.
        if (renamed_) Post(kProfileSelect, profile);
        Post(id == kImportButton ? kProfileImport : kProfileExport, profile);
        Finish(DUI::kModalOK);
    }
    return 0;
}

int ProfileDlg::OnNcActivate(bool active) {
    // A deactivation after Finish, or once the window is gone, does nothing.
    if (!active && !closing_ && IsWindow()) {
        // The pending rename is posted as a select of profile_, the renamed profile.
        if (renamed_) Post(kProfileSelect, profile_);
        Finish(DUI::kModalCancel);
    }
    return 0;
}

}  // namespace vellomir

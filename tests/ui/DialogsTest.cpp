// The small dialogs with their real controls on the offscreen platform: the message box's styles and
// answers, the save tip, the DPI tip, and the profile chooser's messages to the main window.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "EventWait.h"
#include "XdgScope.h"
#include "dui/DListBox.h"
#include "dui/MButtonBase.h"
#include "dui/MDialog.h"
#include "dui/MProgress.h"
#include "dui/MProgress2.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/DPIMsgDlg.h"
#include "ui/ProfileDlg.h"
#include "ui/SaveWaitDlg.h"
#include "ui/WindowMessages.h"

namespace vellomir {
namespace {

// A fatal assertion inside this helper returns only from Click, so the calling test carries on to
// its later expectations.
void Click(DUI::MDialog& dialog, int id) {
    auto* button = dynamic_cast<DUI::MButtonBase*>(dialog.GetControl(id));
    ASSERT_NE(button, nullptr) << "no button " << id;
    button->Click();
}

// The main window's stand-in: a real window that records the messages posted to it.
class RecordingOwner : public DUI::MDialog {
public:
    using Message = std::tuple<unsigned, std::intptr_t, std::intptr_t>;

    // A real popup window is created so that posted messages have somewhere to be delivered.
    RecordingOwner() { MWindow::Create(nullptr, "Owner", DUI::Style::kPopup, 0, {100, 100, 500, 400}); }

    // Records every message before the base class handles it, so the window behaves as it
    // otherwise would.
    std::intptr_t OnWindowMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) override {
        messages.emplace_back(message, wParam, lParam);
        return DUI::MDialog::OnWindowMessage(message, wParam, lParam);
    }

    // The messages posted so far, once they have been delivered.
    std::vector<Message> Delivered() {
        // Posted messages wait in the event queue until events are processed, so the list is read
        // only after that.
        QCoreApplication::processEvents();
        return messages;
    }

    std::vector<Message> messages;
};

class DialogsTest : public testing::Test {
protected:
    // Each dialog test gets fresh config and data folders and the default device name, so that
    // stored settings from one test do not reach the next.
    test::XdgScope xdg_;
};

struct BoxCase {
    int style;
    // Button ids as the tests use them: 33 is the accepting button and 34 the refusing one.
    int click;        // button to press
    int answer;       // what ShowMessageBox returns
    bool twoButtons;  // the refusing button exists
};

TEST_F(DialogsTest, MessageBoxAnswersByTheButtonPressed) {
    const BoxCase cases[] = {
        {kMessageBoxNotice, 33, kMessageBoxAccepted, false},
        {kMessageBoxQuestion, 33, kMessageBoxAccepted, true},
        {kMessageBoxQuestion, 34, kMessageBoxRefused, true},
    };
    RecordingOwner owner;
    // Each case shows a fresh box over the same owner.
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", button " << c.click);
        std::optional<bool> hadRefuse;
        std::string windowText;
        std::string okText;
        // The responder runs while the box is modal. It records what the box shows, then clicks;
        // it returns nothing, so the click alone decides the answer.
        DUI::ScopedModalResponder responder([&](DUI::MDialog& box) -> std::optional<int> {
            windowText = box.GetWindowText();
            // Only a question has the refusing button; a notice has only the OK button.
            hadRefuse = box.GetControl(34) != nullptr;
            okText = box.GetControl(33)->GetTitle();
            Click(box, c.click);
            return std::nullopt;
        });
        EXPECT_EQ(ShowMessageBox(&owner, kTextNoticeTitle, kTextNoMouseConnected, c.style), c.answer);
        EXPECT_EQ(hadRefuse, c.twoButtons);
        EXPECT_EQ(windowText, CUIMessageBox::kWindowText);
        // The OK button's text depends on the style: a question uses kTextQuestionOk and a notice
        // uses kTextMessageOk.
        EXPECT_EQ(okText, GetText(c.style == kMessageBoxQuestion ? kTextQuestionOk : kTextMessageOk));
    }
}

TEST_F(DialogsTest, MessageBoxShowsTheTextsByNumberAndAComposedBody) {
    RecordingOwner owner;
    std::string title, body;
    // Control 31 holds the title and 32 the body. Returning kModalOK ends the box without a click.
    DUI::ScopedModalResponder responder([&](DUI::MDialog& box) -> std::optional<int> {
        title = box.GetControl(31)->GetTitle();
        body = box.GetControl(32)->GetTitle();
        return DUI::kModalOK;
    });
    ShowMessageBox(&owner, kTextFactoryResetTitle, kTextAskFactoryReset, kMessageBoxQuestion);
    EXPECT_EQ(title, GetText(kTextFactoryResetTitle));
    EXPECT_EQ(body, GetText(kTextAskFactoryReset));
    EXPECT_FALSE(title.empty());
    // A body passed as a string is shown as given rather than looked up by number. Only the body
    // is checked after this call.
    ShowMessageBox(&owner, kTextSoftwareUpdate, std::string("New version: V2.0, update now?"),
                   kMessageBoxQuestion);
    EXPECT_EQ(body, "New version: V2.0, update now?");
}

TEST_F(DialogsTest, QuestionClosedFromOutsideCountsAsRefused) {
    RecordingOwner owner;
    bool closed = false;
    DUI::ScopedModalResponder responder([&](DUI::MDialog&) -> std::optional<int> {
        // A device change while the question is open: the box is closed from outside.
        QTimer::singleShot(0, [&] { closed = CUIMessageBox::CloseOpenAsRefused(); });
        return std::nullopt;
    });
    EXPECT_EQ(ShowMessageBox(&owner, kTextFactoryResetTitle, kTextAskFactoryReset, kMessageBoxQuestion),
              kMessageBoxRefused);
    EXPECT_TRUE(closed);
    // Once ShowMessageBox has returned, no box may stay registered as open, so a second close
    // finds nothing.
    EXPECT_FALSE(CUIMessageBox::CloseOpenAsRefused()) << "a box outlived its question";
}

// The save tip with its hide timer in the test's hands.
class TestableSaveTip : public SaveWaitDlg {
public:
    using SaveWaitDlg::OnTimer;
    using SaveWaitDlg::SaveWaitDlg;
};

TEST_F(DialogsTest, SaveTipOnlyWhenTheModelAsksForIt) {
    RecordingOwner owner;
    std::unique_ptr<SaveWaitDlg> tip;
    // With false no tip is created; with true a visible tip with a running hide timer is made.
    ShowSaveTip(&owner, tip, false);
    EXPECT_EQ(tip, nullptr);
    ShowSaveTip(&owner, tip, true);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsWindowVisible());
    EXPECT_EQ(tip->GetWindowText(), SaveWaitDlg::kWindowText);
    EXPECT_TRUE(tip->HasTimer(SaveWaitDlg::kHideTimer));
}

TEST_F(DialogsTest, SaveTipRestartsItsBarAndHidesQuietly) {
    RecordingOwner owner;
    // The unique_ptr owns the tip; the raw pointer is kept only to reach the exposed OnTimer.
    auto* testable = new TestableSaveTip(&owner);
    std::unique_ptr<SaveWaitDlg> tip(testable);
    ShowSaveTip(&owner, tip, true);
    auto* bar = dynamic_cast<DUI::MProgress2*>(tip->GetControl(33));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsRunning());
    EXPECT_EQ(tip->GetControl(32)->GetTitle(), GetText(kTextSaving));

    // Firing the hide timer by hand must hide the tip, remove its timer and stop the bar's
    // animation.
    testable->OnTimer(SaveWaitDlg::kHideTimer);
    EXPECT_FALSE(tip->IsWindowVisible());
    EXPECT_FALSE(tip->HasTimer(SaveWaitDlg::kHideTimer));
    EXPECT_FALSE(bar->IsRunning()) << "a hidden tip keeps animating";
    // The control timer stops at its next tick, when no control animates any more.
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return !tip->IsMTimerRunning(); }))
        << "a hidden tip keeps the timer running";

    // The next write shows the same tip again, its bar from the start.
    bar->SetPos(70);
    SaveWaitDlg* first = tip.get();
    // ShowSaveTip reuses an existing tip rather than making a new one, and restarts the bar at 0
    // from the 70 set above.
    ShowSaveTip(&owner, tip, true);
    EXPECT_EQ(tip.get(), first);
    EXPECT_TRUE(tip->IsWindowVisible());
    EXPECT_EQ(bar->GetPos(), 0);
    EXPECT_TRUE(bar->IsRunning());
}

TEST_F(DialogsTest, DpiTipShowsTheValueInTheCornerOnTop) {
    RecordingOwner owner;
    DPIMsgDlg tip(&owner);
    ASSERT_TRUE(tip.CreateHidden());
    EXPECT_FALSE(tip.IsWindowVisible());

    // The second value replaces the first: the text, the bar position and LastValue all show 800.
    tip.ShowDpiValue(3200);
    tip.ShowDpiValue(800);
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.LastValue(), 800);
    EXPECT_EQ(tip.GetControl(31)->GetTitle(), "800");
    EXPECT_EQ(tip.GetControl(32)->GetTitle(), "DPI");
    auto* bar = dynamic_cast<DUI::MProgress*>(tip.GetControl(33));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRange(), DPIMsgDlg::kBarRange);
    EXPECT_EQ(bar->GetPos(), 800);
    // The tip sits at a fixed corner rectangle, whose width is kWidth.
    EXPECT_EQ(tip.GetWindowRect(), DPIMsgDlg::CornerRect());
    EXPECT_EQ(DPIMsgDlg::CornerRect().Width(), DPIMsgDlg::kWidth);
    EXPECT_TRUE(tip.HasTimer(DPIMsgDlg::kHideTimer));

    // Control 30 closes the tip, which also stops its hide timer.
    Click(tip, 30);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_FALSE(tip.HasTimer(DPIMsgDlg::kHideTimer));
}

// The profile chooser over a recording owner, with renames recorded instead of stored.
class ProfileDlgTest : public DialogsTest {
protected:
    std::vector<ProfileInfo> Profiles() const {
        // Ids 1 to 4. Three have default names and id 3 has the custom name Work.
        return {{1, "Profile 1"}, {2, "Profile 2"}, {3, "Work"}, {4, "Profile 4"}};
    }

    // Runs the chooser for current profile `current`; `act` plays the user.
    void Run(int current, const std::function<void(ProfileDlg&, DUI::DListBox&)>& act) {
        // The rename callback records the id and the new name and accepts them; nothing is stored
        // on disk.
        ProfileDlg dialog(&owner_, Profiles(), current, "Profil",
                          [this](int profile, const std::string& name) {
                              renames_.emplace_back(profile, name);
                              return true;
                          });
        // act gets the dialog and its list, control 31, while the dialog is modal; the dialog then
        // ends only through what act does.
        DUI::ScopedModalResponder responder([&](DUI::MDialog& shown) -> std::optional<int> {
            auto* list = dynamic_cast<DUI::DListBox*>(shown.GetControl(31));
            EXPECT_NE(list, nullptr);
            if (list != nullptr) act(dialog, *list);
            return std::nullopt;
        });
        dialog.ShowAbove({600, 700, 750, 738});
    }

    static RecordingOwner::Message Action(ProfileAction action, int profile) {
        // The action goes in wParam and the profile id in lParam.
        return {kMsgProfileAction, action, profile};
    }

    RecordingOwner owner_;
    std::vector<std::pair<int, std::string>> renames_;
};

TEST_F(ProfileDlgTest, ListsTheProfilesByTheirShownNamesWithTheCurrentHighlighted) {
    Run(2, [](ProfileDlg& dialog, DUI::DListBox& list) {
        ASSERT_EQ(list.GetCount(), 4);
        // Default names are shown with the prefix given to the dialog, so Profile 1 appears as
        // "Profil  1", while a custom name such as Work is shown unchanged. Item data holds the
        // profile id.
        EXPECT_EQ(list.GetItemText(0), "Profil  1");
        EXPECT_EQ(list.GetItemText(2), "Work");
        EXPECT_EQ(list.GetItemData(3), 4);
        // Current profile 2 is the second row, so index 1 is highlighted.
        EXPECT_EQ(list.GetCurSel(), 1);
        // The dialog sits above the anchor rectangle with a 5-pixel gap: its bottom is 700 - 5 =
        // 695 and its top is 695 - 205 = 490, with the same left and right.
        EXPECT_EQ(dialog.GetWindowRect(), (DUI::Rect{600, 700 - 5 - 205, 750, 700 - 5}));
        dialog.DoCancel();
    });
    // Cancelling posts nothing to the owner.
    EXPECT_TRUE(owner_.Delivered().empty());
}

TEST_F(ProfileDlgTest, ChoosingAProfilePostsSelectWithItsId) {
    // Row 2 holds profile 3, so Select is posted with id 3.
    Run(1, [](ProfileDlg&, DUI::DListBox& list) { list.ChooseItem(2); });
    EXPECT_EQ(owner_.Delivered(), (std::vector<RecordingOwner::Message>{Action(kProfileSelect, 3)}));
}

// Button 33 exports the highlighted row, index 3, which is id 4. Button 32 imports into the
// current profile, 2, whatever row is highlighted.
TEST_F(ProfileDlgTest, ExportTakesTheHighlightedProfileImportTheCurrentPath) {
    Run(1, [](ProfileDlg& dialog, DUI::DListBox& list) {
        list.SetCurSel(3);
        Click(dialog, 33);
    });
    EXPECT_EQ(owner_.Delivered(), (std::vector<RecordingOwner::Message>{Action(kProfileExport, 4)}));
    owner_.messages.clear();
    Run(2, [](ProfileDlg& dialog, DUI::DListBox&) { Click(dialog, 32); });
    EXPECT_EQ(owner_.Delivered(), (std::vector<RecordingOwner::Message>{Action(kProfileImport, 2)}));
}

// Ending an edit stores the new name through the callback. The renamed profile is then selected
// before the import, and both messages carry id 3.
TEST_F(ProfileDlgTest, RenameIsStoredAndSelectedBeforeImportOrWhenClosedElsewhere) {
    Run(1, [](ProfileDlg& dialog, DUI::DListBox& list) {
        list.SetCurSel(2);
        list.SetItemText(2, "Games");
        dialog.DispatchNotify(31, DUI::kNotifyEditEnded, 0);
        Click(dialog, 32);
    });
    EXPECT_EQ(renames_, (std::vector<std::pair<int, std::string>>{{3, "Games"}}));
    EXPECT_EQ(owner_.Delivered(),
              (std::vector<RecordingOwner::Message>{Action(kProfileSelect, 3), Action(kProfileImport, 3)}));

    owner_.messages.clear();
    renames_.clear();
    // An empty name is refused, so only Office reaches the callback. Losing activation after a
    // rename posts only Select for that profile.
    Run(1, [](ProfileDlg& dialog, DUI::DListBox& list) {
        list.SetCurSel(1);
        list.SetItemText(1, "");
        dialog.DispatchNotify(31, DUI::kNotifyEditEnded, 0);  // an empty name is refused
        list.SetItemText(1, "Office");
        dialog.DispatchNotify(31, DUI::kNotifyEditEnded, 0);
        dialog.OnNcActivate(false);  // the user clicks elsewhere
    });
    EXPECT_EQ(renames_, (std::vector<std::pair<int, std::string>>{{2, "Office"}}));
    EXPECT_EQ(owner_.Delivered(), (std::vector<RecordingOwner::Message>{Action(kProfileSelect, 2)}));
}

TEST_F(ProfileDlgTest, ClickingElsewhereWithoutARenameChangesNothing) {
    // Losing activation with no rename posts nothing.
    Run(1, [](ProfileDlg& dialog, DUI::DListBox&) { dialog.OnNcActivate(false); });
    EXPECT_TRUE(owner_.Delivered().empty());
}

}  // namespace
}  // namespace vellomir

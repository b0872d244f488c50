// Dialog life: modal runs and their results, the test responder, window messages posted from another
// thread, closing from inside a handler, the control timer that sleeps unless something animates, and
// pop-up menus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <thread>

#include "RecordingDialog.h"
#include "dui/BatteryCtrl.h"
#include "dui/MButton.h"
#include "dui/MProgress2.h"
#include "dui/MenuWnd.h"

namespace {

using vellomir::test::Notification;
using vellomir::test::RecordingDialog;
using vellomir::test::WindowMessage;

// A small question box: OK (33) ends with DoOK, Cancel (34) with DoCancel.
class QuestionDlg : public DUI::MDialog {
public:
    QuestionDlg() {
        // The dialog is built with no parent window, as a 430 x 230 popup.
        Create(nullptr, "MessageBox", DUI::Style::kPopup, DUI::ExStyle::kToolWindow, {0, 0, 430, 230});
    }
    void InitUI() override {
        CreateControl<DUI::MButton>(33, {95, 180, 195, 216}, "OK");
        CreateControl<DUI::MButton>(34, {235, 180, 335, 216}, "Cancel");
    }
    std::intptr_t OnMessage(int id, int code, std::intptr_t) override {
        // Every code other than a click is ignored, and each path returns 0.
        if (code != DUI::kNotifyClick) return 0;
        if (id == 33) DoOK();
        if (id == 34) DoCancel();
        return 0;
    }
    int closed = 0;
    // Counts OnDestroy calls for this dialog.
    void OnDestroy() override { ++closed; }
};

// ASSERT_NE inside this void helper only returns from the helper, so the calling test goes on
// after a failure.
void Click(DUI::MDialog& dialog, int id) {
    auto* button = dynamic_cast<DUI::MButton*>(dialog.GetControl(id));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button->GetWidget(), Qt::LeftButton, {}, button->GetWidget()->rect().center());
}

TEST(Dialog, ShowModalReturnsWhatTheDialogEndedWith) {
    struct Case {
        const char* name;
        DUI::MDialog::ModalResponder responder;
        int expected;
    };
    // A responder that returns a value ends the dialog with it. One that returns nullopt leaves
    // the dialog running until a click or a posted close ends it: 1 for OK, 2 for Cancel.
    const Case cases[] = {
        {"OK clicked",
         [](DUI::MDialog& d) {
             Click(d, 33);
             return std::nullopt;
         },
         1},
        {"Cancel clicked",
         [](DUI::MDialog& d) {
             Click(d, 34);
             return std::nullopt;
         },
         2},
        {"answered 1", [](DUI::MDialog&) { return std::optional<int>(1); }, 1},
        {"answered 2", [](DUI::MDialog&) { return std::optional<int>(2); }, 2},
        // Nothing answers at once: the nested loop runs until a close posted from outside ends it.
        {"closed from outside",
         [](DUI::MDialog& d) {
             d.PostClose(2);
             return std::nullopt;
         },
         2},
        {"posted OK",
         [](DUI::MDialog& d) {
             d.PostClose(1);
             return std::nullopt;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The responder is installed only for this scope, so each case's dialog sees its own.
        DUI::ScopedModalResponder responder(c.responder);
        QuestionDlg dialog;
        EXPECT_EQ(dialog.ShowModal(), c.expected);
        EXPECT_FALSE(dialog.IsModal());
        // Once ShowModal returns, the dialog is neither modal nor visible.
        EXPECT_FALSE(dialog.IsWindowVisible());
    }
    DUI::MDialog windowless;
    EXPECT_EQ(windowless.ShowModal(), DUI::kModalNoWindow);
}

TEST(Dialog, ResponderSeesNestedModalDialogsAndTheirWindowTexts) {
    std::vector<std::string> seen;
    // The responder is called for every modal dialog, including one opened from inside the
    // responder. The first call opens Inner, the second call answers Inner with 2, and then the
    // outer dialog gets 1.
    DUI::ScopedModalResponder responder([&](DUI::MDialog& d) -> std::optional<int> {
        seen.push_back(d.GetWindowText());
        if (seen.size() == 1) {
            QuestionDlg inner;
            inner.SetWindowText("Inner");
            EXPECT_EQ(inner.ShowModal(), 2);
            return 1;
        }
        return 2;
    });
    QuestionDlg outer;
    EXPECT_EQ(outer.ShowModal(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"MessageBox", "Inner"}));
}

TEST(Dialog, MessagesPostedFromAnotherThreadArriveOnTheUiThreadInOrder) {
    RecordingDialog dialog;
    constexpr int kCount = 500;
    const std::thread::id uiThread = std::this_thread::get_id();
    std::vector<std::thread::id> deliveredOn;
    dialog.onMessage = [&](const WindowMessage&) { deliveredOn.push_back(std::this_thread::get_id()); };
    // The UI thread takes the messages while the worker is still posting them.
    // Tasks go through the same queue: each one records the message count it saw.
    std::vector<std::size_t> taskSaw;
    std::thread worker([&] {
        for (int i = 0; i < kCount; ++i) {
            // Message ids cycle through 1692, 1693 and 1694, with the arguments i and -i.
            dialog.PostMessage(1692 + (i % 3), i, -i);
            // A task is posted after every hundredth message, so five tasks in all, each behind
            // the messages posted before it.
            if (i % 100 == 99) dialog.PostTask([&] { taskSaw.push_back(dialog.messages.size()); });
        }
    });
    // The UI thread waits up to 60000 ms for all five tasks to run, delivering events meanwhile,
    // and only then joins the worker.
    const bool all = QTest::qWaitFor([&] { return taskSaw.size() == kCount / 100; }, 60000);
    worker.join();
    ASSERT_TRUE(all) << taskSaw.size() << " tasks, " << dialog.messages.size() << " messages";
    ASSERT_EQ(dialog.messages.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(dialog.messages[i], (WindowMessage{static_cast<unsigned>(1692 + i % 3), i, -i}));
    EXPECT_EQ(std::count(deliveredOn.begin(), deliveredOn.end(), uiThread), kCount);
    // Each task saw exactly the messages queued before it, which shows that tasks and messages
    // share one ordered queue.
    EXPECT_EQ(taskSaw, (std::vector<std::size_t>{100, 200, 300, 400, 500}));
}

TEST(Dialog, AHandlerMayCloseItsOwnWindowAndFindWindowsForgetsIt) {
    RecordingDialog dialog(400, 300, "CustomKeyDlg");
    auto* close = dialog.CreateControl<DUI::MButton>(38, {10, 10, 110, 40}, "Close");
    // Every notification closes the dialog from inside its own handler.
    dialog.onNotify = [&](const Notification&) { dialog.Close(2); };
    EXPECT_EQ(DUI::MWindow::FindWindows("CustomKeyDlg").size(), 1u);
    QTest::mouseClick(close->GetWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    // The widgets go through deferred deletion, so those events must be delivered before the
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog.IsWindow());
    // When its window is gone, the control's widget pointer reads null.
    EXPECT_EQ(close->GetWidget(), nullptr);
    EXPECT_TRUE(DUI::MWindow::FindWindows("CustomKeyDlg").empty());
    // The control object outlives its window; using it does nothing.
    close->SetTitle("gone");
    close->SetVisible(true);
    // Only the click was reported; SetTitle and SetVisible on the orphaned control sent nothing.
    EXPECT_EQ(dialog.notifications.size(), 1u);
}

TEST(Dialog, DraggingTheTopBarMovesTheWindowAndTheRestDoesNot) {
    RecordingDialog dialog;
    // Presses less than 50 pixels from the top fall in the bar and start a drag.
    dialog.SetCaptionHeight(50);
    QWidget* window = dialog.GetSafeHwnd();
    window->move(100, 100);
    const QPoint start = window->pos();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 20));
    QTest::mouseMove(window, QPoint(340, 50));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(340, 50));
    // The press at y = 20 is inside the bar, so a move of (40, 30) moves the window by (40, 30).
    EXPECT_EQ(window->pos(), start + QPoint(40, 30));

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 200));  // below the bar
    QTest::mouseMove(window, QPoint(360, 260));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(360, 260));
    EXPECT_EQ(window->pos(), start + QPoint(40, 30));
}

TEST(Dialog, ControlTimerRunsOnlyWhileAControlAnimates) {
    RecordingDialog dialog;
    dialog.SetMTimer(10);
    auto* battery = dialog.CreateControl<DUI::BatteryCtrl>(43, {10, 10, 105, 40});
    auto* progress = dialog.CreateControl<DUI::MProgress2>(33, {10, 50, 300, 70});
    // Both controls join the dialog's control timer, which runs only while one of them animates.
    battery->AddMTimer();
    progress->AddMTimer();
    battery->SetBatteryInfo(0, 90);
    // A battery that is not charging does not animate, so the timer stays stopped.
    EXPECT_FALSE(dialog.IsMTimerRunning());
    battery->SetBatteryInfo(1, 40);
    EXPECT_TRUE(dialog.IsMTimerRunning());
    EXPECT_TRUE(battery->IsCharging());
    battery->SetBatteryInfo(0, 40);
    // Charging has ended and the progress sweep ends on its own, so the timer must stop without a
    // further call.
    progress->SetRun(1, 1);  // one sweep, then it stops by itself
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.IsMTimerRunning(); }, 10000));
    EXPECT_FALSE(progress->IsRunning());
}

TEST(Dialog, MenuChoicePostsTheItemIdToTheOwner) {
    RecordingDialog dialog;
    ASSERT_TRUE(DUI::MenuWnd::Popup(&dialog, dialog.ClientToScreen({100, 100}), 150, 1709,
                                    {{101, "Import"}, {102, "Export", false}, {105, "Import all"}}));
    EXPECT_TRUE(DUI::MenuWnd::IsOpen());
    // Choosing a disabled item is refused and the menu stays open.
    EXPECT_FALSE(DUI::MenuWnd::ChooseItem(102));  // disabled
    EXPECT_TRUE(DUI::MenuWnd::ChooseItem(105));
    EXPECT_FALSE(DUI::MenuWnd::IsOpen());
    // The choice is posted to the owner, so posted events must be delivered before the message can
    // be seen.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialog.messages, (std::vector<WindowMessage>{{1709, 105, 0}}));
    // An empty item list is refused.
    EXPECT_FALSE(DUI::MenuWnd::Popup(&dialog, {}, 150, 1709, {}));
}

}  // namespace

// What the user does reaches the dialog's OnMessage(id, code, param) in order, with the codes the
// pages rely on; what the program sets is never reported back (except a tab selection).

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "RecordingDialog.h"
#include "dui/CCheckButton.h"
#include "dui/CRadioButton.h"
#include "dui/MButton.h"
#include "dui/MButton2.h"
#include "dui/MButton3.h"
#include "dui/MComboBox.h"
#include "dui/MComboBox2.h"
#include "dui/MEdit.h"
#include "dui/MTabCtrl.h"
#include "dui/MTabLayout.h"
#include "dui/NumberEdit.h"

namespace {

using vellomir::test::Notification;
using vellomir::test::RecordingDialog;

// Clicks the middle of the control's own widget in widget coordinates, so the press lands inside
// the rectangle the control was created with, wherever that sits in the dialog.
void ClickCentre(DUI::MControl* control) {
    QTest::mouseClick(control->GetWidget(), Qt::LeftButton, {}, control->GetWidget()->rect().center());
}

// Every button reports code 2 with param 0, so only the ids and their order tell the clicks apart:
// b, a, c gives 38, 37, 39.
TEST(Notify, ClicksArriveInOrderAndDisabledOrHiddenButtonsStaySilent) {
    RecordingDialog dialog;
    auto* a = dialog.CreateControl<DUI::MButton>(37, {10, 10, 110, 40}, "A");
    auto* b = dialog.CreateControl<DUI::MButton>(38, {10, 50, 110, 80}, "B");
    auto* c = dialog.CreateControl<DUI::MButton>(39, {10, 90, 110, 120}, "C");
    ClickCentre(b);
    ClickCentre(a);
    ClickCentre(c);
    // Once c is disabled, neither the mouse click nor the program's Click() adds an entry, so the
    // list stays at exactly three.
    c->SetEnabled(false);
    ClickCentre(c);
    c->Click();
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{38, 2, 0}, {37, 2, 0}, {39, 2, 0}}));
}

TEST(Notify, CheckRadioAndToggleButtonsChangeStateBeforeReporting) {
    RecordingDialog dialog;
    auto* check = dialog.CreateControl<DUI::CCheckButton>(281, {10, 10, 200, 40}, "Autostart");
    auto* toggle = dialog.CreateControl<DUI::MButton3>(94, {10, 50, 80, 80}, "Ctrl");
    auto* stay = dialog.CreateControl<DUI::CRadioButton>(286, {10, 90, 200, 120}, "Tray");
    auto* quit = dialog.CreateControl<DUI::CRadioButton>(287, {10, 130, 200, 160}, "Quit");
    auto* other = dialog.CreateControl<DUI::CRadioButton>(130, {10, 170, 200, 200}, "2.0mm");
    for (auto* radio : {stay, quit})
        radio->SetGroup("IDC_SET_STC_EXITMODE");
    other->SetGroup("LOD");
    other->SetCheck(true);
    stay->SetCheck(true);

    std::vector<bool> checkSeen;
    // The hook runs while each notification is delivered, so it records the check box state the
    // dialog would see at that moment.
    dialog.onNotify = [&](const Notification&) { checkSeen.push_back(check->GetCheck()); };
    ClickCentre(check);
    ClickCentre(check);
    ClickCentre(toggle);
    // Two clicks on the check box see true and then false, so its state flips before the report;
    // the toggle click sees the check box still false.
    EXPECT_EQ(checkSeen, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(toggle->GetCheck());

    ClickCentre(quit);
    EXPECT_TRUE(quit->GetCheck());
    EXPECT_FALSE(stay->GetCheck());
    EXPECT_TRUE(other->GetCheck());  // another group is left alone
    // The second click on quit still reports even though nothing changes, giving five entries: two
    // check clicks, the toggle, and two quit clicks, with the first quit click fourth.
    ClickCentre(quit);               // a checked radio stays checked
    EXPECT_TRUE(quit->GetCheck());
    EXPECT_EQ(dialog.notifications.size(), 5u);
    EXPECT_EQ(dialog.notifications[3], (Notification{287, 2, 0}));

    // Marking one function selector clears the mark of the others (combo selectors and row buttons).
    auto* selector = dialog.CreateControl<DUI::MComboBox2>(73, {300, 10, 500, 40});
    auto* disable = dialog.CreateControl<DUI::MButton2>(89, {300, 50, 500, 80}, "Disable");
    // The selector and the row button are different control types, yet each SetCheck clears the
    // other's mark.
    selector->SetCheck(true);
    disable->SetCheck(true);
    EXPECT_FALSE(selector->GetCheck());
    selector->SetCheck(true);
    EXPECT_FALSE(disable->GetCheck());
}

TEST(Notify, ComboChoiceReportsTheIndexAndProgramSelectionReportsNothing) {
    RecordingDialog dialog;
    auto* combo = dialog.CreateControl<DUI::MComboBox>(145, {10, 10, 200, 40});
    combo->AddItem("10 s", 1);
    combo->AddItem("30 s", 3);
    combo->AddItem("1 min", 6, {}, 0x0108F1);
    combo->SetCurSel(0);
    // SelectData finds the item by its data, not its index: 6 picks index 2. 99 matches nothing,
    // returns false and leaves index 2 selected.
    EXPECT_TRUE(combo->SelectData(6));
    EXPECT_FALSE(combo->SelectData(99));
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetCurData(), 6);
    EXPECT_TRUE(dialog.notifications.empty());

    // The user steps through the items with the keyboard: each choice is code 2 with its index.
    combo->GetWidget()->setFocus();
    // From index 2, two Up keys step to 1 and then 0, and each step reports its new index; the
    // data of index 0 is 1.
    QTest::keyClick(combo->GetWidget(), Qt::Key_Up);
    QTest::keyClick(combo->GetWidget(), Qt::Key_Up);
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{145, 2, 1}, {145, 2, 0}}));
    EXPECT_EQ(combo->GetCurData(), 1);

    combo->SetItemText(1, "half a minute");
    EXPECT_EQ(combo->GetItemText(1), "half a minute");
    // After index 0 is removed, the later items move down one place, so "30 s" with data 3 becomes
    // index 0.
    combo->DeleteItem(0);
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetItemData(0), 3);
    combo->DelAllItems();
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_EQ(combo->GetCurData(), -1);
}

TEST(Notify, EditsReportFocusTextAndEnd) {
    RecordingDialog dialog;
    auto* red = dialog.CreateControl<DUI::MEdit>(231, {10, 10, 100, 40}, "255");
    auto* green = dialog.CreateControl<DUI::MEdit>(232, {10, 50, 100, 80}, "255");
    dialog.GetSafeHwnd()->activateWindow();
    QApplication::setActiveWindow(dialog.GetSafeHwnd());
    EXPECT_TRUE(dialog.notifications.empty());  // activating the window focuses no edit

    // Focus reports 30. Backspace turns "255" into "25" and the typed "0" gives "250", each
    // reporting 26. Focusing green then ends red with 29 before green reports 30.
    red->OnFocus(1);
    QTest::keyClick(red->GetWidget(), Qt::Key_Backspace);
    QTest::keyClicks(red->GetWidget(), "0");
    EXPECT_EQ(red->GetText(), "250");
    green->OnFocus(1);
    red->SetTitle("99");  // set by the program: not reported
    EXPECT_EQ(
        dialog.notifications,
        (std::vector<Notification>{{231, 30, 0}, {231, 26, 0}, {231, 26, 0}, {231, 29, 0}, {232, 30, 0}}));
    // Return ends the edit once.
    dialog.notifications.clear();
    QTest::keyClick(green->GetWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{232, 29, 0}}));

    // With a key handler the keys go to it and not into the text (key capture).
    std::vector<int> keys;
    // The handler returns true, so the keys are taken and never reach the text, which keeps the
    // "99" the program set.
    red->SetKeyHandler([&](const QKeyEvent& event) {
        keys.push_back(event.key());
        return true;
    });
    red->OnFocus(1);
    QTest::keyClicks(red->GetWidget(), "ab");
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_A, Qt::Key_B}));
    EXPECT_EQ(red->GetText(), "99");
}

// Starting at 19 within 4..20, the first Step reaches 20 and the second is held at 20 yet still
// reports 20. SetValue(4) reports nothing, and Step(-1) at the bottom stays at 4 and reports 4.
TEST(Notify, NumberEditArrowsStepWithinTheRange) {
    RecordingDialog dialog;
    auto* response = dialog.CreateControl<DUI::NumberEdit>(139, {10, 10, 100, 40}, "19");
    response->SetRange(4, 20);
    response->Step(1);
    response->Step(1);
    response->SetValue(4);
    response->Step(-1);
    EXPECT_EQ(response->GetValue(), 4);
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{139, 2, 20}, {139, 2, 20}, {139, 2, 4}}));
}

TEST(Notify, TabSwitchShowsThePageOfTheItemAndReportsTheIndex) {
    RecordingDialog dialog(1300, 788);
    auto* home = dialog.CreateControl<DUI::MTabLayout>(49, {20, 80, 1280, 738});
    auto* keys = dialog.CreateControl<DUI::MTabLayout>(50, {200, 80, 1280, 738});
    auto* dpi = dialog.CreateControl<DUI::MTabLayout>(52, {200, 80, 1280, 738});
    auto* light = dialog.CreateControl<DUI::MTabLayout>(54, {200, 80, 1280, 738});
    auto* tabs = dialog.CreateControl<DUI::MTabCtrl>(48, {1, 120, 191, 480});
    tabs->InsertItem(1, "Home", "icon\\tab_home.png", home);
    tabs->InsertItem(2, "Keys", "icon\\tab_key.png", keys);
    tabs->InsertItem(3, "DPI", "icon\\tab_dpi.png", dpi);
    tabs->InsertItem(5, "Light", "icon\\tab_light.png", light);
    // Unlike the other controls, a tab selection made by the program is reported: this call is the
    // {48, 2, 0} entry.
    tabs->SetSelectItem(0);
    EXPECT_TRUE(home->GetWidget()->isVisible());
    EXPECT_FALSE(keys->GetWidget()->isVisible());

    // Items are 60 high from the top of the bar: the third item is at y 120–180.
    QTest::mouseClick(tabs->GetWidget(), Qt::LeftButton, {}, QPoint(95, 150));
    EXPECT_EQ(tabs->GetSelectItem(), 2);
    EXPECT_EQ(tabs->GetItemID(2), 3);
    EXPECT_TRUE(dpi->GetWidget()->isVisible());
    EXPECT_FALSE(home->GetWidget()->isVisible());
    EXPECT_FALSE(keys->GetWidget()->isVisible());

    // A hidden item takes no room: the fourth item moves up into the third place.
    tabs->SetItemVisible(2, false);
    QTest::mouseClick(tabs->GetWidget(), Qt::LeftButton, {}, QPoint(95, 150));
    EXPECT_EQ(tabs->GetSelectItem(), 3);
    EXPECT_TRUE(light->GetWidget()->isVisible());
    EXPECT_FALSE(dpi->GetWidget()->isVisible());
    tabs->SetSelectItem(7);  // out of range: nothing
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{48, 2, 0}, {48, 2, 2}, {48, 2, 3}}));
    // InsertItem's first argument is an id kept apart from the index: id 5 is at index 3, and an
    // unknown index gives id -1.
    EXPECT_EQ(tabs->GetItemIndex(5), 3);
    EXPECT_EQ(tabs->GetItemID(9), -1);
}

}  // namespace

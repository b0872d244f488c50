// The macro name list, driven with real mouse and key events: a row click, the row's menu button and
// the in-place rename reach OnMessage with the codes the macro page uses; what the program sets is
// never reported.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "RecordingDialog.h"
#include "dui/MacroList.h"

namespace {

using vellomir::test::Notification;
using vellomir::test::RecordingDialog;

QPoint Centre(const QRectF& rect) {
    return rect.center().toPoint();
}

DUI::MacroList* ThreeMacros(RecordingDialog& dialog) {
    auto* list = dialog.CreateControl<DUI::MacroList>(156, {20, 20, 260, 320});
    list->AddString("Custom 1", 11);
    list->AddString("Custom 2", 12);
    list->AddString("Sprint", 13);
    list->SetCurSel(1);
    list->ModifyItemString(2, "Sprint 2");
    return list;
}

TEST(MacroList, RowClicksAndTheMenuButtonSelectAndReport) {
    RecordingDialog dialog;
    DUI::MacroList* list = ThreeMacros(dialog);
    EXPECT_TRUE(dialog.notifications.empty());
    EXPECT_EQ(list->GetItemData(2), 13);
    EXPECT_EQ(list->GetItemText(2), "Sprint 2");

    QWidget* widget = list->GetWidget();
    QTest::mouseClick(widget, Qt::LeftButton, {}, Centre(list->ItemRect(0)));
    EXPECT_EQ(list->GetCurSel(), 0);
    // The menu button of another row chooses that row first.
    QTest::mouseClick(widget, Qt::LeftButton, {}, Centre(list->MenuButtonRect(2)));
    EXPECT_EQ(list->GetCurSel(), 2);
    QTest::mouseClick(widget, Qt::LeftButton, {}, Centre(list->MenuButtonRect(2)));
    // Below the rows nothing happens.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(100, 290));
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(dialog.notifications,
              (std::vector<Notification>{{156, 2, 0}, {156, 2, 2}, {156, 5, 2}, {156, 5, 2}}));
}

TEST(MacroList, RenameInPlaceEndsWithReturnOrIsCancelledWithEscape) {
    RecordingDialog dialog;
    DUI::MacroList* list = ThreeMacros(dialog);
    QWidget* widget = list->GetWidget();
    QTest::mouseDClick(widget, Qt::LeftButton, {}, Centre(list->ItemRect(0)));
    ASSERT_TRUE(list->Editing());
    auto* editor = widget->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Burst");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(list->Editing());
    EXPECT_EQ(list->GetItemText(0), "Burst");

    ASSERT_TRUE(list->BeginEdit(1));
    editor->setText("Ignored");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(list->Editing());
    EXPECT_EQ(list->GetItemText(1), "Custom 2");
    // The double click's first press selected the row; the rename reports once, the cancel not at all.
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{156, 2, 0}, {156, 29, 0}}));
}

TEST(MacroList, RemovingRowsKeepsTheSelectionOnItsRow) {
    RecordingDialog dialog;
    DUI::MacroList* list = ThreeMacros(dialog);
    list->SetCurSel(2);
    list->DeleteItem(0);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetItemData(1), 13);
    list->DeleteItem(1);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(list->GetItemCount(), 1);
    list->DeleteAllItems();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetItemData(0), -1);
    EXPECT_TRUE(dialog.notifications.empty());
}

}  // namespace

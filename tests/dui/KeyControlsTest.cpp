// The key list and the key labels on a picture, driven with real mouse, wheel and key events: what the
// user does reaches OnMessage with the codes the key page uses; what the program sets is never reported.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "RecordingDialog.h"
#include "dui/MouseCtrl.h"
#include "dui/MouseKeyCtrl.h"

namespace {

using vellomir::test::Notification;
using vellomir::test::RecordingDialog;

QPoint Centre(const QRectF& rect) {
    return rect.center().toPoint();
}

TEST(KeyControls, KeyListReportsRowClicksAndAClickBelowTheRows) {
    RecordingDialog dialog;
    auto* list = dialog.CreateControl<DUI::MouseKeyCtrl>(68, {20, 20, 260, 320});
    list->SetItemHeight(45);
    list->AddItem("Left click", "Left click", 0);
    list->AddItem("Right click", "Volume up", 2);
    list->AddItem("Middle click", "Disabled", 1);
    list->SetSelectIndex(0);
    list->SetItemDescription(1, "Mute");
    EXPECT_TRUE(dialog.notifications.empty());
    EXPECT_EQ(list->FindData(1), 2);
    EXPECT_EQ(list->GetItemDescription(1), "Mute");

    QWidget* widget = list->GetWidget();
    QTest::mouseClick(widget, Qt::LeftButton, {}, Centre(list->ItemRect(2)));
    EXPECT_EQ(list->GetSelectIndex(), 2);
    // The gap under a row belongs to that row; below the last row nothing is selected.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(100, 44));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(100, 250));
    EXPECT_EQ(list->GetSelectIndex(), -1);
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(dialog.notifications,
              (std::vector<Notification>{{68, 2, 2}, {68, 2, 0}, {68, 2, -1}, {68, 2, 0}}));
}

TEST(KeyControls, KeyListScrollsRowsThatDoNotFit) {
    RecordingDialog dialog;
    auto* list = dialog.CreateControl<DUI::MouseKeyCtrl>(68, {20, 20, 260, 200});  // four rows of 45
    list->SetItemHeight(45);
    for (int i = 0; i < 25; ++i)
        list->AddItem("Key " + std::to_string(i), "Function", i);
    EXPECT_TRUE(list->ItemRect(10).isEmpty());

    // Selecting a row out of sight scrolls it into view; the wheel scrolls and stops at the ends.
    list->SetSelectIndex(20);
    EXPECT_EQ(list->GetTopIndex(), 17);
    EXPECT_FALSE(list->ItemRect(20).isEmpty());
    QWidget* widget = list->GetWidget();
    QWheelEvent wheelUp(QPointF(50, 50), widget->mapToGlobal(QPointF(50, 50)), {}, {0, 120 * 30},
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheelUp);
    EXPECT_EQ(list->GetTopIndex(), 0);
    QWheelEvent wheelDown(QPointF(50, 50), widget->mapToGlobal(QPointF(50, 50)), {}, {0, -120 * 2},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheelDown);
    EXPECT_EQ(list->GetTopIndex(), 2);
    // A click reports the row under the pointer, not the row at that place before scrolling.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{68, 2, 2}}));
}

TEST(KeyControls, KeyLabelsPointBothWaysAndReportClicksOnTagAndDot) {
    RecordingDialog dialog;
    auto* labels = dialog.CreateControl<DUI::MouseCtrl>(108, {100, 50, 700, 500});
    labels->SetPictureOrigin({150, 20});
    labels->AddLabel("Left", 0, 0, {40, 70}, {150, 70});
    labels->AddLabel("Right", 2, 1, {215, 70}, {320, 70});
    labels->SetSelectIndex(1);
    EXPECT_TRUE(dialog.notifications.empty());

    // Direction 0: the tag ends left of the first point; direction 1: it starts right of the second.
    const QRectF left = labels->TagRect(0);
    const QRectF right = labels->TagRect(1);
    EXPECT_LT(left.right(), 150 + 40);
    EXPECT_GT(left.right(), 150 + 30);
    EXPECT_GT(right.left(), 150 + 320);
    EXPECT_LT(right.left(), 150 + 330);
    EXPECT_DOUBLE_EQ(right.center().y(), 20 + 70);

    QWidget* widget = labels->GetWidget();
    QTest::mouseClick(widget, Qt::LeftButton, {}, Centre(left));
    EXPECT_EQ(labels->GetSelectIndex(), 0);
    // The dot where the line meets the key: the second point for direction 0, the first for 1.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(150 + 215, 20 + 70));
    // Empty space selects nothing and reports nothing.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(150 + 250, 300));
    EXPECT_EQ(labels->GetSelectIndex(), 1);
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{108, 2, 0}, {108, 2, 1}}));
    EXPECT_EQ(labels->GetLabelData(1), 2);
    EXPECT_EQ(labels->GetLabelData(2), -1);
}

}  // namespace

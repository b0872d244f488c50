// The event list: what the program does to its rows keeps each row whole and the selection on its row;
// clicks on a row and on its menu button reach OnMessage with codes 2 and 9; setters report nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "RecordingDialog.h"
#include "dui/CRecordList.h"

namespace {

using DUI::CRecordList;
using DUI::RecordItem;
using vellomir::test::Notification;
using vellomir::test::RecordingDialog;

// Rows "a" to "e"; c is a pause, a and b share a stamp.
void Fill(CRecordList& list) {
    list.DeleteAllItems();
    list.AddString("a", 2, 65, 7);
    list.AddString("b", 3, 65, 7);
    list.AddString("c", CRecordList::kPauseType, 10, 8);
    list.AddString("d", 4, 1, 9);
    list.AddString("e", 5, 1, 9);
}

std::string Order(const CRecordList& list) {
    std::string order;
    for (const RecordItem& item : list.GetRecordItems())
        order += item.desc;
    return order;
}

TEST(RecordList, OperationsKeepRowsWholeAndTheSelectionOnItsRow) {
    struct Case {
        const char* name;
        int select;
        std::function<bool(CRecordList&)> run;
        bool changed;
        const char* order;
        int selected;  // -1: none
    };
    const Case cases[] = {
        {"insert before the selection", 2,
         [](CRecordList& l) { return l.InsertString(1, "x", 1, 10, 3) == 1; }, true, "axbcde", 3},
        {"insert at -1 appends", 0, [](CRecordList& l) { return l.InsertString(-1, "x", 1, 10, 3) == 5; },
         true, "abcdex", 0},
        {"insert past the end appends", 0,
         [](CRecordList& l) { return l.InsertString(40, "x", 1, 1, 3) == 5; }, true, "abcdex", 0},
        {"delete above the selection", 3, [](CRecordList& l) { return l.DeleteItem(0); }, true, "bcde", 2},
        {"delete the selected row", 3, [](CRecordList& l) { return l.DeleteItem(3); }, true, "abce", -1},
        {"delete out of range", 1, [](CRecordList& l) { return l.DeleteItem(5); }, false, "abcde", 1},
        {"swap takes the selection along", 1, [](CRecordList& l) { return l.SwapItem(1, 2); }, true, "acbde",
         2},
        {"swap with itself", 1, [](CRecordList& l) { return l.SwapItem(1, 1); }, false, "abcde", 1},
        {"move to top", 3, [](CRecordList& l) { return l.MoveTop(3); }, true, "dabce", 0},
        {"move to top shifts the rows above", 1, [](CRecordList& l) { return l.MoveTop(3); }, true, "dabce",
         2},
        {"move the first row to top", 0, [](CRecordList& l) { return l.MoveTop(0); }, false, "abcde", 0},
        {"move to bottom", 1, [](CRecordList& l) { return l.MoveBottom(1); }, true, "acdeb", 4},
        {"move to bottom shifts the rows below", 3, [](CRecordList& l) { return l.MoveBottom(1); }, true,
         "acdeb", 2},
        {"move the last row to bottom", 4, [](CRecordList& l) { return l.MoveBottom(4); }, false, "abcde", 4},
        {"delete all", 2,
         [](CRecordList& l) {
             l.DeleteAllItems();
             return true;
         },
         true, "", -1},
    };
    RecordingDialog dialog;
    auto* list = dialog.CreateControl<CRecordList>(166, {20, 20, 320, 400});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(*list);
        list->SetCurSel(c.select);
        EXPECT_EQ(c.run(*list), c.changed);
        EXPECT_EQ(Order(*list), c.order);
        EXPECT_EQ(list->GetCurSel(), c.selected);
        EXPECT_EQ(list->GetSelectEvent(), c.selected);
    }
    // Moved rows keep their type, value and stamp.
    Fill(*list);
    list->MoveBottom(0);
    EXPECT_EQ(list->GetRecordInfo(4), (RecordItem{"a", 2, 65, 7}));
    EXPECT_EQ(list->GetRecrodTimeStamp(4), 7);
    EXPECT_EQ(list->GetRecordInfo(5), std::nullopt);
    EXPECT_EQ(list->GetRecrodTimeStamp(-1), 0);
    EXPECT_TRUE(dialog.notifications.empty());
}

TEST(RecordList, ChangesRowsByIndexOrByStampAndTypeAndCountsEventsWithoutPauses) {
    RecordingDialog dialog;
    auto* list = dialog.CreateControl<CRecordList>(166, {20, 20, 320, 400});
    Fill(*list);
    list->AddString("f", 2, 66, 7);  // another stamp-7 row of type 2
    EXPECT_EQ(list->GetItemCount(), 6);
    EXPECT_EQ(list->GetEventCount(), 5);

    // By stamp: only the rows with that stamp and type change, and only text and value.
    EXPECT_TRUE(list->SetRecordInfo(7, 2, "k", 75));
    EXPECT_EQ(list->GetRecordInfo(0), (RecordItem{"k", 2, 75, 7}));
    EXPECT_EQ(list->GetRecordInfo(1), (RecordItem{"b", 3, 65, 7}));
    EXPECT_EQ(list->GetRecordInfo(5), (RecordItem{"k", 2, 75, 7}));
    EXPECT_FALSE(list->SetRecordInfo(7, 4, "z", 1));
    EXPECT_FALSE(list->SetRecordInfo(99, 2, "z", 1));

    // By index: the whole row, type included, which changes the event count.
    EXPECT_TRUE(list->SetRecordInfo(3, std::string("20 ms"), CRecordList::kPauseType, 20, 9));
    EXPECT_EQ(list->GetRecordInfo(3), (RecordItem{"20 ms", 1, 20, 9}));
    EXPECT_EQ(list->GetEventCount(), 4);
    EXPECT_FALSE(list->SetRecordInfo(6, std::string("x"), 2, 1, 1));
    EXPECT_EQ(list->GetItemCount(), 6);
    EXPECT_TRUE(dialog.notifications.empty());
}

TEST(RecordList, ReportsRowClicksAndMenuButtonsOfTheRowUnderThePointer) {
    RecordingDialog dialog;
    auto* list = dialog.CreateControl<CRecordList>(166, {20, 20, 320, 20 + 5 * CRecordList::kItemHeight});
    for (int i = 0; i < 30; ++i)
        list->AddString("row " + std::to_string(i), 2, 65, i);
    QWidget* widget = list->GetWidget();

    QTest::mouseClick(widget, Qt::LeftButton, {}, list->ItemRect(2).center().toPoint());
    EXPECT_EQ(list->GetCurSel(), 2);
    QTest::mouseClick(widget, Qt::LeftButton, {}, list->MenuButtonRect(4).center().toPoint());
    EXPECT_EQ(list->GetCurSel(), 4);

    // A selection out of sight scrolls into view; the wheel scrolls and stops at the ends; a click then
    // reports the row under the pointer.
    list->SetCurSel(20);
    EXPECT_EQ(list->GetTopIndex(), 16);
    QWheelEvent wheelDown(QPointF(50, 50), widget->mapToGlobal(QPointF(50, 50)), {}, {0, -120 * 10},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheelDown);
    EXPECT_EQ(list->GetTopIndex(), 25);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(60, 5));
    // Below the last row, and on a disabled list, nothing is reported.
    list->DeleteAllItems();
    list->AddString("only", 2, 65, 1);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(60, 3 * CRecordList::kItemHeight));
    list->SetEnabled(false);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{166, 2, 2}, {166, 9, 4}, {166, 2, 25}}));
}

}  // namespace

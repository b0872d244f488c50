// The stage list, the DPI slider, the report-rate bar, the colour field and the colour button, driven
// with real mouse and key events: what the user does reaches OnMessage with the codes the pages use;
// what the program sets is never reported.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "RecordingDialog.h"
#include "dui/CColorButton.h"
#include "dui/DPIControl.h"
#include "dui/DPISlider.h"
#include "dui/MPalette.h"
#include "dui/ReporteCtrl.h"

namespace {

using vellomir::test::Notification;
using vellomir::test::RecordingDialog;

// The stage list is 540 x 100 with three cards: each card is 120 wide, 10 apart; its number takes the
// top 26 pixels and its colour bar the bottom 30.
QPoint CardValue(int index) {
    return {index * 130 + 60, 48};
}
QPoint CardColour(int index) {
    return {index * 130 + 60, 85};
}

QLineEdit* StageEditorOf(DUI::DPIControl* stages) {
    return stages->GetWidget()->findChild<QLineEdit*>();
}

TEST(DpiControls, StageCardsReportSelectionEditAndColourClicks) {
    RecordingDialog dialog;
    auto* stages = dialog.CreateControl<DUI::DPIControl>(116, {20, 20, 560, 120});
    for (int value : {400, 800, 1600})
        stages->AddItem(value, 0x0000FF);
    stages->SetSelectIndex(0);
    stages->SetItemValue(2, 3200);
    EXPECT_TRUE(dialog.notifications.empty());

    QWidget* row = stages->GetWidget();
    QTest::mouseClick(row, Qt::LeftButton, {}, CardValue(1));
    EXPECT_EQ(stages->GetSelectIndex(), 1);
    // A click on the selected card's value opens its edit; Return ends it with what was typed.
    QTest::mouseClick(row, Qt::LeftButton, {}, CardValue(1));
    ASSERT_TRUE(stages->IsEditing());
    QLineEdit* editor = StageEditorOf(stages);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "1234");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(stages->IsEditing());
    EXPECT_EQ(stages->GetEditText(), "1234");
    // A double click opens the edit of any card (selecting it); Escape drops the edit without a report.
    QTest::mouseDClick(row, Qt::LeftButton, {}, CardValue(2));
    ASSERT_TRUE(stages->IsEditing());
    QTest::keyClicks(StageEditorOf(stages), "99");
    QTest::keyClick(StageEditorOf(stages), Qt::Key_Escape);
    // A colour bar selects its card, then reports the colour click.
    QTest::mouseClick(row, Qt::LeftButton, {}, CardColour(0));

    EXPECT_EQ(dialog.notifications,
              (std::vector<Notification>{
                  {116, 2, 1}, {116, 30, 1}, {116, 29, 1}, {116, 30, 2}, {116, 2, 0}, {116, 9, 0}}));
    // The page writes its own value back; the control keeps the value it is given.
    EXPECT_EQ(stages->GetItemValue(1), 800);
}

TEST(DpiControls, SliderReportsEachDraggedPositionAndTheReleaseOnce) {
    RecordingDialog dialog;
    auto* slider = dialog.CreateControl<DUI::DPISlider>(117, {20, 20, 540, 66});
    slider->SetRange(100);
    slider->SetPos(10);
    slider->SetRangeTexts("100", "16000");
    EXPECT_TRUE(dialog.notifications.empty());

    QWidget* widget = slider->GetWidget();
    const int y = 14;
    QTest::mousePress(widget, Qt::LeftButton, {}, {260, y});
    const int pressed = slider->GetPos();
    QTest::mouseMove(widget, {400, y});
    const int moved = slider->GetPos();
    QTest::mouseRelease(widget, Qt::LeftButton, {}, {400, y});
    EXPECT_EQ(pressed, 50);
    EXPECT_GT(moved, pressed);
    // The keys step the thumb, each step a release of its own; the ends hold it.
    slider->SetPos(100);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Right);
    QTest::keyClick(widget, Qt::Key_Left);

    const std::vector<Notification> expected = {
        {117, 8, pressed}, {117, 8, moved}, {117, 2, moved}, {117, 2, 99}};
    EXPECT_EQ(dialog.notifications, expected);
}

TEST(DpiControls, ReportRateBarSelectsTheClickedItem) {
    RecordingDialog dialog;
    auto* rates = dialog.CreateControl<DUI::ReporteCtrl>(125, {20, 20, 420, 56});
    const std::pair<const char*, int> items[] = {{"125Hz", 8}, {"250Hz", 4}, {"500Hz", 2}, {"1000Hz", 1}};
    for (const auto& [text, code] : items)
        rates->AddItem(text, code, 0x20A3FF);
    EXPECT_TRUE(rates->SelectData(1));
    EXPECT_EQ(rates->GetCurSel(), 3);
    EXPECT_FALSE(rates->SelectData(0x40));
    EXPECT_EQ(rates->GetCurData(), -1);
    EXPECT_TRUE(dialog.notifications.empty());

    QTest::mouseClick(rates->GetWidget(), Qt::LeftButton, {},
                      {150, 18});  // the second of four 100-wide items
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{125, 2, 1}}));
    EXPECT_EQ(rates->GetCurData(), 4);
}

TEST(DpiControls, PaletteFieldPicksColoursAndSwatchesReportClicks) {
    RecordingDialog dialog;
    auto* palette = dialog.CreateControl<DUI::MPalette>(32, {30, 60, 200, 220});
    auto* swatch = dialog.CreateControl<DUI::CColorButton>(43, {30, 230, 56, 256});
    swatch->SetColor(0x00FFFF);
    palette->SetSelectColor(0x123456);
    EXPECT_EQ(palette->GetSelectColor(), 0x123456u);
    EXPECT_TRUE(dialog.notifications.empty());

    // White at the top, the full hue half-way down, black at the bottom; red at the left edge.
    EXPECT_EQ(DUI::MPalette::ColorAt(0.3, 0.0), 0xFFFFFFu);
    EXPECT_EQ(DUI::MPalette::ColorAt(0.0, 0.5), 0x0000FFu);
    EXPECT_EQ(DUI::MPalette::ColorAt(0.7, 1.0), 0x000000u);
    QWidget* field = palette->GetWidget();
    const int middle = (field->height() - 1) / 2;
    const DUI::ColorRef picked =
        DUI::MPalette::ColorAt(0.0, static_cast<double>(middle) / (field->height() - 1));
    QTest::mouseClick(field, Qt::LeftButton, {}, {0, middle});
    EXPECT_EQ(palette->GetSelectColor(), picked);
    EXPECT_EQ(picked & 0xFF, 0xFFu);  // a red
    QTest::mouseClick(swatch->GetWidget(), Qt::LeftButton);
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{32, 27, static_cast<std::intptr_t>(picked)},
                                                               {32, 2, static_cast<std::intptr_t>(picked)},
                                                               {43, 2, 0}}));
    EXPECT_EQ(swatch->GetColor(), 0x00FFFFu);
}

}  // namespace

// The stock widgets (edits, combo boxes) take the theme's look from the library's style: rendered, their
// panels show the theme's colours, and a disabled edit shows dim text whatever colour its control set.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QWidget>

#include "RecordingDialog.h"
#include "dui/MComboBox.h"
#include "dui/MEdit.h"
#include "dui/Theme.h"

namespace {

using vellomir::test::RecordingDialog;

// A pixel inside the control's panel, clear of its border, rounded corners and text.
QColor PanelPixel(DUI::MControl* control) {
    const QImage image = control->GetWidget()->grab().toImage();
    return image.pixelColor(3, image.height() / 2);
}

TEST(ThemeLook, EditAndComboPanelsUseTheThemeColours) {
    RecordingDialog dialog;
    auto* edit = dialog.CreateControl<DUI::MEdit>(1, {10, 10, 110, 40}, "");
    auto* disabled = dialog.CreateControl<DUI::MEdit>(2, {10, 50, 110, 80}, "");
    auto* combo = dialog.CreateControl<DUI::MComboBox>(3, {10, 90, 160, 120}, "");
    disabled->SetEnabled(false);

    EXPECT_EQ(PanelPixel(edit), DUI::Theme::Raised());
    EXPECT_EQ(PanelPixel(disabled), DUI::Theme::Panel());
    EXPECT_EQ(PanelPixel(combo), DUI::Theme::Raised());
}

TEST(ThemeLook, DisabledEditShowsDimTextOverItsOwnColour) {
    RecordingDialog dialog;
    auto* edit = dialog.CreateControl<DUI::MEdit>(1, {10, 10, 110, 40}, "42");
    edit->SetTextColor(0xFFFF0000);
    const QPalette palette = edit->GetWidget()->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), QColor(0xFF, 0, 0));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), DUI::Theme::TextDisabled());
}

// A title a little too long for its control is drawn smaller, a pixel at a time, never below the floor.
TEST(ThemeLook, FittingFontShrinksOnlyAsFarAsNeededAndAllowed) {
    const QFont font = DUI::Theme::Font(14);
    const QString text = QStringLiteral("System mouse settings");
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);

    EXPECT_EQ(DUI::Theme::FittingFont(font, text, natural, 12).pixelSize(), 14);
    const QFont smaller = DUI::Theme::FittingFont(font, text, natural - 1, 12);
    EXPECT_LT(smaller.pixelSize(), 14);
    EXPECT_GE(smaller.pixelSize(), 12);
    EXPECT_LE(QFontMetricsF(smaller).horizontalAdvance(text), natural - 1);
    EXPECT_EQ(DUI::Theme::FittingFont(font, text, natural / 2, 12).pixelSize(), 12);
}

}  // namespace

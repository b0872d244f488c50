// Controls are made by class name on a dialog or a page, keep their id and place, and a page keeps its
// controls where the dialog put them.

#include <gtest/gtest.h>

#include <QWidget>

#include "RecordingDialog.h"
#include "dui/ControlFactory.h"
#include "dui/MButton.h"
#include "dui/MTabLayout.h"

namespace {

using vellomir::test::RecordingDialog;

// Each name here must be known to the factory, and the count check below ties this list to
// DUI::ControlClassNames(), so a class added to the factory needs its name added here too.
const char* const kStockClasses[] = {
    "MPicture",    "MText",        "MButton",      "MButton2",    "MButton3",   "CImageButton", "CTextButton",
    "CIconButton", "CCheckButton", "CRadioButton", "CHelpButton", "MEdit",      "NumberEdit",   "MComboBox",
    "MComboBox2",  "MTabCtrl",     "MTabLayout",   "CArea",       "CRoundArea", "MProgress",    "MProgress2",
    "DListBox",    "BatteryCtrl",  "CDeviceState", "CDeviceList", "DPIControl", "DPISlider",    "ReporteCtrl",
    "MPalette",    "CColorButton", "MouseKeyCtrl", "MouseCtrl",   "MacroList",  "CRecordList",  "LightSlider",
};

TEST(ControlFactory, CreatesEveryStockClassByNameWithItsIdAndPlace) {
    RecordingDialog dialog;
    int id = 100;
    for (const char* name : kStockClasses) {
        SCOPED_TRACE(name);
        // The rect is left, top, right, bottom in dialog coordinates. For id 100 it is {10, 120,
        // 130, 150}, which becomes the widget geometry QRect(10, 120, 120, 30), since width is 130
        // - 10 and height is 150 - 120.
        const DUI::Rect rect{10, 20 + id, 130, 50 + id};
        DUI::MControl* control = dialog.CreateControl(name, id, rect, "text");
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->GetClass(), name);
        EXPECT_EQ(control->GetID(), id);
        EXPECT_EQ(control->GetRect(), rect);
        EXPECT_EQ(control->GetTitle(), "text");
        ASSERT_NE(control->GetWidget(), nullptr);
        EXPECT_EQ(control->GetWidget()->geometry(), QRect(10, 20 + id, 120, 30));
        // A created control is registered under its id, so the dialog finds it again by that id.
        EXPECT_EQ(dialog.GetControl(id), control);
        ++id;
    }
    EXPECT_EQ(DUI::ControlClassNames().size(), std::size(kStockClasses));
}

TEST(ControlFactory, UnknownClassesAndDuplicateNamesAreRefused) {
    RecordingDialog dialog;
    // An unknown class gives null and registers nothing under the id.
    EXPECT_EQ(dialog.CreateControl("NoSuchCtrl", 1, {0, 0, 10, 10}, ""), nullptr);
    EXPECT_EQ(dialog.GetControl(1), nullptr);
    // A name that is already registered cannot be registered again, even with a working factory
    // function.
    EXPECT_FALSE(DUI::RegisterControlClass("MButton", [](int id, DUI::MContainer* parent) {
        return std::unique_ptr<DUI::MControl>(new DUI::MButton(id, parent));
    }));
    EXPECT_FALSE(DUI::RegisterControlClass("", {}));

    // A dialog without a window has nowhere to put a control.
    DUI::MDialog windowless;
    EXPECT_EQ(windowless.CreateControl("MButton", 2, {0, 0, 10, 10}, ""), nullptr);
}

TEST(ControlFactory, PageControlsStayAtDialogCoordinatesWhenThePageMoves) {
    RecordingDialog dialog;
    auto* page = dialog.CreateControl<DUI::MTabLayout>(49, {200, 80, 700, 500});
    ASSERT_NE(page, nullptr);
    DUI::MControl* button = page->CreateControl("MButton", 67, {230, 100, 330, 130}, "Reset");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetWidget()->parentWidget(), page->GetWidget());
    // Controls on a page take dialog coordinates, but their widget sits inside the page's widget.
    // The button at (230, 100) on a page at (200, 80) is placed at local (30, 20), with size 100 x
    // 30.
    EXPECT_EQ(button->GetWidget()->geometry(), QRect(30, 20, 100, 30));

    page->SetRect({100, 50, 700, 500});
    // After the page moves to (100, 50), the local position becomes (230 - 100, 100 - 50) = (130,
    // 50), so the button keeps its dialog position.
    EXPECT_EQ(button->GetWidget()->geometry(), QRect(130, 50, 100, 30));

    // Ids are found through pages; several controls may share one.
    DUI::MControl* second = page->CreateControl("CCheckButton", 134, {230, 140, 330, 160}, "A");
    DUI::MControl* third = page->CreateControl("CCheckButton", 134, {230, 170, 330, 190}, "B");
    EXPECT_EQ(dialog.GetControl(67), button);
    // With a shared id, GetControl returns the first control created under it, and GetControls
    // returns all of them in creation order.
    EXPECT_EQ(dialog.GetControl(134), second);
    EXPECT_EQ(dialog.GetControls(134), (std::vector<DUI::MControl*>{second, third}));

    // Hiding the page hides what is on it; the controls keep their own visibility.
    page->SetVisible(false);
    EXPECT_FALSE(button->GetWidget()->isVisible());
    // IsVisible reports the control's own flag, not whether its widget is currently shown.
    EXPECT_TRUE(button->IsVisible());
}

}  // namespace

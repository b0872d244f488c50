// The macro page's event editor in the real window: the real page and worker, the model's SQLite file
// in the sandbox (simulated Arc chosen), real controls offscreen clicked as the user clicks them, the
// real menus (their choices reach the page as window messages) and the real key dialog. Every change proves
// itself by the stored rows, which must equal the list row for row (text, type, value, stamp, position).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "MainWindowRig.h"
#include "dui/CDeviceList.h"
#include "dui/CRecordList.h"
#include "dui/MComboBox.h"
#include "dui/MDialog.h"
#include "dui/MEdit.h"
#include "dui/MTabCtrl.h"
#include "dui/MenuWnd.h"
#include "macros/MacroEditing.h"
#include "storage/MacroStore.h"
#include "ui/CUIMessageBox.h"
#include "ui/MacroEventEditor.h"
#include "ui/MacroPage.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"
#include "ui/QtKeyEvents.h"
#include "ui/RecordEditDlg.h"

namespace vellomir::test {
namespace {

constexpr int kArc = 1;
constexpr int kMacrosTab = 3;
constexpr int kEvdevA = 30, kEvdevB = 48;
constexpr int kVirtualKeyA = 65, kVirtualKeyB = 66;

void PressKey(QWidget* widget, int evdev) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    static_cast<quint32>(evdev + kX11KeycodeOffset), 0, kNativeNumLockMask);
    QCoreApplication::sendEvent(widget, &press);
}

void Focus(QWidget* widget, bool in) {
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

void ClickWidget(QWidget* widget, QPoint at) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// A short form of a row's text for the expectations: "vLB" / "^LB" for down / up, "10" for 10 ms.
std::string Short(const DUI::RecordItem& item) {
    const std::string down = "\u2193  ", up = "\u2191  ";
    if (item.desc.rfind(down, 0) == 0) return "v" + item.desc.substr(down.size());
    if (item.desc.rfind(up, 0) == 0) return "^" + item.desc.substr(up.size());
    if (item.type == 1) return std::to_string(item.value);
    return item.desc;
}

// The Arc chosen (its database open) on the macro tab, one new macro made with the page's button, and
// `stored` as its events, shown as the page shows a macro after a refresh.
class EditorRig {
public:
    explicit EditorRig(const std::vector<MacroEvent>& stored = {}) : rig("arc") {
        EXPECT_TRUE(rig.WaitForStartup());
        EXPECT_TRUE(rig.WaitUntil([&] { return !rig.DeviceList().Listed().empty(); }));
        EXPECT_TRUE(rig.ChooseDevice(kArc));
        rig.TabBar().ChooseItem(kMacrosTab);
        Settle();
        Click(kIdNewMacro);
        macro = Page().SelectedMacro();
        EXPECT_GT(macro, 0);
        if (!stored.empty()) {
            std::vector<MacroEvent> events = stored;
            for (MacroEvent& event : events)
                event.macro_id = macro;
            EXPECT_TRUE(ReplaceMacroEvents(macro, events));
            Page().Refresh(true);
        }
        EXPECT_TRUE(rig.WaitUntil([&] { return !Editor().Loading(); }));
        Settle();
    }
    ~EditorRig() { DUI::MenuWnd::CloseAll(); }

    MacroPage& Page() { return *dynamic_cast<MacroPage*>(rig.window().page(kIdPageMacros)); }
    MacroEventEditor& Editor() { return Page().Editor(); }
    DUI::CRecordList& List() { return Editor().List(); }
    template <class T>
    T& Get(int id) {
        auto* control = dynamic_cast<T*>(rig.Control(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return *control;
    }

    // Menu choices arrive as window messages; stores run on the window's background thread.
    void Settle() {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            rig.Settle();
        }
    }
    void Click(int id) {
        QWidget* widget = rig.Control(id) != nullptr ? rig.Control(id)->GetWidget() : nullptr;
        ClickWidget(widget, widget != nullptr ? widget->rect().center() : QPoint());
        Settle();
    }
    void ClickRow(int row) {
        // A row out of sight is scrolled into view first, as the user would with the wheel.
        if (List().ItemRect(row).isEmpty()) List().SetCurSel(row);
        ClickWidget(List().GetWidget(), List().ItemRect(row).center().toPoint());
        Settle();
    }
    // Opens the insert menu and chooses an item; false when the menu did not open.
    bool Insert(int item) {
        Click(kIdInsertEvents);
        if (!DUI::MenuWnd::IsOpen()) return false;
        EXPECT_TRUE(DUI::MenuWnd::ChooseItem(item));
        Settle();
        return true;
    }
    // The row's menu button, then an item of the row menu.
    void RowMenu(int row, int item) {
        if (List().ItemRect(row).isEmpty()) List().SetCurSel(row);
        ClickWidget(List().GetWidget(), List().MenuButtonRect(row).center().toPoint());
        ASSERT_TRUE(DUI::MenuWnd::IsOpen());
        EXPECT_TRUE(DUI::MenuWnd::ChooseItem(item));
        Settle();
    }

    std::vector<std::string> Shown() {
        std::vector<std::string> rows;
        for (const DUI::RecordItem& item : List().GetRecordItems())
            rows.push_back(Short(item));
        return rows;
    }
    // The stored events, as list rows, after checking they are numbered by position.
    std::vector<DUI::RecordItem> Stored() {
        std::vector<MacroEvent> events;
        ListMacroEvents(macro, events);
        std::vector<DUI::RecordItem> rows;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].record_index, static_cast<int>(i));
            rows.push_back({events[i].desc, events[i].type, events[i].value, events[i].delay_time});
        }
        return rows;
    }

    MainWindowRig rig;
    int macro = 0;
};

std::vector<MacroEvent> Delays(int count) {
    std::vector<MacroEvent> events(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        events[static_cast<std::size_t>(i)] = {
            .type = 1, .record_index = i, .value = 10, .delay_time = i + 1, .desc = "10 ms"};
    return events;
}

TEST(MacroEventEditorTest, EveryEditStoresTheListAsShown) {
    EditorRig r;
    using Rows = std::vector<std::string>;
    struct Step {
        const char* name;
        std::function<void()> act;
        Rows shown;
    };
    const Step steps[] = {
        {"left button appended without a selection",
         [&] { EXPECT_TRUE(r.Insert(insert_item::kLeftButton)); },
         {"vLB", "10", "^LB", "10"}},
        {"right button after the selected row",
         [&] {
             r.ClickRow(0);
             EXPECT_TRUE(r.Insert(insert_item::kRightButton));
         },
         {"vLB", "vRB", "10", "^RB", "10", "10", "^LB", "10"}},
        {"delay before the selected row",
         [&] {
             r.ClickRow(3);
             EXPECT_TRUE(r.Insert(insert_item::kDelay));
         },
         {"vLB", "vRB", "10", "10", "^RB", "10", "10", "^LB", "10"}},
        {"row menu: move to top",
         [&] { r.RowMenu(4, row_menu_item::kMoveToTop); },
         {"^RB", "vLB", "vRB", "10", "10", "10", "10", "^LB", "10"}},
        {"move up button",
         [&] {
             r.ClickRow(2);
             r.Click(kIdEventMoveUp);
         },
         {"^RB", "vRB", "vLB", "10", "10", "10", "10", "^LB", "10"}},
        {"move down button on the last row moves nothing",
         [&] {
             r.ClickRow(8);
             r.Click(kIdEventMoveDown);
         },
         {"^RB", "vRB", "vLB", "10", "10", "10", "10", "^LB", "10"}},
        {"row menu: move down, then to bottom",
         [&] {
             r.RowMenu(0, row_menu_item::kMoveDown);
             r.RowMenu(1, row_menu_item::kMoveToBottom);
         },
         {"vRB", "vLB", "10", "10", "10", "10", "^LB", "10", "^RB"}},
        {"forward chosen for a left-button row changes both rows of its pair",
         [&] {
             r.ClickRow(1);
             auto& buttons = r.Get<DUI::MComboBox>(kIdEventButtonCombo);
             ASSERT_TRUE(buttons.IsVisible());
             EXPECT_EQ(buttons.GetCurData(), 1);
             buttons.ChooseItem(3);  // Forward
             r.Settle();
         },
         {"vRB", "vForward", "10", "10", "10", "10", "^Forward", "10", "^RB"}},
        {"delete the selected row; the panel shows the row after it",
         [&] {
             r.ClickRow(0);
             r.Click(kIdDeleteEvent);
             EXPECT_EQ(r.List().GetCurSel(), 0);
             EXPECT_EQ(r.Get<DUI::MComboBox>(kIdEventButtonCombo).GetCurData(), 5);  // Forward
         },
         {"vForward", "10", "10", "10", "10", "^Forward", "10", "^RB"}},
        {"while recording the list takes no edits",
         [&] {
             r.Click(kIdRecordButton);
             ASSERT_TRUE(r.Page().Recording());
             r.Click(kIdClearEvents);
             r.Click(kIdInsertEvents);
             EXPECT_FALSE(DUI::MenuWnd::IsOpen());
             r.Click(kIdRecordButton);
         },
         {"vForward", "10", "10", "10", "10", "^Forward", "10", "^RB"}},
        {"clear all closes the panel",
         [&] {
             r.Click(kIdClearEvents);
             EXPECT_FALSE(r.Get<DUI::MComboBox>(kIdEventTypeCombo).IsVisible());
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(r.Shown(), step.shown);
        EXPECT_EQ(r.Stored(), r.List().GetRecordItems());
    }
}

TEST(MacroEventEditorTest, KeyDialogCapturesAKeyAndItsGroupSharesOneStamp) {
    EditorRig r;
    struct Case {
        const char* name;
        bool pressKey;
        int closeWith;  // control of the dialog clicked
        bool inserted;
    };
    const Case cases[] = {
        {"closed with the close button", true, RecordEditDlg::kCloseId, false},
        {"OK without a key", false, RecordEditDlg::kOkId, false},
        {"a key pressed, then OK", true, RecordEditDlg::kOkId, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int shown = 0;
        DUI::ScopedModalResponder responder([&](DUI::MDialog& dialog) -> std::optional<int> {
            ++shown;
            EXPECT_EQ(dialog.GetWindowText(), RecordEditDlg::kWindowText);
            EXPECT_EQ(dialog.GetClientRect().Width(), RecordEditDlg::kWidth);
            EXPECT_EQ(dialog.GetClientRect().Height(), RecordEditDlg::kHeight);
            QWidget* field = dialog.GetControl(RecordEditDlg::kKeyFieldId)->GetWidget();
            Focus(field, true);
            if (c.pressKey) PressKey(field, kEvdevA);
            Focus(field, false);
            QWidget* button = dialog.GetControl(c.closeWith)->GetWidget();
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return std::nullopt;
        });
        EXPECT_TRUE(r.Insert(insert_item::kKey));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(r.List().GetItemCount(), c.inserted ? 4 : 0);
        EXPECT_EQ(r.Stored(), r.List().GetRecordItems());
    }
    // Down and up share the stamp s, the delays take s + 1 and s + 2.
    const std::vector<DUI::RecordItem> rows = r.List().GetRecordItems();
    ASSERT_EQ(rows.size(), 4u);
    const int s = rows[0].stamp;
    EXPECT_EQ(rows, (std::vector<DUI::RecordItem>{{"\u2193  A", 2, kVirtualKeyA, s},
                                                  {"10 ms", 1, 10, s + 1},
                                                  {"\u2191  A", 3, kVirtualKeyA, s},
                                                  {"10 ms", 1, 10, s + 2}}));

    // The panel's key field: a key pressed while it has the focus becomes the key of both rows of the
    // clicked row's pair when the field loses it.
    r.ClickRow(2);
    auto& field = r.Get<DUI::MEdit>(kIdEventValueEdit);
    ASSERT_TRUE(field.IsVisible());
    Focus(field.GetWidget(), true);
    r.Settle();
    PressKey(field.GetWidget(), kEvdevB);
    EXPECT_EQ(field.GetText(), "B");
    EXPECT_EQ(r.Editor().CapturedKey(), kVirtualKeyB);
    Focus(field.GetWidget(), false);
    r.Settle();
    EXPECT_EQ(r.List().GetRecordInfo(0), (DUI::RecordItem{"\u2193  B", 2, kVirtualKeyB, s}));
    EXPECT_EQ(r.List().GetRecordInfo(2), (DUI::RecordItem{"\u2191  B", 3, kVirtualKeyB, s}));
    EXPECT_EQ(r.Stored(), r.List().GetRecordItems());
}

TEST(MacroEventEditorTest, InsertStopsAtTwoHundredRows) {
    EditorRig r(Delays(199));
    ASSERT_EQ(r.List().GetItemCount(), 199);
    std::vector<std::string> boxes;
    DUI::ScopedModalResponder responder([&](DUI::MDialog& dialog) -> std::optional<int> {
        boxes.push_back(dialog.GetWindowText());
        return DUI::kModalOK;
    });
    // A group of four no longer fits: the message says so (no key dialog opens for a key); one delay
    // row still fits.
    EXPECT_TRUE(r.Insert(insert_item::kLeftButton));
    EXPECT_TRUE(r.Insert(insert_item::kKey));
    EXPECT_EQ(boxes, std::vector<std::string>(2, CUIMessageBox::kWindowText));
    EXPECT_EQ(r.List().GetItemCount(), 199);
    EXPECT_TRUE(r.Insert(insert_item::kDelay));
    EXPECT_EQ(r.List().GetItemCount(), 200);
    EXPECT_EQ(r.Stored(), r.List().GetRecordItems());

    // With 200 rows the menu stays shut and the message says why.
    boxes.clear();
    EXPECT_FALSE(r.Insert(insert_item::kDelay));
    EXPECT_EQ(boxes, std::vector<std::string>{CUIMessageBox::kWindowText});
    EXPECT_EQ(r.Stored().size(), 200u);
}

TEST(MacroEventEditorTest, TypedDelaysAreClampedAndStored) {
    EditorRig r;
    ASSERT_TRUE(r.Insert(insert_item::kLeftButton));
    struct Case {
        const char* typed;
        int stored;
    };
    const Case cases[] = {{"20000", 10000}, {"0", 1}, {"", 1}, {"250", 250}, {"10000", 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        r.ClickRow(1);
        auto& field = r.Get<DUI::MEdit>(kIdEventValueEdit);
        ASSERT_TRUE(field.IsVisible());
        field.TypeText(c.typed);
        Focus(field.GetWidget(), false);
        r.Settle();
        EXPECT_EQ(field.GetText(), std::to_string(c.stored));
        EXPECT_EQ(r.List().GetRecordInfo(1)->value, c.stored);
        EXPECT_EQ(r.List().GetRecordInfo(1)->desc, std::to_string(c.stored) + " ms");
        EXPECT_EQ(r.Stored(), r.List().GetRecordItems());
    }

    // A delay typed and left by clicking another row belongs to the row it was typed for.
    QWidget* window = r.rig.window().Widget();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    r.ClickRow(3);
    auto& field = r.Get<DUI::MEdit>(kIdEventValueEdit);
    field.OnFocus(1);
    field.TypeText("300");
    r.ClickRow(1);
    EXPECT_EQ(r.List().GetRecordInfo(3)->value, 300);
    EXPECT_EQ(r.List().GetRecordInfo(1)->value, 10000);
    EXPECT_EQ(field.GetText(), "10000");
    EXPECT_EQ(r.Stored(), r.List().GetRecordItems());
}

}  // namespace
}  // namespace vellomir::test

// The key assignment page end to end: the real window and page (offscreen), the real worker, the model's
// SQLite file in the sandbox and the simulated Arc (keys 0 left, 1 right, 2 middle, 5 DPI, 4 forward,
// 3 back, listed in that order). A choice proves itself by the row it stored and the key table (and
// for a macro the macro frames) the mouse received.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowRig.h"
#include "TempDir.h"
#include "dui/CDeviceList.h"
#include "dui/MComboBox2.h"
#include "dui/MDialog.h"
#include "dui/MEdit.h"
#include "dui/MTabCtrl.h"
#include "dui/MouseCtrl.h"
#include "dui/MouseKeyCtrl.h"
#include "hid/Frame.h"
#include "sim/SimInterface.h"
#include "storage/KeyBindingStore.h"
#include "storage/MacroStore.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/KeyPage.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"
#include "ui/QtKeyEvents.h"

namespace vellomir::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kArc = 1;
constexpr int kKeysTab = 1;
constexpr int kDpiTab = 2;
constexpr std::uint8_t kKeyTableCommand = 0x09;
constexpr std::uint8_t kMacroCommand = 0x08;
// List rows of the Arc and the key values they stand for.
constexpr int kLeftRow = 0, kRightRow = 1, kMiddleRow = 2, kForwardRow = 4, kBackRow = 5;
constexpr int kRightKey = 1, kMiddleKey = 2, kForwardKey = 4, kBackKey = 3;
// evdev codes of the keys typed into the key field.
constexpr int kEvdevA = 30, kEvdevLeftShift = 42, kEvdevTab = 15, kEvdevKeypad7 = 71;

// The mouse's key table before any binding: keys 0 to 8, three bytes each.
const Bytes kDefaultTable = {0x10, 0x01, 0,    0x10, 0x02, 0, 0x10, 0x04, 0, 0x10, 0x08, 0, 0x10, 0x10,
                             0,    0x40, 0x01, 0,    0,    0, 0,    0,    0, 0,    0,    0, 0};

Bytes TableWith(std::initializer_list<std::pair<int, Bytes>> entries) {
    Bytes table = kDefaultTable;
    for (const auto& [key, entry] : entries)
        std::copy(entry.begin(), entry.end(), table.begin() + 3 * key);
    return table;
}

// The data bytes of every frame of `command` the mouse received: as many as the length byte says, or
// all 27 of the key table (whose length byte says 0x0F).
std::vector<Bytes> Frames(const sim::SimulatedDevice& device, std::uint8_t command) {
    std::vector<Bytes> frames;
    for (const sim::FrameRecord& record : device.Log(sim::kProtocolInterface)) {
        if (record.bytes.size() < kDataOffset + kDataBytes || record.bytes[kCommandOffset] != command)
            continue;
        const std::size_t length = command == kKeyTableCommand
                                       ? kDataBytes
                                       : std::min<std::size_t>(record.bytes[kLengthOffset], kDataBytes);
        frames.emplace_back(record.bytes.begin() + kDataOffset, record.bytes.begin() + kDataOffset + length);
    }
    return frames;
}

// A key the user presses in our window: its X11 keycode, with Num Lock on or off.
void PressKey(QWidget* widget, int evdev, int qtKey = Qt::Key_unknown, bool numLock = true) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, static_cast<quint32>(evdev + kX11KeycodeOffset),
                    0, numLock ? kNativeNumLockMask : 0);
    QCoreApplication::sendEvent(widget, &press);
}

void Focus(QWidget* widget, bool in) {
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

// The pointer moves to `point` of the widget, or leaves it.
void MovePointer(QWidget* widget, QPointF point) {
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void LeaveWidget(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

// The rig with the simulated Arc chosen, on the key tab. `beforeTab` runs once the model's database
// is open and while the page is out of view.
class KeyPageRig {
public:
    explicit KeyPageRig(const std::function<void()>& beforeTab = {}) : rig("arc") {
        EXPECT_TRUE(rig.WaitForStartup());
        EXPECT_TRUE(rig.WaitUntil([&] { return !rig.DeviceList().Listed().empty(); }));
        EXPECT_TRUE(rig.ChooseDevice(kArc));
        // The device view opens on the key tab; it is left and entered again after `beforeTab`.
        rig.TabBar().ChooseItem(kDpiTab);
        if (beforeTab) beforeTab();
        rig.TabBar().ChooseItem(kKeysTab);
        Quiet();
    }

    unsigned long Jobs() { return rig.JobsRun(); }
    void Quiet() { rig.Quiet(); }
    // Runs `change` and waits for the key job it queues.
    void ChangeAndWait(const std::function<void()>& change) { EXPECT_TRUE(rig.ChangeAndWait(change)); }
    // Runs `change`, which must store nothing and queue no job.
    void Refused(const std::function<void()>& change) {
        const unsigned long jobs = Jobs();
        const std::vector<KeyBinding> before = Stored();
        change();
        Quiet();
        EXPECT_EQ(Jobs(), jobs);
        EXPECT_EQ(Stored(), before);
    }

    int Profile() { return rig.window().session().state().CurrentProfile(); }
    std::vector<KeyBinding> Stored() {
        std::vector<KeyBinding> bindings;
        ListKeyBindings(Profile(), bindings);
        return bindings;
    }
    std::optional<KeyBinding> StoredFor(int key) {
        KeyBinding binding;
        if (!GetKeyBinding(Profile(), key, binding)) return std::nullopt;
        return binding;
    }
    const sim::SimulatedDevice& Mouse() { return *rig.devices().at(0); }
    Bytes LastKeyTable() {
        const auto frames = Frames(Mouse(), kKeyTableCommand);
        return frames.empty() ? Bytes{} : frames.back();
    }

    DUI::MouseKeyCtrl& List() { return Get<DUI::MouseKeyCtrl>(rig, kIdKeyList); }
    DUI::MComboBox2& Selector(int id) { return Get<DUI::MComboBox2>(rig, id); }
    void SelectRow(int row) {
        List().ClickItem(row);
        Quiet();
    }

    MainWindowRig rig;
};

// Expects the stored row of `key` to be this function and the mouse's last key table to hold `entry`
// for it.
void ExpectBinding(KeyPageRig& page, int key, int type, int value, int value2, const std::string& desc,
                   const Bytes& entry) {
    const std::optional<KeyBinding> stored = page.StoredFor(key);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->profile, page.Profile());
    EXPECT_EQ(stored->fn_layer, 0);
    EXPECT_EQ(stored->macro_type, type);
    EXPECT_EQ(stored->macro_value, value);
    EXPECT_EQ(stored->macro_value2, value2);
    EXPECT_EQ(stored->macro_desc, desc);
    EXPECT_EQ(page.Stored().size(), 1u);
    EXPECT_EQ(page.LastKeyTable(), TableWith({{key, entry}}));
}

TEST(KeyPageTest, BeforeAnyDeviceTheListHoldsSixPlaceholderKeys) {
    MainWindowRig rig("");
    ASSERT_TRUE(rig.WaitForStartup());
    auto& list = Get<DUI::MouseKeyCtrl>(rig, kIdKeyList);
    ASSERT_EQ(list.GetCount(), 6);
    const std::pair<const char*, int> keys[] = {{"Left click", 0}, {"Right click", 2}, {"Middle click", 1},
                                                {"Forward", 3},    {"Back", 4},        {"Profile switch", 7}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list.GetItemName(i), "Button " + std::to_string(i + 1));
        EXPECT_EQ(list.GetItemDescription(i), keys[i].first);
        EXPECT_EQ(list.GetItemData(i), keys[i].second);
    }
    EXPECT_EQ(list.GetSelectIndex(), 0);
    EXPECT_EQ(Get<DUI::MouseCtrl>(rig, kIdKeyPicture).GetCount(), 0);
}

TEST(KeyPageTest, AnItemOfEverySelectorReachesTheMouse) {
    KeyPageRig page;
    ASSERT_TRUE(page.Stored().empty());
    ASSERT_EQ(page.List().GetCount(), 6);
    page.SelectRow(kRightRow);
    EXPECT_TRUE(page.rig.Shown(kIdMouseSelector));

    struct Case {
        int selector;
        int item;
        int type;
        int value;
        const char* text;
        Bytes entry;
    } cases[] = {
        {kIdMouseSelector, 7, 1, 8, "Scroll down", {0x20, 0xFF, 0x00}},
        {kIdMediaSelector, 0, 3, 6, "Volume up", {0x80, 0xE9, 0x00}},
        {kIdShortcutSelector, 8, 8, 9, "Copy", {0x70, 0x01, 0x06}},
        {kIdDpiSelector, 1, 5, 1, "DPI +", {0x40, 0x02, 0x00}},
        {kIdSpecialSelector, 0, 6, 1, "Profile switch", {0x60, 0x04, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        page.ChangeAndWait([&] { page.Selector(c.selector).ChooseItem(c.item); });
        ExpectBinding(page, kRightKey, c.type, c.value, 0, c.text, c.entry);
        EXPECT_EQ(page.List().GetItemDescription(kRightRow), c.text);
    }

    // Selected again, the key shows its stored function: its group marked, its item chosen.
    page.SelectRow(kMiddleRow);
    EXPECT_TRUE(page.Selector(kIdMouseSelector).GetCheck());
    EXPECT_EQ(page.Selector(kIdMouseSelector).GetCurData(), 2);  // the middle key's own function
    page.SelectRow(kRightRow);
    EXPECT_TRUE(page.Selector(kIdSpecialSelector).GetCheck());
    EXPECT_FALSE(page.Selector(kIdMouseSelector).GetCheck());
    EXPECT_EQ(page.Selector(kIdSpecialSelector).GetCurData(), 1);
}

TEST(KeyPageTest, CapturedKeyWithShiftAndCtrlBecomesAKeyCombination) {
    KeyPageRig page;
    page.SelectRow(kMiddleRow);
    page.rig.Click(kIdKeyCombinationButton);
    ASSERT_TRUE(page.rig.Shown(kIdCombinationEdit));
    auto& field = Get<DUI::MEdit>(page.rig, kIdCombinationEdit);
    QWidget* edit = field.GetWidget();

    // OK with no key and no modifier stores nothing.
    page.Refused([&] { page.rig.Click(kIdApplyCombination); });

    Focus(edit, true);
    EXPECT_EQ(field.GetText(), "");
    PressKey(edit, kEvdevLeftShift);  // modifiers come from the toggles, not from the field
    EXPECT_EQ(field.GetText(), "");
    PressKey(edit, kEvdevTab, Qt::Key_Tab);
    EXPECT_EQ(field.GetText(), "Tab");
    PressKey(edit, kEvdevKeypad7, Qt::Key_unknown, false);
    EXPECT_EQ(field.GetText(), "Home");
    PressKey(edit, kEvdevA);
    EXPECT_EQ(field.GetText(), "A");
    Focus(edit, false);
    // Keys pressed after the field lost the focus are not captured.
    PressKey(edit, kEvdevTab, Qt::Key_Tab);
    EXPECT_EQ(field.GetText(), "A");

    page.rig.Click(kIdShiftToggle);
    page.rig.Click(kIdCtrlToggle);
    page.ChangeAndWait([&] { page.rig.Click(kIdApplyCombination); });
    ExpectBinding(page, kMiddleKey, 2, 4, 0x03, "Shift+ Ctrl + A", {0x70, 0x03, 0x04});
    EXPECT_EQ(page.List().GetItemDescription(kMiddleRow), "Shift+ Ctrl + A");
    // The panel stays open; closing it clears the toggles.
    EXPECT_TRUE(page.rig.Shown(kIdApplyCombination));
    page.rig.Click(kIdCombinationClose);
    EXPECT_FALSE(page.rig.Shown(kIdApplyCombination));
    EXPECT_FALSE(page.rig.Control(kIdShiftToggle)->GetCheck());
}

TEST(KeyPageTest, FireKeyNumbersAreClampedAndReachTheMouse) {
    KeyPageRig page;
    page.SelectRow(kForwardRow);
    page.rig.Click(kIdFireKeyButton);
    auto& interval = Get<DUI::MEdit>(page.rig, kIdFireKeyInterval);
    auto& times = Get<DUI::MEdit>(page.rig, kIdFireKeyTimes);
    EXPECT_EQ(interval.GetText(), "5");
    EXPECT_EQ(times.GetText(), "1");
    struct Case {
        DUI::MEdit* edit;
        const char* typed;
        const char* shown;
    } cases[] = {{&interval, "3", "5"},   {&interval, "300", "255"}, {&interval, "abc", "5"},
                 {&times, "300", "255"},  {&times, "abc", "0"},      {&times, "-4", "0"},
                 {&interval, "50", "50"}, {&times, "3", "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.edit->TypeText(c.typed);
        Focus(c.edit->GetWidget(), false);
        EXPECT_EQ(c.edit->GetText(), c.shown);
    }
    EXPECT_TRUE(page.Stored().empty());
    page.ChangeAndWait([&] { page.rig.Click(kIdApplyFireKey); });
    ExpectBinding(page, kForwardKey, 7, 50, 3, "Fire key", {0x30, 0x32, 0x03});

    // A number typed and applied without leaving the field is kept within range all the same.
    interval.TypeText("999");
    page.ChangeAndWait([&] { page.rig.Click(kIdApplyFireKey); });
    ExpectBinding(page, kForwardKey, 7, 255, 3, "Fire key", {0x30, 0xFF, 0x03});
    // Closing the panel starts it afresh.
    page.rig.Click(kIdFireKeyClose);
    EXPECT_EQ(interval.GetText(), "5");
    EXPECT_EQ(times.GetText(), "1");
}

TEST(KeyPageTest, DisableResetOneKeyAndResetAll) {
    KeyPageRig page;
    page.SelectRow(kBackRow);
    page.ChangeAndWait([&] { page.rig.Click(kIdDisableButton); });
    ExpectBinding(page, kBackKey, 9, 1, 0, "Disabled", {0x60, 0x00, 0x00});
    EXPECT_EQ(page.List().GetItemDescription(kBackRow), "Disabled");
    page.SelectRow(kRightRow);
    page.ChangeAndWait([&] { page.Selector(kIdMediaSelector).ChooseItem(2); });  // mute
    EXPECT_EQ(page.LastKeyTable(),
              TableWith({{kRightKey, {0x80, 0xE2, 0x00}}, {kBackKey, {0x60, 0x00, 0x00}}}));

    std::vector<std::string> asked;
    auto answer = [&asked](int result) {
        return [&asked, result](DUI::MDialog& dialog) -> std::optional<int> {
            asked.push_back(dialog.GetWindowText());
            return result;
        };
    };
    page.SelectRow(kBackRow);
    {
        DUI::ScopedModalResponder responder(answer(DUI::kModalCancel));
        page.Refused([&] { page.rig.Click(kIdResetKey); });
    }
    {
        DUI::ScopedModalResponder responder(answer(DUI::kModalOK));
        page.ChangeAndWait([&] { page.rig.Click(kIdResetKey); });
    }
    // Only the back key's row went; the list shows its default function again.
    EXPECT_FALSE(page.StoredFor(kBackKey).has_value());
    ASSERT_TRUE(page.StoredFor(kRightKey).has_value());
    EXPECT_EQ(page.List().GetItemDescription(kBackRow), "Back");
    EXPECT_EQ(page.LastKeyTable(), TableWith({{kRightKey, {0x80, 0xE2, 0x00}}}));

    {
        DUI::ScopedModalResponder responder(answer(DUI::kModalOK));
        page.ChangeAndWait([&] { page.rig.Click(kIdResetAllKeys); });
    }
    EXPECT_TRUE(page.Stored().empty());
    EXPECT_EQ(page.List().GetItemDescription(kRightRow), "Right click");
    EXPECT_EQ(page.List().GetSelectIndex(), 0);
    EXPECT_EQ(page.LastKeyTable(), kDefaultTable);
    EXPECT_EQ(asked, std::vector<std::string>(3, CUIMessageBox::kWindowText));
}

TEST(KeyPageTest, TheKeyWithValueZeroTakesNoFunctionButResets) {
    KeyPageRig page;
    page.SelectRow(kLeftRow);
    int boxes = 0;
    DUI::ScopedModalResponder responder([&boxes](DUI::MDialog& dialog) -> std::optional<int> {
        EXPECT_EQ(dialog.GetWindowText(), CUIMessageBox::kWindowText);
        ++boxes;
        return DUI::kModalOK;
    });
    page.Refused([&] { page.Selector(kIdMediaSelector).ChooseItem(0); });
    // The selector shows the key's own function again, not the refused choice.
    EXPECT_EQ(page.Selector(kIdMediaSelector).GetCurSel(), 3);
    page.Refused([&] { page.rig.Click(kIdDisableButton); });
    page.Refused([&] { page.rig.Click(kIdKeyCombinationButton); });
    page.Refused([&] { page.rig.Click(kIdFireKeyButton); });
    EXPECT_FALSE(page.rig.Shown(kIdCombinationEdit));
    EXPECT_FALSE(page.rig.Shown(kIdApplyFireKey));
    EXPECT_EQ(boxes, 4);
    // Choosing it on the picture is the same key.
    Get<DUI::MouseCtrl>(page.rig, kIdKeyPicture).ClickLabel(kRightRow);
    EXPECT_EQ(page.List().GetSelectIndex(), kRightRow);
    Get<DUI::MouseCtrl>(page.rig, kIdKeyPicture).ClickLabel(kLeftRow);
    page.Refused([&] { page.Selector(kIdMouseSelector).ChooseItem(1); });
    EXPECT_EQ(boxes, 5);
    // Resetting it asks (and is answered OK) and writes the key table.
    page.ChangeAndWait([&] { page.rig.Click(kIdResetKey); });
    EXPECT_EQ(boxes, 6);
    EXPECT_EQ(page.LastKeyTable(), kDefaultTable);
}

TEST(KeyPageTest, AMacroTravelsWithItsKeyAndFollowsItsName) {
    int macro = 0;
    KeyPageRig page([&macro] {
        macro = CreateMacro("Custom 1");
        ASSERT_GT(macro, 0);
        // A down, 30 ms, A up.
        std::vector<MacroEvent> events = {{.macro_id = macro, .type = 2, .record_index = 0, .value = 65},
                                          {.macro_id = macro, .type = 1, .record_index = 1, .value = 30},
                                          {.macro_id = macro, .type = 3, .record_index = 2, .value = 65}};
        ASSERT_TRUE(ReplaceMacroEvents(macro, events));
    });
    auto& macros = page.Selector(kIdMacroSelector);
    ASSERT_EQ(macros.GetCount(), 1);
    EXPECT_EQ(macros.GetItemText(0), "Custom 1");

    page.SelectRow(kMiddleRow);
    const unsigned long jobs = page.Jobs();
    page.rig.devices().at(0)->ClearLog();
    page.ChangeAndWait([&] { macros.ChooseItem(0); });
    EXPECT_EQ(page.Jobs(), jobs + 1);
    // The macro goes first, under the key's value, then the key table with the key's macro entry
    // (played once: 0x20 with the count).
    EXPECT_EQ(Frames(page.Mouse(), kMacroCommand),
              (std::vector<Bytes>{{0x02, 0x30, 0x1E, 0x00, 0x04, 0xB0, 0x01, 0x00, 0x04}}));
    ExpectBinding(page, kMiddleKey, 4, macro, 0, "Custom 1", {0x90, 0x22, 0x01});

    // Renamed on the macro page: the binding's description follows in the store and, when the page
    // comes back into view, in the list.
    ASSERT_TRUE(RenameMacro(macro, "Sprint"));
    ASSERT_TRUE(RenameMacroBindings(page.Profile(), macro, "Sprint"));
    page.rig.TabBar().ChooseItem(kDpiTab);
    page.rig.TabBar().ChooseItem(kKeysTab);
    page.Quiet();
    EXPECT_EQ(page.List().GetItemDescription(kMiddleRow), "Sprint");
    EXPECT_EQ(macros.GetItemText(0), "Sprint");

    // Deleted while bound: the key keeps its stored text, the selector shows no other macro, and the
    // next key table gives the key its default entry.
    ASSERT_TRUE(DeleteMacro(macro));
    page.rig.TabBar().ChooseItem(kDpiTab);
    page.rig.TabBar().ChooseItem(kKeysTab);
    page.Quiet();
    page.SelectRow(kMiddleRow);
    EXPECT_EQ(macros.GetCount(), 0);
    EXPECT_TRUE(macros.GetCheck());
    EXPECT_EQ(macros.GetCurSel(), -1);
    EXPECT_EQ(page.List().GetItemDescription(kMiddleRow), "Sprint");
    page.SelectRow(kRightRow);
    page.ChangeAndWait([&] { page.Selector(kIdMouseSelector).ChooseItem(0); });
    EXPECT_EQ(page.LastKeyTable(), TableWith({{kRightKey, {0x10, 0x01, 0x00}}}));
}

// The key under the pointer lights up in both key controls, whichever the pointer is over; pointing
// chooses nothing.
TEST(KeyPageTest, TheKeyUnderThePointerLightsUpInTheListAndOnThePicture) {
    KeyPageRig page;
    auto& list = page.List();
    auto& picture = Get<DUI::MouseCtrl>(page.rig, kIdKeyPicture);
    const auto hovered = [&] { return std::pair(list.GetHoverIndex(), picture.GetHoverIndex()); };
    ASSERT_EQ(hovered(), std::pair(-1, -1));
    const unsigned long jobs = page.Jobs();

    MovePointer(list.GetWidget(), list.ItemRect(kMiddleRow).center());
    EXPECT_EQ(hovered(), std::pair(kMiddleRow, kMiddleRow));
    MovePointer(list.GetWidget(), list.ItemRect(kBackRow).center());
    EXPECT_EQ(hovered(), std::pair(kBackRow, kBackRow));
    // Below the last row there is no key.
    MovePointer(list.GetWidget(), list.ItemRect(kBackRow).bottomLeft() + QPointF(10, list.GetItemHeight()));
    EXPECT_EQ(hovered(), std::pair(-1, -1));
    MovePointer(list.GetWidget(), list.ItemRect(kRightRow).center());
    LeaveWidget(list.GetWidget());
    EXPECT_EQ(hovered(), std::pair(-1, -1));

    MovePointer(picture.GetWidget(), picture.TagRect(kForwardRow).center());
    EXPECT_EQ(hovered(), std::pair(kForwardRow, kForwardRow));
    LeaveWidget(picture.GetWidget());
    EXPECT_EQ(hovered(), std::pair(-1, -1));

    page.Quiet();
    EXPECT_EQ(list.GetSelectIndex(), kLeftRow);
    EXPECT_EQ(picture.GetSelectIndex(), kLeftRow);
    EXPECT_EQ(page.Jobs(), jobs);
}

// After a language switch the keys, the selectors and the bindings' descriptions come in the new
// language; a macro named in another language shows the new language's default word.
TEST(KeyPageTest, ALanguageSwitchRenamesKeysAndDescribesBindingsAnew) {
    KeyPageRig page([] { ASSERT_GT(CreateMacro("Custom 1"), 0); });
    page.SelectRow(kRightRow);
    page.ChangeAndWait([&] { page.Selector(kIdMediaSelector).ChooseItem(2); });  // mute
    page.SelectRow(kMiddleRow);
    page.ChangeAndWait([&] { page.Selector(kIdMacroSelector).ChooseItem(0); });

    const auto chinese = [](int id) {
        return ReadLanguageText(BuiltProgramFolder(), kSimplifiedChinese, id);
    };
    ASSERT_NE(chinese(kTextLeftClick), page.List().GetItemName(kLeftRow));
    page.rig.window().ChangeLanguage(kSimplifiedChinese);
    ASSERT_TRUE(
        page.rig.WaitUntil([&] { return page.List().GetItemName(kLeftRow) == chinese(kTextLeftClick); }));
    page.Quiet();
    EXPECT_EQ(Get<DUI::MouseCtrl>(page.rig, kIdKeyPicture).GetLabelText(kLeftRow), chinese(kTextLeftClick));
    EXPECT_EQ(page.List().GetItemDescription(kLeftRow), chinese(kTextLeftClick));
    EXPECT_EQ(page.List().GetItemDescription(kRightRow), chinese(kTextMute));
    EXPECT_EQ(page.List().GetItemDescription(kMiddleRow), chinese(kTextCustomWord) + " 1");
    EXPECT_EQ(page.Selector(kIdMediaSelector).GetItemText(2), chinese(kTextMute));
    EXPECT_EQ(page.Selector(kIdMacroSelector).GetItemText(0), chinese(kTextCustomWord) + " 1");
    // The page shows the first key again.
    EXPECT_EQ(page.List().GetSelectIndex(), 0);
}

}  // namespace
}  // namespace vellomir::test

// The macro page end to end: the real window and page (offscreen), the real worker, the model's SQLite
// file in the sandbox and the simulated Arc. Keys reach the recorder as key events of our own window;
// the recorder's clock is the page's tick source, so delays are set, never waited for. A change proves
// itself by the rows stored and, for a bound macro, by the frames the mouse received.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowRig.h"
#include "TempDir.h"
#include "dui/CDeviceList.h"
#include "dui/CRecordList.h"
#include "dui/MComboBox2.h"
#include "dui/MDialog.h"
#include "dui/MEdit.h"
#include "dui/MTabCtrl.h"
#include "dui/MacroList.h"
#include "dui/MenuWnd.h"
#include "dui/MouseKeyCtrl.h"
#include "hid/Frame.h"
#include "macros/MacroFiles.h"
#include "sim/SimInterface.h"
#include "storage/KeyBindingStore.h"
#include "storage/MacroStore.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "ui/FileDialogs.h"
#include "ui/KeyPage.h"
#include "ui/MacroEventEditor.h"
#include "ui/MacroPage.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"
#include "ui/QtKeyEvents.h"

namespace vellomir::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kArc = 1;
constexpr int kKeysTab = 1;
constexpr int kDpiTab = 2;
constexpr int kMacrosTab = 3;
constexpr int kMiddleKey = 2, kMiddleRow = 2;
constexpr std::uint8_t kMacroCommand = 0x08;
// evdev codes of the keys pressed.
constexpr int kEvdevA = 30, kEvdevB = 48, kEvdevLeftShift = 42, kEvdevRightShift = 54, kEvdevKeypad7 = 71,
              kEvdevHome = 102, kEvdevKeypadEnter = 96;

struct Row {
    std::string desc;
    int type;
    int value;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.desc << ", " << row.type << ", " << row.value << "}";
}

Row Down(const std::string& name, int code) {
    return {"\u2193  " + name, 2, code};
}
Row Up(const std::string& name, int code) {
    return {"\u2191  " + name, 3, code};
}
Row Delay(int ms) {
    return {std::to_string(ms) + " ms", 1, ms};
}

// The rig with the simulated Arc chosen, on the macro tab; `beforeTab` runs once the model's database
// is open, and the page then reads the macros again as the worker's refresh would have it.
class MacroPageRig {
public:
    explicit MacroPageRig(const std::function<void()>& beforeTab = {}) : rig("arc") {
        EXPECT_TRUE(rig.WaitForStartup());
        EXPECT_TRUE(rig.WaitUntil([&] { return !rig.DeviceList().Listed().empty(); }));
        EXPECT_TRUE(rig.ChooseDevice(kArc));
        rig.TabBar().ChooseItem(kDpiTab);
        Quiet();
        if (beforeTab) {
            beforeTab();
            Page().Refresh(true);
        }
        rig.TabBar().ChooseItem(kMacrosTab);
        Quiet();
        Page().SetTickSource([this] { return ticks; });
    }

    MacroPage& Page() { return *dynamic_cast<MacroPage*>(rig.window().page(kIdPageMacros)); }
    DUI::MacroList& List() { return Get<DUI::MacroList>(rig, kIdMacroList); }
    DUI::CRecordList& Events() { return Get<DUI::CRecordList>(rig, kIdEventList); }
    void Quiet() {
        // Window messages (the menus' choices) are delivered by the event loop.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            rig.Settle();
        }
    }
    void Click(int id) {
        rig.Click(id);
        Quiet();
    }

    // A key of our window pressed or released at tick `at`.
    void Key(int evdev, bool released, std::uint32_t at, bool numLock = true) {
        ticks = at;
        QKeyEvent event(released ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                        static_cast<quint32>(evdev + kX11KeycodeOffset), 0, numLock ? kNativeNumLockMask : 0);
        QCoreApplication::sendEvent(rig.window().Widget(), &event);
    }
    void Tap(int evdev, std::uint32_t at, bool numLock = true) {
        Key(evdev, false, at, numLock);
        Key(evdev, true, at, numLock);
    }

    std::vector<Row> Shown() {
        std::vector<Row> rows;
        for (const DUI::RecordItem& item : Events().GetRecordItems())
            rows.push_back({item.desc, item.type, item.value});
        return rows;
    }
    std::vector<MacroEvent> StoredEvents(int macro) {
        std::vector<MacroEvent> events;
        ListMacroEvents(macro, events);
        return events;
    }
    std::vector<Row> Stored(int macro) {
        std::vector<Row> rows;
        const std::vector<MacroEvent> events = StoredEvents(macro);
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].record_index, static_cast<int>(i));
            rows.push_back({events[i].desc, events[i].type, events[i].value});
        }
        return rows;
    }
    std::vector<MacroInfo> Macros() {
        std::vector<MacroInfo> macros;
        ListMacros(macros);
        return macros;
    }
    MacroInfo StoredMacro(int id) {
        MacroInfo macro;
        EXPECT_TRUE(GetMacro(id, macro));
        return macro;
    }
    // A new macro, selected, with the delay choice `delayRadio`.
    int NewMacro(int delayRadio) {
        Click(kIdNewMacro);
        Click(delayRadio);
        return Page().SelectedMacro();
    }
    int Profile() { return rig.window().session().state().CurrentProfile(); }

    std::uint32_t ticks = 1000;
    MainWindowRig rig;
};

// Answers every message box with OK and counts them.
class BoxCounter {
public:
    BoxCounter()
        : responder_([this](DUI::MDialog&) -> std::optional<int> {
              ++boxes;
              return DUI::kModalOK;
          }) {}
    int boxes = 0;

private:
    DUI::ScopedModalResponder responder_;
};

TEST(MacroPageTest, NewRenameAndRemoveKeepListStoreAndBindingsInStep) {
    MacroPageRig page;
    EXPECT_EQ(page.List().GetItemCount(), 0);
    page.Click(kIdNewMacro);
    page.Click(kIdNewMacro);
    const std::vector<MacroInfo> macros = page.Macros();
    ASSERT_EQ(macros.size(), 2u);
    EXPECT_EQ(macros[0].name, "Custom 1");
    EXPECT_EQ(macros[1].name, "Custom 2");
    EXPECT_EQ((std::pair{macros[1].play_type, macros[1].delay_type}), (std::pair{0, 1}));
    EXPECT_EQ(page.List().GetItemText(1), "Custom 2");
    EXPECT_EQ(page.List().GetCurSel(), 1);
    EXPECT_EQ(page.rig.Title(kIdMacroNameLabel), "Custom 2");
    const int first = macros[0].macro_id;

    // The first macro bound to the middle key in this profile and in another one.
    const int profile = page.Profile();
    const int other = profile == 1 ? 2 : 1;
    for (int p : {profile, other}) {
        ASSERT_GT(SaveKeyBinding({.profile = p,
                                  .key_code = kMiddleKey,
                                  .macro_type = 4,
                                  .macro_value = first,
                                  .macro_desc = "Custom 1"}),
                  0);
    }
    page.List().RenameItem(0, "Sprint");
    page.Quiet();
    EXPECT_EQ(page.StoredMacro(first).name, "Sprint");
    KeyBinding binding;
    ASSERT_TRUE(GetKeyBinding(profile, kMiddleKey, binding));
    EXPECT_EQ(binding.macro_desc, "Sprint");
    ASSERT_TRUE(GetKeyBinding(other, kMiddleKey, binding));
    EXPECT_EQ(binding.macro_desc, "Custom 1");
    // An empty name gives the item its stored name back.
    page.List().RenameItem(0, "");
    page.Quiet();
    EXPECT_EQ(page.List().GetItemText(0), "Sprint");
    EXPECT_EQ(page.StoredMacro(first).name, "Sprint");

    // The key page shows the new name for the key and in its macro selector.
    page.rig.TabBar().ChooseItem(kKeysTab);
    page.Quiet();
    EXPECT_EQ(Get<DUI::MouseKeyCtrl>(page.rig, kIdKeyList).GetItemDescription(kMiddleRow), "Sprint");
    EXPECT_EQ(Get<DUI::MComboBox2>(page.rig, kIdMacroSelector).GetItemText(0), "Sprint");
    page.rig.TabBar().ChooseItem(kMacrosTab);
    page.Quiet();

    // In another language the default name shows that language's word; an edit that leaves the shown
    // name as it is keeps the stored one.
    const std::string custom = ReadLanguageText(BuiltProgramFolder(), kSimplifiedChinese, kTextCustomWord);
    page.rig.window().ChangeLanguage(kSimplifiedChinese);
    ASSERT_TRUE(page.rig.WaitUntil([&] { return page.List().GetItemText(1) == custom + " 2"; }));
    page.Quiet();
    EXPECT_EQ(page.List().GetItemText(0), "Sprint");
    page.List().RenameItem(1, custom + " 2");
    page.Quiet();
    EXPECT_EQ(page.Macros()[1].name, "Custom 2");
    EXPECT_EQ(page.List().GetItemText(1), custom + " 2");

    // Removing the selected macro selects the one before it and shows its own events.
    page.List().ClickItem(1);
    page.Quiet();
    page.Click(kIdRemoveMacro);
    EXPECT_EQ(page.Macros().size(), 1u);
    EXPECT_EQ(page.List().GetItemCount(), 1);
    EXPECT_EQ(page.Page().SelectedMacro(), first);
    EXPECT_EQ(page.Page().Editor().MacroId(), first);
    ASSERT_TRUE(GetKeyBinding(profile, kMiddleKey, binding));  // bindings stay
    page.Click(kIdRemoveMacro);
    EXPECT_TRUE(page.Macros().empty());
    EXPECT_EQ(page.List().GetItemCount(), 0);
    EXPECT_EQ(page.Page().Editor().MacroId(), 0);
    EXPECT_EQ(page.Events().GetItemCount(), 0);
}

TEST(MacroPageTest, RecordedKeysGiveTheirSideAndKeypadCodesAndLockThePage) {
    MacroPageRig page;
    BoxCounter boxes;
    // Without a macro the recorder does not start.
    page.Click(kIdRecordButton);
    EXPECT_EQ(boxes.boxes, 1);
    EXPECT_FALSE(page.Page().Recording());

    // Until a macro's stored events are shown (their read held back here), the record button does
    // nothing: the rows it recorded would be replaced by them.
    page.Click(kIdNewMacro);
    const int macro = page.NewMacro(kIdNoDelay);
    std::promise<void> release;
    page.rig.window().session().tasks().Run([held = release.get_future().share()] { held.wait(); });
    page.List().ClickItem(0);
    page.List().ClickItem(1);
    ASSERT_TRUE(page.Page().Editor().Loading());
    page.rig.Click(kIdRecordButton);
    EXPECT_FALSE(page.Page().Recording());
    release.set_value();
    page.Quiet();
    ASSERT_EQ(page.Page().SelectedMacro(), macro);
    page.Click(kIdRecordButton);
    ASSERT_TRUE(page.Page().Recording());
    EXPECT_EQ(page.rig.Title(kIdRecordButton), "Stop recording");
    for (int id : std::initializer_list<int>{kIdMacroList, kIdNewMacro, kIdRemoveMacro, kIdNoDelay,
                                             kIdPlayCount, kIdTabBar, kIdProfileButton})
        EXPECT_FALSE(page.rig.Control(id)->IsEnabled()) << id;
    EXPECT_TRUE(page.rig.Control(kIdRecordButton)->IsEnabled());

    page.Tap(kEvdevLeftShift, 1000);
    page.Tap(kEvdevRightShift, 1000);
    page.Tap(kEvdevKeypad7, 1000, false);
    page.Tap(kEvdevHome, 1000, false);
    page.Tap(kEvdevKeypadEnter, 1000);
    page.Click(kIdRecordButton);
    EXPECT_FALSE(page.Page().Recording());

    const std::vector<Row> expected = {
        Down("Shift", 160),     Up("Shift", 160),     Down("RShift", 161), Up("RShift", 161),
        Down("Home", 103),      Up("Home", 103),      Down("Home", 36),    Up("Home", 36),
        Down("Num Enter", 108), Up("Num Enter", 108),
    };
    EXPECT_EQ(page.Shown(), expected);
    EXPECT_EQ(page.Stored(macro), expected);
    // Each row has a stamp of its own.
    const std::vector<MacroEvent> events = page.StoredEvents(macro);
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_NE(events[i].delay_time, events[i - 1].delay_time);

    EXPECT_EQ(page.rig.Title(kIdRecordButton), "Start recording");
    for (int id : std::initializer_list<int>{kIdMacroList, kIdNewMacro, kIdTabBar, kIdProfileButton})
        EXPECT_TRUE(page.rig.Control(id)->IsEnabled()) << id;
    // Keys after the recording are not taken.
    page.Tap(kEvdevA, 2000);
    page.Quiet();
    EXPECT_EQ(page.Shown().size(), expected.size());
    EXPECT_EQ(boxes.boxes, 1);
}

// Unplugging the mouse ends a recording as the record button would: its rows are stored and the window
// is unlocked.
TEST(MacroPageTest, UnpluggingTheMouseEndsTheRecording) {
    MacroPageRig page;
    const int macro = page.NewMacro(kIdNoDelay);
    page.Click(kIdRecordButton);
    page.Tap(kEvdevA, 1000);
    page.rig.backend().Unplug(page.rig.devices().at(0));
    ASSERT_TRUE(page.rig.WaitUntil([&] { return !page.Page().Recording(); }));
    page.Quiet();
    EXPECT_EQ(page.Stored(macro), (std::vector<Row>{Down("A", 65), Up("A", 65)}));
    EXPECT_TRUE(page.rig.Control(kIdTabBar)->IsEnabled());
    EXPECT_TRUE(page.rig.Control(kIdProfileButton)->IsEnabled());
}

TEST(MacroPageTest, RecordedDelaysAreCappedAndFixedDelaysGoBetweenEvents) {
    MacroPageRig page;
    const int recorded = page.NewMacro(kIdRecordDelays);
    page.Click(kIdRecordButton);
    page.Key(kEvdevA, false, 1000);
    page.Key(kEvdevA, true, 1040);
    page.Key(kEvdevB, false, 41040);  // 40 s later
    page.Key(kEvdevB, true, 41045);
    page.ticks = 41545;
    page.Click(kIdRecordButton);
    const std::vector<Row> keys = {Down("A", 65), Delay(40), Up("A", 65), Delay(31000),
                                   Down("B", 66), Delay(5),  Up("B", 66)};
    // The time after the last key is a row of the list, stored with the next change.
    std::vector<Row> shown = keys;
    shown.push_back(Delay(500));
    EXPECT_EQ(page.Shown(), shown);
    EXPECT_EQ(page.Stored(recorded), keys);

    const int fixed = page.NewMacro(kIdFixedDelay);
    EXPECT_EQ(Get<DUI::MEdit>(page.rig, kIdFixedDelayEdit).GetText(), "10");
    page.Click(kIdRecordButton);
    page.Tap(kEvdevA, 5000);
    page.Tap(kEvdevB, 90000);
    page.Click(kIdRecordButton);
    const std::vector<Row> interleaved = {Down("A", 65), Delay(10), Up("A", 65), Delay(10),
                                          Down("B", 66), Delay(10), Up("B", 66)};
    EXPECT_EQ(page.Stored(fixed), interleaved);
    shown = interleaved;
    shown.push_back(Delay(10));
    EXPECT_EQ(page.Shown(), shown);
}

TEST(MacroPageTest, RecordingStopsAtThirtyEventsAlsoWhenADelayRowReachesTheLimit) {
    MacroPageRig page;
    BoxCounter boxes;
    const int macro = page.NewMacro(kIdNoDelay);
    page.Click(kIdRecordButton);
    for (int i = 0; i < 16; ++i)
        page.Tap(kEvdevA, 1000 + i);
    page.Quiet();
    EXPECT_FALSE(page.Page().Recording());
    EXPECT_EQ(boxes.boxes, 1);
    EXPECT_EQ(page.Events().GetEventCount(), 30);
    EXPECT_EQ(page.Stored(macro).size(), 30u);
    EXPECT_TRUE(page.rig.Control(kIdTabBar)->IsEnabled());

    // A full list with fixed delays: the delay before the next key reaches the limit, and the key's
    // own row never comes.
    page.Click(kIdFixedDelay);
    page.Click(kIdRecordButton);
    page.Key(kEvdevB, false, 5000);
    page.Quiet();
    EXPECT_FALSE(page.Page().Recording());
    EXPECT_EQ(boxes.boxes, 2);
    std::vector<Row> stored = page.Stored(macro);
    ASSERT_EQ(stored.size(), 31u);
    EXPECT_EQ(stored.back(), Delay(10));
    EXPECT_EQ(page.Events().GetEventCount(), 30);
}

TEST(MacroPageTest, PlayAndDelayChoicesAreStoredWithinRange) {
    MacroPageRig page;
    const int macro = page.NewMacro(kIdFixedDelay);
    EXPECT_EQ(page.StoredMacro(macro).delay_type, 2);
    EXPECT_EQ(page.StoredMacro(macro).delay_time, 10);

    auto& delay = Get<DUI::MEdit>(page.rig, kIdFixedDelayEdit);
    auto& count = Get<DUI::MEdit>(page.rig, kIdPlayCountEdit);
    struct Case {
        DUI::MEdit* edit;
        const char* typed;
        const char* shown;
        int delayTime, playTimes;
    } cases[] = {
        {&delay, "20000", "10000", 10000, 1},
        {&delay, "0", "1", 1, 1},
        {&delay, "", "10", 10, 1},
        {&count, "0", "1", 10, 1},
        {&count, "999", "999", 10, 999},
        {&count, "7", "7", 10, 7},
    };
    page.Click(kIdPlayCount);
    EXPECT_EQ(count.GetText(), "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.edit->TypeText(c.typed);
        c.edit->OnFocus(1);
        c.edit->OnFocus(0);
        page.Quiet();
        EXPECT_EQ(c.edit->GetText(), c.shown);
        const MacroInfo stored = page.StoredMacro(macro);
        EXPECT_EQ(stored.delay_time, c.delayTime);
        EXPECT_EQ(stored.play_type, 0);
        EXPECT_EQ(stored.play_times, c.playTimes);
    }
    page.Click(kIdPressAgainToStop);
    page.Click(kIdNoDelay);
    MacroInfo stored = page.StoredMacro(macro);
    EXPECT_EQ((std::vector{stored.play_type, stored.play_times, stored.delay_type, stored.delay_time}),
              (std::vector{2, 1, 0, 0}));
    EXPECT_FALSE(delay.IsEnabled());
    EXPECT_FALSE(count.IsEnabled());

    // Shown again from the store when the macro is chosen again.
    page.Click(kIdNewMacro);
    page.List().ClickItem(0);
    page.Quiet();
    EXPECT_TRUE(page.rig.Control(kIdPressAgainToStop)->GetCheck());
    EXPECT_TRUE(page.rig.Control(kIdNoDelay)->GetCheck());
}

TEST(MacroPageTest, ExportedMacrosComeBackAsNewMacros) {
    int macro = 0;
    MacroPageRig page([&macro] {
        macro = CreateMacro("Custom 1");
        ASSERT_GT(macro, 0);
        ASSERT_TRUE(UpdateMacro({.macro_id = macro,
                                 .name = "Custom 1",
                                 .play_type = 0,
                                 .play_times = 3,
                                 .delay_type = 2,
                                 .delay_time = 25}));
        ASSERT_TRUE(ReplaceMacroEvents(
            macro,
            {{.macro_id = macro,
              .type = 2,
              .record_index = 0,
              .value = 65,
              .delay_time = 7,
              .desc = "\u2193  A"},
             {.macro_id = macro, .type = 1, .record_index = 1, .value = 25, .delay_time = 8, .desc = "25 ms"},
             {.macro_id = macro,
              .type = 3,
              .record_index = 2,
              .value = 65,
              .delay_time = 7,
              .desc = "\u2191  A"}}));
    });
    ASSERT_EQ(page.List().GetItemCount(), 1);
    TempDir folder;
    std::vector<FileDialogRequest> asked;
    std::filesystem::path answer;
    ScopedFileDialogResponder files(
        [&](const FileDialogRequest& request) -> std::optional<std::filesystem::path> {
            asked.push_back(request);
            return answer;
        });
    auto menu = [&](int item, const std::filesystem::path& file) {
        answer = file;
        page.List().ClickMenuButton(0);
        ASSERT_TRUE(DUI::MenuWnd::IsOpen());
        ASSERT_TRUE(DUI::MenuWnd::ChooseItem(item));
        page.Quiet();
    };

    // Saved without an extension, the file gets .xml.
    menu(macro_list_item::kExportMacro, folder / "one");
    ASSERT_TRUE(std::filesystem::exists(folder / "one.xml"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, FileDialogKind::kSave);
    EXPECT_EQ(asked[0].filter, "Macro (*.xml)");
    menu(macro_list_item::kImportMacro, folder / "one.xml");

    std::vector<MacroInfo> macros = page.Macros();
    ASSERT_EQ(macros.size(), 2u);
    const int copy = macros[1].macro_id;
    MacroInfo expected = page.StoredMacro(macro);
    expected.macro_id = copy;
    EXPECT_EQ(macros[1], expected);
    std::vector<MacroEvent> events = page.StoredEvents(macro);
    for (MacroEvent& event : events) {
        event.record_id = 0;
        event.macro_id = copy;
    }
    std::vector<MacroEvent> copied = page.StoredEvents(copy);
    for (MacroEvent& event : copied)
        event.record_id = 0;
    EXPECT_EQ(copied, events);
    // Listed by its stored name, without changing the selection.
    EXPECT_EQ(page.List().GetItemCount(), 2);
    EXPECT_EQ(page.List().GetItemData(1), copy);
    EXPECT_EQ(page.List().GetCurSel(), 0);

    // Every macro into one file, and back as two more.
    menu(macro_list_item::kExportMacroList, folder / "all.xml");
    menu(macro_list_item::kImportMacroList, folder / "all.xml");
    EXPECT_EQ(page.Macros().size(), 4u);
    EXPECT_EQ(page.List().GetItemCount(), 4);
    EXPECT_EQ(page.StoredEvents(page.Macros()[3].macro_id).size(), 3u);
}

TEST(MacroPageTest, AFileThatCannotBeImportedChangesNothingAndSaysSo) {
    MacroPageRig page([] { ASSERT_GT(CreateMacro("Custom 1"), 0); });
    TempDir folder;
    std::string oversized =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<macro>\n<macroinfo "
        "macro_name=\"Big\"/>\n<macroitems>\n";
    for (int i = 0; i < 201; ++i)
        oversized += "<item desc=\"1 ms\" index=\"" + std::to_string(i) +
                     "\" type=\"1\" value=\"1\" timestamp=\"1\"/>\n";
    oversized += "</macroitems>\n</macro>\n";
    const MacroFileEntry entry{.info = {.name = "Two", .play_times = 1}, .events = {}};
    struct Case {
        const char* name;
        std::string content;
        int item;
    } cases[] = {
        {"malformed.xml", "<?xml version=\"1.0\"?>\n<macro><macroinfo macro_name=\"X\"",
         macro_list_item::kImportMacro},
        {"profile.xml", "<?xml version=\"1.0\"?>\n<profile><macroinfo macro_name=\"X\"/></profile>\n",
         macro_list_item::kImportMacro},
        {"oversized.xml", oversized, macro_list_item::kImportMacro},
        {"list.xml", MultiMacroXml({entry}), macro_list_item::kImportMacro},
        {"single.xml", SingleMacroXml(entry), macro_list_item::kImportMacroList},
    };
    const std::vector<MacroInfo> before = page.Macros();
    BoxCounter boxes;
    std::filesystem::path answer;
    ScopedFileDialogResponder files([&](const FileDialogRequest&) { return std::optional(answer); });
    int expectedBoxes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = folder.Write(c.name, c.content);
        page.List().ClickMenuButton(0);
        ASSERT_TRUE(DUI::MenuWnd::ChooseItem(c.item));
        page.Quiet();
        EXPECT_EQ(boxes.boxes, ++expectedBoxes);
        EXPECT_EQ(page.Macros(), before);
        EXPECT_EQ(page.List().GetItemCount(), 1);
    }
    // A file that is not there: nothing to say.
    answer = folder / "missing.xml";
    page.List().ClickMenuButton(0);
    ASSERT_TRUE(DUI::MenuWnd::ChooseItem(macro_list_item::kImportMacro));
    page.Quiet();
    EXPECT_EQ(boxes.boxes, expectedBoxes);
    EXPECT_EQ(page.Macros(), before);
}

// Recorded on the macro page, bound on the key page: the mouse receives the macro's events.
TEST(MacroPageTest, ABoundMacroReachesTheMouseAsItsFramesEachTimeItChanges) {
    MacroPageRig page;
    const int macro = page.NewMacro(kIdRecordDelays);
    page.rig.TabBar().ChooseItem(kKeysTab);
    page.Quiet();
    Get<DUI::MouseKeyCtrl>(page.rig, kIdKeyList).ClickItem(kMiddleRow);
    page.Quiet();
    {
        const unsigned long jobs = page.rig.window().session().worker().JobsRun();
        Get<DUI::MComboBox2>(page.rig, kIdMacroSelector).ChooseItem(0);
        page.Quiet();
        ASSERT_TRUE(page.rig.WaitForJobs(jobs + 1));
        page.Quiet();
    }
    page.rig.TabBar().ChooseItem(kMacrosTab);
    page.Quiet();
    ASSERT_EQ(page.Page().SelectedMacro(), macro);

    // The macro frames the mouse received after `change`, which must queue exactly one key job.
    auto framesAfter = [&](const std::function<void()>& change) {
        page.rig.devices().at(0)->ClearLog();
        const unsigned long jobs = page.rig.window().session().worker().JobsRun();
        change();
        EXPECT_TRUE(page.rig.WaitForJobs(jobs + 1));
        page.Quiet();
        std::vector<Bytes> frames;
        for (const sim::FrameRecord& record : page.rig.devices().at(0)->Log(sim::kProtocolInterface)) {
            if (record.bytes.size() < kDataOffset + kDataBytes ||
                record.bytes[kCommandOffset] != kMacroCommand)
                continue;
            const std::size_t length = std::min<std::size_t>(record.bytes[kLengthOffset], kDataBytes);
            frames.emplace_back(record.bytes.begin() + kDataOffset,
                                record.bytes.begin() + kDataOffset + length);
        }
        return frames;
    };

    // Recorded into the bound macro: no need to bind it again.
    const std::vector<Bytes> recorded = framesAfter([&] {
        page.Click(kIdRecordButton);
        page.Key(kEvdevA, false, 1000);
        page.Key(kEvdevA, true, 1030);
        page.Click(kIdRecordButton);
    });
    EXPECT_EQ(page.Stored(macro), (std::vector<Row>{Down("A", 65), Delay(30), Up("A", 65)}));
    // A down with 30 ms after it, A up.
    EXPECT_EQ(recorded, (std::vector<Bytes>{{0x02, 0x30, 0x1E, 0x00, 0x04, 0xB0, 0x01, 0x00, 0x04}}));

    // A play setting changed: the key job runs again (the play mode goes with the button's entry) and
    // sends the macro's events unchanged.
    EXPECT_EQ(framesAfter([&] { page.Click(kIdRepeatWhileHeld); }), recorded);
}

}  // namespace
}  // namespace vellomir::test

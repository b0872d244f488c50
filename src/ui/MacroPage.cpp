/*
 * The macros page builds its controls from a fixed layout table and routes their notifications and
 * its menu's messages to list, settings, file and recording handlers; anything else goes to its
 * MacroEventEditor. Every storage call goes through Store: the work runs on the session's task
 * runner and the result is posted back to the UI thread. Before touching controls, each result is
 * checked against the current selection, the list or showSerial_. storedNames_ keeps each listed
 * macro's stored name by id, so the list and label can be retitled in the current language. Build
 * must run first, since Find, list_ and editor_ only exist after it.
 */
#include "ui/MacroPage.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>

#include "common/Text.h"
#include "common/Trace.h"
#include "common/TypedNumber.h"
#include "dui/CRadioButton.h"
#include "dui/CRecordList.h"
#include "dui/MButton.h"
#include "dui/MEdit.h"
#include "dui/MPicture.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "dui/MacroList.h"
#include "dui/MenuWnd.h"
#include "macros/MacroFiles.h"
#include "macros/MacroModel.h"
#include "macros/MacroSettings.h"
#include "storage/KeyBindingStore.h"
#include "storage/MacroStore.h"
#include "texts/TextIds.h"
#include "ui/BoundMacroDownloads.h"
#include "ui/CUIMessageBox.h"
#include "ui/FileDialogs.h"
#include "ui/MacroEventEditor.h"
#include "ui/MainControlIds.h"
#include "ui/MainLayout.h"
#include "ui/MainSession.h"
#include "ui/QtKeyEvents.h"
#include "ui/TextBinder.h"
#include "ui/WindowMessages.h"

namespace vellomir {

namespace {

constexpr int kHeadingFontPixels = 18;
constexpr int kLabelFontPixels = 13;
constexpr std::uint32_t kLabelColour = 0xFFA3ADBA;
// The edits' typing limits: a fixed delay of up to five digits and a play count of up to three,
// before ClampField narrows them to their real ranges.
constexpr int kDelayDigits = 5;
constexpr int kPlayCountDigits = 3;
constexpr int kMenuWidth = 150;
constexpr const char* kMacroFileFilter = "Macro (*.xml)";
constexpr const char* kMacroFileSuffix = "xml";

// The page's layout at the window's design size (1300 x 788), in window coordinates: the macro list on
// the left, the recorder and the choices on the right; the event editor uses the space between.
struct PageControl {
    // Passed to CreateControl to choose which kind of control is made.
    const char* className;
    int id;
    // Design-size rectangle, scaled by PlaceOnPage in Layout each time the window is resized.
    DUI::Rect rect;
    int text;  // language text of its title; 0: none
};

// Each entry's position here is also its control's index in controls_, so Find, Layout and
// SetLocked depend on this order staying in step with what Build pushed.
constexpr PageControl kLayout[] = {
    // Under the three columns: the model's picture does not show through the gaps between them.
    {DUI::MPicture::kClassName, kIdMacroPageBackdrop, {220, 80, 1280, 738}, 0},
    {DUI::MPicture::kClassName, kIdMacroListArea, {230, 80, 490, 738}, 0},
    {DUI::MText::kClassName, kIdMacroListHeading, {246, 90, 476, 120}, kTextMacroList},
    {DUI::MacroList::kClassName, kIdMacroList, {240, 128, 480, 684}, 0},
    {DUI::MButton::kClassName, kIdNewMacro, {246, 694, 356, 726}, kTextNewMacro},
    {DUI::MButton::kClassName, kIdRemoveMacro, {364, 694, 474, 726}, kTextDelete},

    {DUI::MPicture::kClassName, kIdMacroSettingsArea, {940, 80, 1270, 738}, 0},
    {DUI::MText::kClassName, kIdMacroNameLabel, {956, 92, 1254, 122}, 0},
    {DUI::MButton::kClassName, kIdRecordButton, {956, 132, 1254, 168}, 0},
    {DUI::MText::kClassName, kIdRecordingHint, {956, 172, 1254, 198}, kTextRecordingHint},
    {DUI::MText::kClassName, kIdDelayHeading, {956, 214, 1254, 242}, kTextDelayLabel},
    {DUI::CRadioButton::kClassName, kIdNoDelay, {956, 248, 1254, 276}, kTextNoDelay},
    {DUI::CRadioButton::kClassName, kIdRecordDelays, {956, 282, 1254, 310}, kTextRecordDelays},
    {DUI::CRadioButton::kClassName, kIdFixedDelay, {956, 316, 1100, 344}, kTextFixedDelay},
    {DUI::MEdit::kClassName, kIdFixedDelayEdit, {1106, 316, 1190, 344}, 0},
    {DUI::MText::kClassName, kIdDelayUnit, {1196, 316, 1254, 344}, kTextMillisecondsUnit},
    {DUI::MText::kClassName, kIdPlayHeading, {956, 364, 1254, 392}, kTextPlayMode},
    {DUI::CRadioButton::kClassName, kIdRepeatWhileHeld, {956, 398, 1254, 426}, kTextRepeatWhileHeld},
    {DUI::CRadioButton::kClassName, kIdPressAgainToStop, {956, 432, 1254, 460}, kTextPressAgainToStop},
    {DUI::CRadioButton::kClassName, kIdPlayCount, {956, 466, 1100, 494}, kTextPlay},
    {DUI::MEdit::kClassName, kIdPlayCountEdit, {1106, 466, 1190, 494}, 0},
    {DUI::MText::kClassName, kIdPlayCountUnit, {1196, 466, 1254, 494}, kTextTimesUnit},
};

// The radio buttons by choice (MacroSettings.h).
constexpr int kDelayRadios[] = {kIdNoDelay, kIdRecordDelays, kIdFixedDelay};
// Index 0..2 in both tables is the choice number that ShowSettings, CheckedOf and StartRecording
// use; index 2 is the option with a number field, which EnableFields tests for.
constexpr int kPlayRadios[] = {kIdRepeatWhileHeld, kIdPressAgainToStop, kIdPlayCount};

// Controls that stay usable while recording: the record button and what only shows.
bool StaysEnabled(int id) {
    // SetLocked leaves these controls alone; every other table control is disabled while a
    // recording runs.
    return id == kIdRecordButton || id == kIdMacroPageBackdrop || id == kIdMacroListArea ||
           id == kIdMacroSettingsArea || id == kIdMacroListHeading || id == kIdMacroNameLabel ||
           id == kIdRecordingHint;
}

// Built in the smaller label font and the grey label colour.
bool IsLabel(int id) {
    return id == kIdDelayUnit || id == kIdPlayCountUnit || id == kIdRecordingHint;
}

// Built in the bold heading font.
bool IsHeading(int id) {
    return id == kIdMacroListHeading || id == kIdDelayHeading || id == kIdPlayHeading;
}

std::uint32_t SteadyTicks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Copies the editor's visible rows, in order, into MacroRows, giving the recorder a snapshot it
// can extend or measure.
std::vector<MacroRow> RowsOf(const DUI::CRecordList& list) {
    std::vector<MacroRow> rows;
    for (const DUI::RecordItem& item : list.GetRecordItems())
        rows.push_back({item.desc, item.type, item.value, item.stamp});
    return rows;
}

}  // namespace

// While recording, every key press and release of the main window goes to the recorder and nowhere
// else (a focused button must not take Space). Auto-repeats of a held key are not keys of their own.
class MacroPage::KeyRouter : public QObject {
public:
    // Owned by the page through keyRouter_; it holds the page by reference and compares targets
    // against this one window.
    KeyRouter(MacroPage& page, QWidget* window) : page_(page), window_(window) {}

protected:
    // Installed on the application, it sees events for every object. Returning true consumes the
    // event, so a focused widget never acts on a recorded key; repeats are consumed too, but not
    // recorded.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys for other top-level windows, such as a message box opened during recording, are
        // passed through untouched.
        if (widget == nullptr || window_ == nullptr || widget->window() != window_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The event is consumed whatever OnRecordedKey returns.
        if (!key->isAutoRepeat()) page_.OnRecordedKey(*key);
        return true;
    }

private:
    MacroPage& page_;
    QWidget* window_;
};

// The recorder's clock is the steady clock until SetTickSource replaces it.
MacroPage::MacroPage(PageContext& context) : context_(context), ticks_(SteadyTicks) {}

// The filter is only removed while the application object still exists; keyRouter_ itself is
// destroyed with the page.
MacroPage::~MacroPage() {
    if (keyRouter_ && qApp != nullptr) qApp->removeEventFilter(keyRouter_.get());
}

int MacroPage::PageId() const {
    return kIdPageMacros;
}

// Linear search that stops at the shorter of the table and controls_, so before Build it finds
// nothing. dynamic_cast gives nullptr when the control failed to be created or is of another type,
// and every caller checks for that.
template <class T>
T* MacroPage::Find(int id) const {
    for (std::size_t i = 0; i < std::size(kLayout) && i < controls_.size(); ++i) {
        if (kLayout[i].id == id) return dynamic_cast<T*>(controls_[i]);
    }
    return nullptr;
}

// Work runs on the task runner with only what the caller captured by value. Its return value is
// moved into a second lambda posted to the UI thread, where done may use the page's controls;
// done's parameter type must accept work's result.
template <class Work, class Done>
void MacroPage::Store(Work work, Done done) {
    MainSession& session = context_.session;
    session.tasks().Run([&session, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        session.ui().Post(
            [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
    });
}

// Controls are created in table order, then given images, groups and limits; the editor is built
// last, on the same page.
void MacroPage::Build(DUI::MTabLayout& page) {
    page_ = &page;
    TextBinder& texts = context_.texts;
    for (const PageControl& entry : kLayout) {
        DUI::MControl* control = page.CreateControl(entry.className, entry.id, entry.rect, {});
        // A failed creation is still pushed as nullptr, so controls_ stays index-aligned with
        // kLayout.
        controls_.push_back(control);
        if (control == nullptr) continue;
        if (entry.text != 0) texts.Title(*control, entry.text);
        if (auto* button = dynamic_cast<DUI::MButton*>(control)) {
            button->SetImage("img_button.png", 4);
            // Only the record button is drawn as the primary button.
            button->SetPrimary(entry.id == kIdRecordButton);
        }
        if (IsHeading(entry.id)) control->SetFont(kHeadingFontPixels, true);
        if (IsLabel(entry.id)) {
            control->SetTextColor(kLabelColour);
            control->SetFont(kLabelFontPixels);
        }
    }
    if (auto* backdrop = Find<DUI::MPicture>(kIdMacroPageBackdrop)) backdrop->SetImage("main_bkg.png");
    for (int id : {kIdMacroListArea, kIdMacroSettingsArea}) {
        if (auto* area = Find<DUI::MPicture>(id)) area->SetImage("img_area_bkg.png");
    }
    // Each set of three radios shares one group name.
    for (int id : kDelayRadios) {
        if (DUI::MControl* radio = Find<DUI::MControl>(id)) radio->SetGroup("macro_delay");
    }
    for (int id : kPlayRadios) {
        if (DUI::MControl* radio = Find<DUI::MControl>(id)) radio->SetGroup("macro_play");
    }
    for (auto [id, digits] :
         {std::pair{kIdFixedDelayEdit, kDelayDigits}, std::pair{kIdPlayCountEdit, kPlayCountDigits}}) {
        if (auto* edit = Find<DUI::MEdit>(id)) {
            edit->SetNumberOnly(true);
            edit->SetMaxLength(digits);
            edit->SetAlignment(DUI::Align::kCenter);
        }
    }
    if (DUI::MControl* name = Find<DUI::MControl>(kIdMacroNameLabel)) name->SetFont(kHeadingFontPixels, true);
    // Hidden until SetLocked(true) shows it.
    if (DUI::MControl* hint = Find<DUI::MControl>(kIdRecordingHint)) hint->SetVisible(false);
    list_ = Find<DUI::MacroList>(kIdMacroList);
    if (list_ != nullptr) list_->SetEditImage("btn_more.png", 4);

    editor_ = std::make_unique<MacroEventEditor>(context_, page);
    editor_->Build(page);

    // After a language change: the record button, the names in the list and the selected macro's name.
    texts.Keep([this] {
        if (DUI::MControl* record = Find<DUI::MControl>(kIdRecordButton))
            record->SetTitle(context_.texts.Text(Recording() ? kTextStopRecording : kTextStartRecording));
        if (list_ != nullptr) {
            for (int i = 0; i < list_->GetItemCount(); ++i) {
                const auto found = storedNames_.find(static_cast<int>(list_->GetItemData(i)));
                if (found != storedNames_.end()) list_->ModifyItemString(i, DisplayName(found->second));
            }
        }
        ShowNameLabel();
    });
    // No macro is selected yet, so both number fields start disabled.
    EnableFields();
}

// Every table control is placed from its design rectangle; only the editor uses the client area.
void MacroPage::Layout(const DUI::Rect& client, double scale) {
    for (std::size_t i = 0; i < std::size(kLayout) && i < controls_.size(); ++i) {
        if (controls_[i] != nullptr) controls_[i]->SetRect(PlaceOnPage(scale, kLayout[i].rect));
    }
    if (editor_) editor_->Layout(client, scale);
}

// --- Notifications ----------------------------------------------------------------------------------

bool MacroPage::OnMessage(int id, int code, std::intptr_t param) {
    // Ids outside the layout table belong to the editor; without an editor they are reported as
    // not handled.
    const bool ours = std::any_of(std::begin(kLayout), std::end(kLayout),
                                  [id](const PageControl& entry) { return entry.id == id; });
    if (!ours) return editor_ && editor_->OnMessage(id, code, param);
    if (id == kIdMacroList) {
        // For a click, param is the clicked row, turned into a macro id through its item data; for
        // an ended edit it is the row index.
        if (code == DUI::kNotifyClick && list_ != nullptr)
            ShowMacro(static_cast<int>(list_->GetItemData(static_cast<int>(param))));
        if (code == DUI::kNotifyEditEnded) RenameMacroInList(static_cast<int>(param));
        if (code == DUI::kNotifyMenuButton) OpenMacroListMenu();
        return true;
    }
    if (id == kIdFixedDelayEdit || id == kIdPlayCountEdit) {
        // Typed numbers are clamped first, so the saved value is always inside the field's range.
        if (code == DUI::kNotifyEditEnded) {
            ClampField(id);
            SaveMacroSettings();
        }
        return true;
    }
    // Other notifications from the page's own controls are consumed without action.
    if (code != DUI::kNotifyClick) return true;
    switch (id) {
        case kIdNewMacro:
            NewMacro();
            break;
        case kIdRemoveMacro:
            RemoveMacro();
            break;
        case kIdRecordButton:
            ToggleRecording();
            break;
        case kIdNoDelay:
        case kIdRecordDelays:
        case kIdFixedDelay:
            OnDelayChoice(id);
            break;
        case kIdRepeatWhileHeld:
        case kIdPressAgainToStop:
        case kIdPlayCount:
            OnPlayChoice(id);
            break;
        default:
            break;
    }
    return true;
}

bool MacroPage::OnWindowMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    // The menu posts its chosen item in wParam under this message; every other message is offered
    // to the editor.
    if (message != kMsgMacroMenu1) return editor_ && editor_->OnWindowMessage(message, wParam, lParam);
    switch (static_cast<int>(wParam)) {
        case macro_list_item::kImportMacro:
            ImportFile(false);
            break;
        case macro_list_item::kExportMacro:
            ExportFile(false);
            break;
        case macro_list_item::kImportMacroList:
            ImportFile(true);
            break;
        case macro_list_item::kExportMacroList:
            ExportFile(true);
            break;
        default:
            break;
    }
    return true;
}

void MacroPage::Refresh(bool macroLists) {
    // Only a change of the macro lists reloads the page.
    if (macroLists) LoadMacroList();
}

void MacroPage::ClosePopups() {
    // A device change ends a recording as the record button would (its rows are stored).
    if (Recording()) StopRecording();
}

void MacroPage::SetTickSource(std::function<std::uint32_t()> ticks) {
    // An empty function restores the steady clock rather than leaving the recorder without one.
    ticks_ = ticks ? std::move(ticks) : std::function<std::uint32_t()>(SteadyTicks);
}

// --- The macro list ---------------------------------------------------------------------------------

int MacroPage::SelectedMacro() const {
    // No list or no selected row gives 0; otherwise the row's item data, which is the macro id.
    if (list_ == nullptr || list_->GetCurSel() < 0) return 0;
    return static_cast<int>(list_->GetItemData(list_->GetCurSel()));
}

// Done callbacks use this to find a macro's row after the background work, since the list can
// change meanwhile; -1 means it is no longer listed.
int MacroPage::IndexOf(int macroId) const {
    if (list_ == nullptr) return -1;
    for (int i = 0; i < list_->GetItemCount(); ++i) {
        if (list_->GetItemData(i) == macroId) return i;
    }
    return -1;
}

std::string MacroPage::DisplayName(const std::string& stored) const {
    // The stored name is rendered with the current language's words for "custom" and "copy".
    return MacroDisplayName(stored, context_.texts.Text(kTextCustomWord), context_.texts.Text(kTextCopyWord));
}

void MacroPage::ShowNameLabel() {
    DUI::MControl* label = Find<DUI::MControl>(kIdMacroNameLabel);
    if (label == nullptr) return;
    // An id without a stored name, including 0 for no selection, shows the "no macro selected"
    // text.
    const auto found = storedNames_.find(SelectedMacro());
    label->SetTitle(found != storedNames_.end() ? DisplayName(found->second)
                                                : context_.texts.Text(kTextNoMacroSelected));
}

void MacroPage::LoadMacroList() {
    // Stopping first saves the recorded rows before the reload selects a macro and replaces the
    // editor's events.
    if (Recording()) StopRecording();
    Store(
        [] {
            std::vector<MacroInfo> macros;
            ListMacros(macros);
            return macros;
        },
        [this](std::vector<MacroInfo> macros) { ShowMacroList(std::move(macros)); });
}

// The list and storedNames_ are rebuilt from scratch; the first macro is then selected and shown,
// or the page is cleared when none are stored.
void MacroPage::ShowMacroList(std::vector<MacroInfo> macros) {
    if (list_ == nullptr) return;
    list_->DeleteAllItems();
    storedNames_.clear();
    for (const MacroInfo& macro : macros) {
        storedNames_[macro.macro_id] = macro.name;
        list_->AddString(DisplayName(macro.name), macro.macro_id);
    }
    if (macros.empty()) {
        ClearMacro();
        return;
    }
    list_->SetCurSel(0);
    ShowMacro(macros.front().macro_id);
}

void MacroPage::AddListItem(const MacroInfo& macro) {
    storedNames_[macro.macro_id] = macro.name;
    // Listed as stored; the display form comes with the next load or language change.
    if (list_ != nullptr) list_->AddString(macro.name, macro.macro_id);
}

// The events are shown at once; the settings arrive later. Each call takes a new serial, so a read
// that finishes after a newer ShowMacro or ClearMacro is dropped. Example: click A (serial 1),
// then B (serial 2); A's read returns with 1 ≠ 2 and is ignored. The selection check also drops it
// if the selection moved another way.
void MacroPage::ShowMacro(int macroId) {
    ShowNameLabel();
    editor_->ShowEvents(macroId);
    const unsigned serial = ++showSerial_;
    Store(
        [macroId] {
            MacroInfo macro;
            const bool found = GetMacro(macroId, macro);
            return std::pair{found, macro};
        },
        [this, serial, macroId](std::pair<bool, MacroInfo> read) {
            if (serial != showSerial_ || macroId != SelectedMacro() || !read.first) return;
            ShowSettings(read.second);
        });
}

void MacroPage::ShowSettings(const MacroInfo& macro) {
    // DelayChoiceOf and PlayChoiceOf index the radio tables directly, so they must return 0..2.
    if (DUI::MControl* radio = Find<DUI::MControl>(kDelayRadios[DelayChoiceOf(macro)])) radio->SetCheck(true);
    if (DUI::MControl* radio = Find<DUI::MControl>(kPlayRadios[PlayChoiceOf(macro)])) radio->SetCheck(true);
    if (auto* edit = Find<DUI::MEdit>(kIdFixedDelayEdit)) edit->SetTitle(DelayFieldText(macro));
    if (auto* edit = Find<DUI::MEdit>(kIdPlayCountEdit)) edit->SetTitle(PlayCountFieldText(macro));
    // Called after the radios change, since a field's enabled state depends on which radio is
    // checked.
    EnableFields();
}

void MacroPage::ClearMacro() {
    // The new serial drops any settings read still pending.
    ++showSerial_;
    editor_->ShowEvents(0);
    for (int id : {kIdFixedDelayEdit, kIdPlayCountEdit}) {
        if (auto* edit = Find<DUI::MEdit>(id)) edit->SetTitle({});
    }
    ShowNameLabel();
    EnableFields();
}

void MacroPage::NewMacro() {
    if (list_ == nullptr) return;
    // The name is built from the language's "custom" word and the row count before adding; e.g.
    // with three rows listed, the count passed is 3.
    const std::string name = NewMacroName(context_.texts.Text(kTextCustomWord), list_->GetItemCount());
    Store([name] { return CreateMacro(name); },
          [this, name](int id) {
              // A non-positive id means creation failed; nothing is listed.
              if (id <= 0) {
                  Trace("A new macro could not be stored");
                  return;
              }
              AddListItem({.macro_id = id, .name = name});
              // The new macro is appended, so the last row is selected and shown.
              list_->SetCurSel(list_->GetItemCount() - 1);
              ShowMacro(id);
          });
}

void MacroPage::RemoveMacro() {
    const int id = SelectedMacro();
    if (id <= 0) return;
    Store([id] { return DeleteMacro(id); },
          [this, id](bool deleted) {
              const int index = IndexOf(id);
              if (!deleted || index < 0) return;
              // Taken before DeleteItem, which moves the selection.
              const bool wasSelected = id == SelectedMacro();
              list_->DeleteItem(index);
              storedNames_.erase(id);
              if (!wasSelected) return;
              // The previous macro is selected and shown with its own events, so that the next edit
              // of the list is stored for the macro it shows.
              list_->SetCurSel(index - 1);
              if (SelectedMacro() > 0)
                  ShowMacro(SelectedMacro());
              else
                  ClearMacro();
          });
}

void MacroPage::RenameMacroInList(int index) {
    if (list_ == nullptr || index < 0 || index >= list_->GetItemCount()) return;
    const int id = static_cast<int>(list_->GetItemData(index));
    const std::string text = list_->GetItemText(index);
    // Read on the UI thread, before the work is queued, so the rename applies to the profile
    // current at edit time.
    const int profile = context_.session.state().CurrentProfile();
    // An empty name, or one that is not stored, gives the item its stored name back.
    auto restore = [this, id] {
        Store(
            [id] {
                MacroInfo macro;
                return GetMacro(id, macro) ? macro.name : std::string();
            },
            [this, id](std::string stored) {
                const int at = IndexOf(id);
                // A macro that was removed meanwhile, or one whose stored name could not be read,
                // leaves the row as it is.
                if (at < 0 || stored.empty()) return;
                storedNames_[id] = stored;
                list_->ModifyItemString(at, DisplayName(stored));
                ShowNameLabel();
            });
    };
    if (text.empty()) {
        restore();
        return;
    }
    // An edit that changed nothing keeps the stored name (with its language word).
    if (const auto stored = storedNames_.find(id);
        stored != storedNames_.end() && (text == stored->second || text == DisplayName(stored->second))) {
        list_->ModifyItemString(index, DisplayName(stored->second));
        return;
    }
    // Bindings are renamed first; && skips RenameMacro if that fails, and any failure gives the
    // row its stored name back.
    Store([id, text, profile] { return RenameMacroBindings(profile, id, text) && RenameMacro(id, text); },
          [this, id, text, restore](bool renamed) {
              if (!renamed) {
                  restore();
                  return;
              }
              // The row already shows the typed text, so only the name map and the label are
              // updated.
              storedNames_[id] = text;
              ShowNameLabel();
          });
}

// --- Play and delay choices -------------------------------------------------------------------------

int MacroPage::CheckedOf(std::initializer_list<int> ids) const {
    // Returns the position of the first checked radio in the given order, or -1 when none is
    // checked or none is found.
    int choice = 0;
    for (int id : ids) {
        if (const DUI::MControl* radio = Find<DUI::MControl>(id); radio != nullptr && radio->GetCheck())
            return choice;
        ++choice;
    }
    return -1;
}

void MacroPage::EnableFields() {
    // A field is enabled only with a macro selected, no recording running, and its group's third
    // option (index 2) checked.
    const bool selected = SelectedMacro() > 0 && !Recording();
    auto enable = [this](int id, bool on) {
        if (DUI::MControl* control = Find<DUI::MControl>(id)) control->SetEnabled(on);
    };
    enable(kIdFixedDelayEdit, selected && CheckedOf({kIdNoDelay, kIdRecordDelays, kIdFixedDelay}) == 2);
    enable(kIdPlayCountEdit,
           selected && CheckedOf({kIdRepeatWhileHeld, kIdPressAgainToStop, kIdPlayCount}) == 2);
}

void MacroPage::OnDelayChoice(int id) {
    if (id == kIdFixedDelay) {
        // Choosing the fixed delay refills its field with the starting value each time, replacing
        // what was typed.
        if (auto* edit = Find<DUI::MEdit>(kIdFixedDelayEdit)) edit->SetTitle(std::string(kStartDelayText));
    }
    EnableFields();
    SaveMacroSettings();
}

void MacroPage::OnPlayChoice(int id) {
    if (id == kIdPlayCount) {
        // Choosing the play count refills its field with the starting value each time.
        if (auto* edit = Find<DUI::MEdit>(kIdPlayCountEdit)) edit->SetTitle(std::string(kStartPlayCountText));
    }
    EnableFields();
    SaveMacroSettings();
}

void MacroPage::ClampField(int id) {
    auto* edit = Find<DUI::MEdit>(id);
    // An empty field is left for SaveMacroSettings to fill in.
    if (edit == nullptr || edit->GetText().empty()) return;
    // The delay has a fixed upper limit; the play count's limit depends on the connected device
    // type; both have a lower limit of 1.
    const int highest = id == kIdFixedDelayEdit
                            ? kMaxUserDelayMs
                            : MaxPlayTimes(context_.session.connection().CurrentDeviceType());
    const TypedNumber typed = ClampTypedNumber(edit->GetText(), 1, highest);
    // The text is rewritten only when the clamp changed it.
    if (typed.rewrite) edit->SetTitle(typed.Text());
}

void MacroPage::SaveMacroSettings() {
    const int id = SelectedMacro();
    if (id <= 0) return;
    // A missing control gives the starting text; a disabled empty field is saved as empty.
    auto field = [this](int fieldId, std::string_view start) {
        auto* edit = Find<DUI::MEdit>(fieldId);
        if (edit == nullptr) return std::string(start);
        // An empty field of the chosen option shows the number that is stored.
        if (edit->GetText().empty() && edit->IsEnabled()) edit->SetTitle(std::string(start));
        return edit->GetText();
    };
    // No checked radio counts as choice 0.
    const int delayChoice = std::max(CheckedOf({kIdNoDelay, kIdRecordDelays, kIdFixedDelay}), 0);
    const int playChoice = std::max(CheckedOf({kIdRepeatWhileHeld, kIdPressAgainToStop, kIdPlayCount}), 0);
    const std::string delayText = field(kIdFixedDelayEdit, kStartDelayText);
    const std::string playText = field(kIdPlayCountEdit, kStartPlayCountText);
    const int deviceType = context_.session.connection().CurrentDeviceType();
    const int profile = context_.session.state().CurrentProfile();
    // Everything the work needs is copied here on the UI thread; the session pointer is captured
    // because [=] copies the reference's target only through a pointer.
    MainSession* session = &context_.session;
    Store(
        [=] {
            MacroInfo macro;
            // The macro is read again in the work, so fields this page does not edit keep their
            // stored values.
            if (!GetMacro(id, macro)) return false;
            if (!UpdateMacro(
                    WithPageSettings(macro, delayChoice, delayText, playChoice, playText, deviceType)))
                return false;
            // The play settings travel with the macro: the buttons bound to it get it again.
            QueueBoundMacroDownloads(*session, profile, id);
            return true;
        },
        [this, id](bool stored) {
            // On failure, if the macro is still selected, ShowMacro reloads its stored settings
            // into the controls.
            if (stored || id != SelectedMacro()) return;
            Trace("The settings of macro %d were not stored", id);
            ShowMacro(id);
        });
}

// --- Files ------------------------------------------------------------------------------------------

void MacroPage::OpenMacroListMenu() {
    const bool selected = SelectedMacro() > 0;
    // Import is always offered; the other three items appear only when a macro is selected.
    std::vector<DUI::MenuItem> items = {{macro_list_item::kImportMacro, context_.texts.Text(kTextImport)}};
    if (selected) {
        items.push_back({macro_list_item::kExportMacro, context_.texts.Text(kTextExport)});
        items.push_back({macro_list_item::kImportMacroList, context_.texts.Text(kTextImportMacroList)});
        items.push_back({macro_list_item::kExportMacroList, context_.texts.Text(kTextExportMacroList)});
    }
    // The menu opens 2 px below and right of the cursor and answers with kMsgMacroMenu1, handled
    // by OnWindowMessage.
    DUI::MenuWnd::Popup(&context_.window, QCursor::pos() + QPoint(2, 2), kMenuWidth, kMsgMacroMenu1, items);
}

void MacroPage::ImportFile(bool list) {
    const std::optional<std::filesystem::path> file = ChooseFile(
        context_.window.GetSafeHwnd(), {FileDialogKind::kOpen, kMacroFileFilter, kMacroFileSuffix});
    std::error_code error;
    // The error_code overload keeps a failed existence check from throwing; a cancelled dialog or
    // missing file does nothing.
    if (!file || !std::filesystem::exists(*file, error)) return;
    Store([file = *file, list] { return list ? ImportMacrosFile(file) : ImportMacroFile(file); },
          [this, title = list ? kTextImportMacroList : kTextImportMacro](MacroImportResult result) {
              if (result.status != MacroFileStatus::Ok) {
                  ShowMessageBox(&context_.window, title, kTextMacroFileUnreadable, kMessageBoxNotice);
                  return;
              }
              // Imported macros are appended under their stored names, without selecting or
              // showing them.
              for (const MacroInfo& macro : result.added)
                  AddListItem(macro);
          });
}

void MacroPage::ExportFile(bool all) {
    const int id = SelectedMacro();
    // A single export needs a selection; exporting the whole list does not.
    if (!all && id <= 0) return;
    const std::optional<std::filesystem::path> file = ChooseFile(
        context_.window.GetSafeHwnd(), {FileDialogKind::kSave, kMacroFileFilter, kMacroFileSuffix});
    if (!file) return;
    Store([file = *file, all, id] { return all ? ExportAllMacrosFile(file) : ExportMacroFile(id, file); },
          [this, title = all ? kTextExportMacroList : kTextExportMacro](MacroFileStatus status) {
              if (status != MacroFileStatus::Ok)
                  ShowMessageBox(&context_.window, title, kTextMacroFileUnwritable, kMessageBoxNotice);
          });
}

// --- Recording --------------------------------------------------------------------------------------

void MacroPage::ToggleRecording() {
    if (Recording()) {
        StopRecording();
        return;
    }
    if (SelectedMacro() <= 0) {
        ShowMessageBox(&context_.window, kTextStartRecording, kTextSelectMacroFirst, kMessageBoxNotice);
        return;
    }
    // Until the macro's stored events are shown, recorded rows would be replaced by them.
    if (editor_->Loading()) return;
    StartRecording();
}

void MacroPage::StartRecording() {
    // In the same order as kDelayRadios; no checked radio records with no delay.
    static const DelayMode kModes[] = {DelayMode::kNone, DelayMode::kRecorded, DelayMode::kFixed};
    const DelayMode mode = kModes[std::max(CheckedOf({kIdNoDelay, kIdRecordDelays, kIdFixedDelay}), 0)];
    int fixedDelay = 0;
    if (mode == DelayMode::kFixed) {
        if (auto* edit = Find<DUI::MEdit>(kIdFixedDelayEdit)) {
            // An empty fixed-delay field is filled with the starting value before it is read, so
            // the recorder and the field agree.
            if (edit->GetText().empty()) edit->SetTitle(std::string(kStartDelayText));
            fixedDelay = ReadDecimal(edit->GetText());
        }
    }
    recorder_.Start(mode, fixedDelay, ticks_());
    // Created once and reused; only its installation is added and removed per recording.
    if (!keyRouter_) keyRouter_ = std::make_unique<KeyRouter>(*this, context_.window.GetSafeHwnd());
    qApp->installEventFilter(keyRouter_.get());
    // Called after Start, so Recording() is already true when EnableFields runs inside it.
    SetLocked(true);
}

void MacroPage::StopRecording() {
    if (!Recording()) return;
    // The filter comes off first, so no key reaches the recorder while it stops.
    if (keyRouter_) qApp->removeEventFilter(keyRouter_.get());
    DUI::CRecordList& list = editor_->List();
    // The recorder is given the current rows and the current time, and may return a trailing delay
    // row.
    const std::optional<MacroRow> trailing = recorder_.Stop(MacroEventList(RowsOf(list)), ticks_());
    editor_->SaveEvents();
    // The trailing delay joins the list after the save; the next change of the list stores it.
    if (trailing) list.AddString(trailing->desc, trailing->type, trailing->value, trailing->stamp);
    // Unlocked after the save, so the controls come back only when the rows are stored.
    SetLocked(false);
}

bool MacroPage::OnRecordedKey(const QKeyEvent& event) {
    if (!Recording()) return false;
    DUI::CRecordList& list = editor_->List();
    // The recorder extends a copy of the visible rows; only the rows past before are appended to
    // the list. Example: 4 rows, a key adding one row appends index 4.
    MacroEventList rows(RowsOf(list));
    const int before = rows.RowCount();
    const RecordOutcome outcome = recorder_.Add(rows, DecodeQtKeyEvent(event), ticks_());
    for (int i = before; i < rows.RowCount(); ++i) {
        const MacroRow& row = rows.Rows()[static_cast<std::size_t>(i)];
        list.AddString(row.desc, row.type, row.value, row.stamp);
    }
    // Rows from this key are shown first, then StopRecording saves them along with the rest.
    if (outcome == RecordOutcome::kLimitReached) {
        StopRecording();
        ShowMessageBox(&context_.window, kTextRecordingTitle, kTextMacroFull, kMessageBoxNotice);
    }
    // Ignored keys give false; the router consumes them anyway.
    return outcome != RecordOutcome::kIgnored;
}

void MacroPage::SetLocked(bool locked) {
    for (std::size_t i = 0; i < std::size(kLayout) && i < controls_.size(); ++i) {
        // Every non-display control is switched wholesale; EnableFields below then disables number
        // fields whose option is not chosen.
        if (controls_[i] != nullptr && !StaysEnabled(kLayout[i].id)) controls_[i]->SetEnabled(!locked);
    }
    editor_->SetLocked(locked);
    // The window's tabs and profile button are locked too, so neither can leave the page
    // mid-recording.
    for (int id : {kIdTabBar, kIdProfileButton}) {
        if (DUI::MControl* control = context_.window.GetControl(id)) control->SetEnabled(!locked);
    }
    if (DUI::MControl* record = Find<DUI::MControl>(kIdRecordButton))
        record->SetTitle(context_.texts.Text(locked ? kTextStopRecording : kTextStartRecording));
    if (DUI::MControl* hint = Find<DUI::MControl>(kIdRecordingHint)) hint->SetVisible(locked);
    EnableFields();
}

}  // namespace vellomir

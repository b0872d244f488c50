/*
 * Shows and edits the event rows of the selected macro in the column between the macro list and
 * the recorder. Build creates the controls from the kControls table into controls_, which has the
 * same order and also holds null entries, so Find, Layout, HidePanel, ShowPanel and UpdateEnabled
 * can use the same index into both. Every edit goes through Edit: the list is copied into a
 * MacroEventList, changed by one of the editing functions, shown again and then stored by
 * SaveEvents on the session's task runner. Reads and writes of stored events run as background
 * tasks that post back to the UI thread. The loading_, locked_ and loadSerial_ members keep edits
 * away from a list whose stored events are not shown yet.
 */
#include "ui/MacroEventEditor.h"

#include <QCursor>
#include <QKeyEvent>
#include <chrono>

#include "common/Trace.h"
#include "dui/CImageButton.h"
#include "dui/CRecordList.h"
#include "dui/MButton.h"
#include "dui/MComboBox.h"
#include "dui/MEdit.h"
#include "dui/MPicture.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "dui/MenuWnd.h"
#include "macros/MacroModel.h"
#include "storage/MacroStore.h"
#include "texts/TextIds.h"
#include "ui/BoundMacroDownloads.h"
#include "ui/CUIMessageBox.h"
#include "ui/MainLayout.h"
#include "ui/MainPages.h"
#include "ui/MainSession.h"
#include "ui/QtKeyEvents.h"
#include "ui/RecordEditDlg.h"
#include "ui/TextBinder.h"
#include "ui/WindowMessages.h"

namespace vellomir {

namespace {

// Decoration of the editor's column (ids the page leaves free).
constexpr int kIdEventArea = 173;
// The heading above the list and the background behind the edit panel; both are decoration and
// take no notifications.
constexpr int kIdEventHeading = 177;
constexpr int kIdEventPanelArea = 179;

// One row of the layout table: a control the column creates, where it goes and what it shows.
struct EditorControl {
    const char* className;
    int id;
    DUI::Rect rect;  // window coordinates at the design size
    int text;        // title or tooltip text; 0: none
    // When true, the control starts hidden and is shown and hidden with the edit panel.
    bool panel;      // part of the event edit panel (hidden until a row is clicked)
};

// The column between the macro list and the recorder: the list with its buttons, and under it the
// event edit panel.
constexpr EditorControl kControls[] = {
    {DUI::MPicture::kClassName, kIdEventArea, {500, 80, 930, 738}, 0, false},
    {DUI::MText::kClassName, kIdEventHeading, {516, 90, 914, 120}, kTextEventList, false},
    {DUI::CRecordList::kClassName, kIdEventList, {510, 128, 920, 522}, 0, false},
    {DUI::MButton::kClassName, kIdInsertEvents, {516, 530, 646, 562}, kTextInsertMenu, false},
    {DUI::MButton::kClassName, kIdDeleteEvent, {652, 530, 782, 562}, kTextDeleteEvent, false},
    {DUI::MButton::kClassName, kIdClearEvents, {788, 530, 914, 562}, kTextClearAll, false},
    {DUI::MPicture::kClassName, kIdEventPanelArea, {510, 576, 920, 728}, 0, true},
    {DUI::MText::kClassName, kIdEventPanelCaption, {526, 588, 644, 618}, kTextEventColumn, true},
    {DUI::MComboBox::kClassName, kIdEventTypeCombo, {650, 588, 904, 618}, 0, true},
    {DUI::MText::kClassName, kIdEventButtonCaption, {526, 628, 644, 658}, kTextMouseButtonCaption, true},
    {DUI::MComboBox::kClassName, kIdEventButtonCombo, {650, 628, 904, 658}, 0, true},
    {DUI::MEdit::kClassName, kIdEventValueEdit, {650, 628, 904, 658}, 0, true},
    {DUI::CImageButton::kClassName, kIdEventMoveUp, {650, 670, 690, 710}, kTextMoveUp, true},
    {DUI::CImageButton::kClassName, kIdEventMoveDown, {698, 670, 738, 710}, kTextMoveDown, true},
};

constexpr int kHeadingFontPixels = 18;
constexpr int kCaptionFontPixels = 13;
constexpr std::uint32_t kCaptionColour = 0xFFA3ADBA;

// The menus' places and widths, from the cursor or the insert button.
constexpr QPoint kRowMenuOffset{-125, 2};
constexpr int kRowMenuWidth = 120;
// The insert menu opens 140 pixels above the insert button's top left corner, in screen
// coordinates.
constexpr int kInsertMenuRise = 140;
constexpr int kInsertMenuWidth = 170;

// Only the table's ids count, so notifications of the page's other controls are left to the page.
bool IsEditorControl(int id) {
    for (const EditorControl& control : kControls) {
        if (control.id == id) return true;
    }
    return false;
}

// The millisecond tick count whose low 32 bits stamp inserted rows.
std::uint32_t Ticks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Only the low 32 bits of the count are kept, so the stamp wraps to 0 about every 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Turns a menu table into popup items, putting the current language's text in place of each text
// id.
std::vector<DUI::MenuItem> MenuItems(std::span<const MenuItem> items, const TextBinder& texts) {
    std::vector<DUI::MenuItem> menu;
    for (const MenuItem& item : items)
        menu.push_back({item.id, texts.Text(item.text), true});
    return menu;
}

}  // namespace

MacroEventEditor::MacroEventEditor(PageContext& context, DUI::MTabLayout& page)
    : context_(context), page_(page) {}

MacroEventEditor::~MacroEventEditor() {
    // Removes the key handler from the value field, so the field keeps no handler that calls into
    // this editor once it is gone.
    EndCapture();
}

template <class T>
T* MacroEventEditor::Find(int id) const {
    // The index into kControls is also the index into controls_, which Build fills in table order.
    // The size check makes Find return null before Build has run.
    for (std::size_t i = 0; i < std::size(kControls) && i < controls_.size(); ++i) {
        // The dynamic_cast gives null when the control is not a T, so callers check every result.
        if (kControls[i].id == id) return dynamic_cast<T*>(controls_[i]);
    }
    return nullptr;
}

void MacroEventEditor::Build(DUI::MTabLayout& page) {
    TextBinder& texts = context_.texts;
    for (const EditorControl& entry : kControls) {
        DUI::MControl* control = page.CreateControl(entry.className, entry.id, entry.rect, {});
        // A control that failed to be created is still pushed as null, so the indexes of the table
        // and of controls_ stay the same.
        controls_.push_back(control);
        if (control == nullptr) continue;
        if (auto* button = dynamic_cast<DUI::CImageButton*>(control)) {
            // The only image buttons in the table are the two move buttons, so any id other than
            // the up button gets the down image.
            button->SetImage(entry.id == kIdEventMoveUp ? "img_recorditem_up.png" : "img_recorditem_down.png",
                             4);
            // An image button shows no title, so its text becomes the tooltip instead.
            texts.Tooltip(*control, entry.text);
        } else if (entry.text != 0) {
            texts.Title(*control, entry.text);
        }
        if (auto* button = dynamic_cast<DUI::MButton*>(control)) button->SetImage("img_button.png", 4);
        // The panel stays hidden until a row is clicked (see OpenPanel).
        if (entry.panel) control->SetVisible(false);
    }
    // This stays null if the list could not be created. Every use checks for that except List().
    list_ = Find<DUI::CRecordList>(kIdEventList);
    if (auto* area = Find<DUI::MPicture>(kIdEventArea)) area->SetImage("img_area_bkg.png");
    if (auto* area = Find<DUI::MPicture>(kIdEventPanelArea)) area->SetImage("img_area_content.png");
    if (auto* heading = Find<DUI::MControl>(kIdEventHeading)) heading->SetFont(kHeadingFontPixels, true);
    for (int id : {kIdEventPanelCaption, kIdEventButtonCaption}) {
        if (auto* caption = Find<DUI::MControl>(id)) {
            caption->SetFont(kCaptionFontPixels);
            caption->SetTextColor(kCaptionColour);
        }
    }
    // The panel's combo boxes carry texts: fill them again after a language change.
    texts.Keep([this] {
        if (auto* buttons = Find<DUI::MComboBox>(kIdEventButtonCombo)) {
            // The chosen mouse button is kept by its data, not its index, and selected again after
            // the items are rebuilt in the new language.
            const std::intptr_t chosen = buttons->GetCurData();
            buttons->DelAllItems();
            for (const MouseButtonItem& item : kMouseButtonItems)
                buttons->AddItem(context_.texts.Text(item.text), item.data);
            buttons->SelectData(chosen);
        }
        // The type combo holds a single item, added by ShowPanel, so only item 0 needs its text
        // again, taken from the kind last shown.
        if (auto* type = Find<DUI::MComboBox>(kIdEventTypeCombo); type != nullptr && type->GetCount() > 0)
            type->SetItemText(0, context_.texts.Text(EventPanelForKind(panelKind_).typeText));
        ShowEmptyListText();
    });
}

// The client rectangle is not used: each design-size rectangle is only scaled by PlaceOnPage.
void MacroEventEditor::Layout(const DUI::Rect&, double scale) {
    for (std::size_t i = 0; i < std::size(kControls) && i < controls_.size(); ++i) {
        if (controls_[i] != nullptr) controls_[i]->SetRect(PlaceOnPage(scale, kControls[i].rect));
    }
}

DUI::CRecordList& MacroEventEditor::List() {
    // Requires Build to have created the list, because the pointer is dereferenced without a
    // check.
    return *list_;
}

// --- The list and the store -------------------------------------------------------------------------

MacroEventList MacroEventEditor::Model() const {
    std::vector<MacroRow> rows;
    // With no list, the rules see an empty model with nothing selected.
    if (list_ == nullptr) return MacroEventList(rows);
    for (const DUI::RecordItem& item : list_->GetRecordItems())
        rows.push_back({item.desc, item.type, item.value, item.stamp});
    MacroEventList model(std::move(rows));
    // The selection travels with the rows, because rules such as delete and move work on the
    // selected row.
    model.Select(list_->GetCurSel());
    return model;
}

void MacroEventEditor::Show(const MacroEventList& model) {
    if (list_ == nullptr) return;
    std::vector<DUI::RecordItem> items;
    for (const MacroRow& row : model.Rows())
        items.push_back({row.desc, row.type, row.value, row.stamp});
    // The model's selection is shown along with its rows, so an edit can move the highlight, for
    // example onto the next row after a delete.
    list_->SetRecordItems(std::move(items), model.Selected());
}

bool MacroEventEditor::Editable() const {
    // Edits need a shown macro whose stored events have been read and no recording running.
    return list_ != nullptr && macroId_ > 0 && !loading_ && !locked_;
}

bool MacroEventEditor::Edit(const std::function<bool(MacroEventList&)>& change) {
    if (!Editable()) return false;
    MacroEventList model = Model();
    // A change that reports no effect is neither shown nor stored.
    if (!change(model)) return false;
    Show(model);
    // Stored at once, after the list shows the change, because SaveEvents copies the rows from the
    // list control.
    SaveEvents();
    // The open panel follows the selection: the next row after a delete, nothing after clearing.
    if (panelShown_) {
        // After a delete, the current selection is the row that now holds the panel; after
        // clearing everything there is no row, so the panel closes.
        const std::optional<DUI::RecordItem> item = list_->GetRecordInfo(list_->GetCurSel());
        if (item)
            ShowPanel(EventPanelForRow({item->desc, item->type, item->value, item->stamp}));
        else
            HidePanel();
    }
    return true;
}

void MacroEventEditor::ShowEvents(int macroId) {
    // An open key capture or panel belongs to the previous macro's rows, so both go before the
    // list is cleared.
    EndCapture();
    HidePanel();
    // A negative id is treated as 0, meaning no macro.
    macroId_ = std::max(macroId, 0);
    // Raising the serial makes OnLoaded drop the result of any read started for an earlier call.
    ++loadSerial_;
    if (list_ != nullptr) list_->DeleteAllItems();
    loading_ = false;
    ShowEmptyListText();
    if (macroId_ == 0) {
        // With no macro, the controls are enabled but Editable() still refuses every edit, because
        // macroId_ is 0.
        UpdateEnabled();
        return;
    }
    loading_ = true;
    UpdateEnabled();
    MainSession& session = context_.session;
    const unsigned serial = loadSerial_;
    const int id = macroId_;
    // The read runs on the task runner. The serial and id are captured by value so the posted
    // result can be checked against the state at arrival.
    const bool queued = session.tasks().Run([this, &session, serial, id] {
        std::vector<MacroEvent> events;
        if (ListMacroEvents(id, events) < 0) {
            // The list stays empty and takes no edits: a save would replace events that were not read.
            Trace("macro %d: its events could not be read", id);
            // No result is posted, so loading_ stays true: the controls stay disabled and Edit and
            // SaveEvents refuse until another ShowEvents.
            return;
        }
        // Rows are built on the background thread and handed to the UI thread, which alone touches
        // the list.
        session.ui().Post([this, serial, id, rows = RowsFromMacroEvents(events)]() mutable {
            OnLoaded(serial, id, std::move(rows));
        });
    });
    // If the task could not be queued, no result will ever arrive, so the loading state is cleared
    // at once.
    if (!queued) {
        loading_ = false;
        UpdateEnabled();
    }
}

void MacroEventEditor::OnLoaded(unsigned serial, int macroId, std::vector<MacroRow> rows) {
    // A macro shown since the read was asked for wins.
    if (serial != loadSerial_ || macroId != macroId_) return;
    loading_ = false;
    Show(MacroEventList(std::move(rows)));
    UpdateEnabled();
}

void MacroEventEditor::SaveEvents() {
    // Until the stored events are shown, the list is not theirs to replace.
    if (list_ == nullptr || macroId_ <= 0 || loading_) return;
    std::vector<MacroRow> rows;
    // The rows are copied on the UI thread now, so the background task never reads the list
    // control.
    for (const DUI::RecordItem& item : list_->GetRecordItems())
        rows.push_back({item.desc, item.type, item.value, item.stamp});
    MainSession& session = context_.session;
    const int id = macroId_;
    // The profile is taken at save time, so bound buttons are sent for the profile current when
    // the change was made.
    const int profile = session.state().CurrentProfile();
    session.tasks().Run([this, &session, id, profile, events = MacroEventsFromRows(id, rows)] {
        // All or nothing: a failed write keeps the events stored before, and the list shows them again.
        if (ReplaceMacroEvents(id, events)) {
            // A macro bound to buttons reaches the mouse as it is now shown.
            QueueBoundMacroDownloads(session, profile, id);
            return;
        }
        Trace("macro %d: its events could not be stored", id);
        session.ui().Post([this, id] {
            // The reload only happens if the same macro is still shown and no recording is
            // running. ShowEvents then reads the events that were kept in storage.
            if (id == macroId_ && !locked_) ShowEvents(id);
        });
    });
}

void MacroEventEditor::ShowEmptyListText() {
    if (list_ != nullptr)
        list_->SetEditText(macroId_ > 0 ? std::string() : context_.texts.Text(kTextNoMacroSelected));
}

// --- Locking ----------------------------------------------------------------------------------------

void MacroEventEditor::SetLocked(bool locked) {
    locked_ = locked;
    // Locking ends a running key capture, so no key pressed during the recording reaches the
    // panel.
    if (locked) EndCapture();
    UpdateEnabled();
}

void MacroEventEditor::UpdateEnabled() {
    // Disabled while loading as well as while locked, so no click starts an edit that Editable()
    // would refuse.
    const bool enabled = !locked_ && !loading_;
    for (std::size_t i = 0; i < std::size(kControls) && i < controls_.size(); ++i) {
        // Pictures and texts are skipped. Comparing the class name pointers works because the
        // table stores these same constants.
        if (controls_[i] != nullptr && kControls[i].className != DUI::MPicture::kClassName &&
            kControls[i].className != DUI::MText::kClassName)
            controls_[i]->SetEnabled(enabled);
    }
}

// --- Notifications and menus ------------------------------------------------------------------------

bool MacroEventEditor::OnMessage(int id, int code, std::intptr_t param) {
    // The editor claims every one of its own ids (true below), even for codes it ignores, so the
    // page does not handle them as well.
    if (!IsEditorControl(id)) return false;
    if (id == kIdEventValueEdit) {
        // The value field's focus and end-of-edit codes drive key capture and delay entry, so they
        // are passed on whatever they are.
        OnValueEdit(code);
        return true;
    }
    // The list's item button opens the row menu at the cursor instead of selecting a row for the
    // panel.
    if (code == DUI::kNotifyItemButton && id == kIdEventList) {
        OpenRowMenu();
        return true;
    }
    if (code != DUI::kNotifyClick) return true;
    switch (id) {
        case kIdEventList:
            // For a click on the list, param carries the clicked row.
            OpenPanel(static_cast<int>(param));
            break;
        case kIdInsertEvents:
            OpenInsertMenu();
            break;
        case kIdDeleteEvent:
            Edit(DeleteSelectedRow);
            break;
        case kIdClearEvents:
            Edit(DeleteAllRows);
            break;
        case kIdEventMoveUp:
            Edit(MoveSelectedUp);
            break;
        case kIdEventMoveDown:
            Edit(MoveSelectedDown);
            break;
        case kIdEventTypeCombo:
            if (auto* type = Find<DUI::MComboBox>(kIdEventTypeCombo))
                ShowPanel(EventPanelForKind(static_cast<EventKind>(type->GetCurData())));
            break;
        case kIdEventButtonCombo:
            if (auto* buttons = Find<DUI::MComboBox>(kIdEventButtonCombo)) {
                const int data = static_cast<int>(buttons->GetCurData());
                // The chosen button's data is copied into the lambda, so the edit does not read
                // the combo again.
                Edit([data](MacroEventList& model) { return EditSelectedMouseButton(model, data); });
            }
            break;
        default:
            break;
    }
    return true;
}

bool MacroEventEditor::OnWindowMessage(unsigned msg, std::intptr_t wParam, std::intptr_t) {
    // wParam carries the id of the chosen menu item; each menu posts its own message (see
    // OpenInsertMenu and OpenRowMenu).
    const int item = static_cast<int>(wParam);
    if (msg == kMsgMacroMenu2) {
        Insert(item);
        return true;
    }
    if (msg == kMsgMacroMenu3) {
        Edit([item](MacroEventList& model) { return RunEventRowMenuItem(model, item); });
        return true;
    }
    return false;
}

void MacroEventEditor::OpenInsertMenu() {
    if (!Editable()) return;
    // A list that cannot take one more row refuses before the menu opens, with a notice instead of
    // an empty choice.
    if (!CanOpenInsertMenu(Model())) {
        ShowMessageBox(&context_.window, kTextInsertEvent, kTextMacroFull, kMessageBoxNotice);
        return;
    }
    const DUI::MControl* button = Find<DUI::MControl>(kIdInsertEvents);
    if (button == nullptr || button->GetWidget() == nullptr) return;
    // The button's top left corner in screen coordinates, raised 140 so the menu opens above it.
    const QPoint at = button->GetWidget()->mapToGlobal(QPoint(0, 0)) - QPoint(0, kInsertMenuRise);
    DUI::MenuWnd::Popup(&context_.window, at, kInsertMenuWidth, kMsgMacroMenu2,
                        MenuItems(kInsertMenu, context_.texts));
}

void MacroEventEditor::OpenRowMenu() {
    if (!Editable()) return;
    // Opens 125 pixels left of and 2 below the cursor, so the 120 wide menu ends just left of it.
    DUI::MenuWnd::Popup(&context_.window, QCursor::pos() + kRowMenuOffset, kRowMenuWidth, kMsgMacroMenu3,
                        MenuItems(kEventRowMenu, context_.texts));
}

void MacroEventEditor::Insert(int itemId) {
    if (!Editable()) return;
    // The ticks are read before the key dialog may block, so the stamp records when the choice was
    // made.
    const std::uint32_t ticks = Ticks();
    // A button or key takes four rows: refused with the same message as a full list, before the key
    // dialog asks for a key that could not go in.
    if ((InsertItemButtonBit(itemId) != 0 || itemId == insert_item::kKey) && !CanInsertGroup(Model())) {
        ShowMessageBox(&context_.window, kTextInsertEvent, kTextMacroFull, kMessageBoxNotice);
        return;
    }
    if (const int bit = InsertItemButtonBit(itemId); bit != 0) {
        Edit([bit, ticks](MacroEventList& model) { return InsertMouseButtonGroup(model, bit, ticks); });
    } else if (itemId == insert_item::kDelay) {
        Edit([ticks](MacroEventList& model) { return InsertDelayRow(model, ticks); });
    } else if (itemId == insert_item::kKey) {
        RecordEditDlg dialog(&context_.window, context_.texts.Text(kTextInsertWord) + " " +
                                                   context_.texts.Text(kTextInsertKey));
        // A cancelled dialog or a key code of 0 inserts nothing.
        if (dialog.Run() != DUI::kModalOK || dialog.KeyCode() == 0) return;
        const int code = dialog.KeyCode();
        const std::string name = dialog.KeyName();
        // The stamp is taken when the choice arrived, not when the dialog closed.
        Edit(
            [code, &name, ticks](MacroEventList& model) { return InsertKeyGroup(model, code, name, ticks); });
    }
}

// --- The event edit panel ---------------------------------------------------------------------------

void MacroEventEditor::OpenPanel(int row) {
    const std::optional<DUI::RecordItem> item = list_ != nullptr ? list_->GetRecordInfo(row) : std::nullopt;
    // An invalid row, for example a click below the last item, or a running recording leaves the
    // panel as it is.
    if (!item || locked_) return;
    // A capture started for the previous row's key is ended so it cannot write into the newly
    // opened row.
    EndCapture();
    ShowPanel(EventPanelForRow({item->desc, item->type, item->value, item->stamp}));
}

void MacroEventEditor::HidePanel() {
    panelShown_ = false;
    for (std::size_t i = 0; i < std::size(kControls) && i < controls_.size(); ++i) {
        if (controls_[i] != nullptr && kControls[i].panel) controls_[i]->SetVisible(false);
    }
}

void MacroEventEditor::ShowPanel(const EventPanel& panel) {
    panelShown_ = true;
    panelKind_ = panel.kind;
    // All panel controls are shown first, and the combo and field below then hide whichever this
    // kind does not use; the order matters, or both would stay visible.
    for (std::size_t i = 0; i < std::size(kControls) && i < controls_.size(); ++i) {
        if (controls_[i] != nullptr && kControls[i].panel) controls_[i]->SetVisible(true);
    }
    if (auto* type = Find<DUI::MComboBox>(kIdEventTypeCombo)) {
        type->DelAllItems();
        // The combo is rebuilt with one item for this kind and that item is selected, so it always
        // names the row's kind.
        type->SetCurSel(type->AddItem(context_.texts.Text(panel.typeText), static_cast<int>(panel.kind)));
    }
    if (auto* caption = Find<DUI::MControl>(kIdEventButtonCaption)) {
        // The caption names what the row below it holds: the button, or the key or delay value.
        caption->SetTitle(
            context_.texts.Text(panel.showButtonCombo ? kTextMouseButtonCaption : kTextEventValue));
    }
    if (auto* buttons = Find<DUI::MComboBox>(kIdEventButtonCombo)) {
        buttons->SetVisible(panel.showButtonCombo);
        if (panel.showButtonCombo) buttons->SelectData(panel.buttonData);
    }
    if (auto* edit = Find<DUI::MEdit>(kIdEventValueEdit)) {
        edit->SetVisible(panel.showEdit);
        edit->SetNumberOnly(panel.digitsOnly);
        edit->SetMaxLength(panel.maxChars);
        // The tooltip about pressing a new key appears only when the panel says the field takes a
        // key; otherwise it is cleared.
        edit->SetTooltip(panel.showKeyTip ? context_.texts.Text(kTextPressNewKey) : std::string());
        edit->SetTitle(panel.editText);
    }
}

void MacroEventEditor::OnValueEdit(int code) {
    auto* edit = Find<DUI::MEdit>(kIdEventValueEdit);
    if (edit == nullptr || !panelShown_) return;
    if (panelKind_ == EventKind::kKey) {
        // Gaining focus starts a fresh capture: the old key is cleared and every key press goes to
        // OnCapturedKey instead of the field's text.
        if (code == DUI::kNotifyFocusGained && Editable()) {
            capturedKey_ = 0;
            capturedName_.clear();
            edit->SetTitle({});
            capturing_ = true;
            edit->SetKeyHandler([this](const QKeyEvent& event) { return OnCapturedKey(event); });
        } else if (code == DUI::kNotifyEditEnded && capturing_) {
            // The capture ends before the edit, so no further key arrives while the row changes.
            EndCapture();
            // Leaving the field without a named key pressed changes nothing.
            if (capturedKey_ > 0 && !capturedName_.empty()) {
                const int key = capturedKey_;
                const std::string name = capturedName_;
                Edit([key, &name](MacroEventList& model) { return EditSelectedKey(model, key, name); });
            }
        }
    } else if (panelKind_ == EventKind::kDelay && code == DUI::kNotifyEditEnded) {
        DelayEdit result;
        const std::string typed = edit->GetText();
        // The typed text and the result are captured by reference, which holds because Edit runs
        // the lambda before returning.
        Edit([&result, &typed](MacroEventList& model) {
            result = EditSelectedDelay(model, typed);
            return result.changed;
        });
        // When the list takes no edits, the change was not run and result has nothing to show.
        if (!Editable()) return;
        // A delay the rules rewrote, for example one out of range, is put back into the field as
        // it was stored.
        if (result.delay.rewrite) edit->SetTitle(result.delay.Text());
    }
}

bool MacroEventEditor::OnCapturedKey(const QKeyEvent& event) {
    const RawKeyEvent key = DecodeQtKeyEvent(event);
    // Mouse events and keys without a name are ignored, so the last named key stays captured.
    if (key.kind == RawKeyKind::kKeyboard && !key.name.empty()) {
        capturedKey_ = key.virtualKey;
        capturedName_ = key.name;
        if (auto* edit = Find<DUI::MEdit>(kIdEventValueEdit)) edit->SetTitle(capturedName_);
    }
    // Every key goes to the capture, none into the field's text.
    return true;
}

void MacroEventEditor::EndCapture() {
    if (!capturing_) return;
    capturing_ = false;
    // Setting an empty handler gives key presses back to the field's own text editing.
    if (auto* edit = Find<DUI::MEdit>(kIdEventValueEdit)) edit->SetKeyHandler({});
}

}  // namespace vellomir

/*
 * Builds and runs the key-binding page and its side panel from the KeyPageControls table.
 * controls_ holds one entry per table row, null where creation failed, so Find and the layout
 * address a control by the row's index. The store is read through refresh_ into bindings_ and
 * macros_, and the list, the model picture and the selectors are drawn from them. A choice first
 * passes PrimaryKeyGuard, then changes bindings_ at once after refresh_.NoteChange; the store
 * write and the device job follow on the session's task thread, and a failed write asks for a
 * fresh read. The combination and fire-key sub-panels are shown one at a time and start afresh
 * each time.
 */
#include "ui/KeyPage.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRegion>
#include <algorithm>
#include <utility>

#include "common/Text.h"
#include "dui/CImageButton.h"
#include "dui/MButton.h"
#include "dui/MButton2.h"
#include "dui/MButton3.h"
#include "dui/MComboBox2.h"
#include "dui/MEdit.h"
#include "dui/MPicture.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "dui/MouseCtrl.h"
#include "dui/MouseKeyCtrl.h"
#include "macros/MacroModel.h"
#include "protocol/FunctionCatalogue.h"
#include "storage/KeyBindingStore.h"
#include "storage/MacroStore.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/KeyPageLayout.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"
#include "ui/QtKeyEvents.h"
#include "ui/TextBinder.h"

namespace vellomir {

namespace {

// Pixel sizes handed to SetFont for headings, panel titles, labels and the fire-key hint.
constexpr int kHeadingFontPixels = 18;
constexpr int kPanelTitleFontPixels = 16;
constexpr int kLabelFontPixels = 13;
constexpr int kHintFontPixels = 12;
constexpr std::uint32_t kLabelColour = 0xFFA3ADBA;
// The fire-key edits accept at most three digits.
constexpr int kFireKeyDigits = 3;

// The modifier toggles keep the names the keys carry.
constexpr std::pair<int, const char*> kToggleNames[] = {
    {kIdCtrlToggle, "Ctrl"}, {kIdWinToggle, "Win"}, {kIdAltToggle, "Alt"}, {kIdShiftToggle, "Shift"}};

// Captured keys that are chosen with the toggles instead: left and right Shift, Ctrl and Alt.
bool IsToggleModifier(int virtualKey) {
    return virtualKey >= 160 && virtualKey <= 165;
}

// An id missing from the binding group table is never a selector.
bool IsSelector(int id) {
    const BindingGroupControl* group = GroupControlWithId(id);
    return group != nullptr && group->isSelector;
}

// Build gives these controls the label colour and label font.
bool IsLabel(int id) {
    return id == kIdMouseLabel || id == kIdMediaLabel || id == kIdMacroLabel || id == kIdShortcutLabel ||
           id == kIdDpiLabel || id == kIdSpecialLabel || id == kIdFireKeyTimesLabel ||
           id == kIdFireKeyIntervalLabel;
}

}  // namespace

// Page 51 lies beside page 50 on the window, not inside it: it shows only while page 50 does, so it
// follows page 50's own showing and hiding (the tab bar's), and the page re-reads the store each time
// it comes into view.
class KeyPage::PageVisibility : public QObject {
public:
    explicit PageVisibility(KeyPage& page) : page_(page) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Coming into view re-reads the store without reselecting, so the selected key stays
        // selected.
        if (event->type() == QEvent::ShowToParent) {
            page_.UpdatePanelVisibility();
            page_.RequestRefresh(false);
        } else if (event->type() == QEvent::HideToParent) {
            page_.UpdatePanelVisibility();
        }
        // The event is passed on and never consumed, so the widget still handles its own showing
        // and hiding.
        return QObject::eventFilter(watched, event);
    }

private:
    KeyPage& page_;
};

// refresh_ gets the session's task runner and UI poster, with ReadStore as its read step.
KeyPage::KeyPage(PageContext& context)
    : context_(context),
      refresh_(context.session.tasks(), context.session.ui(), [this] { return ReadStore(); }) {}

KeyPage::~KeyPage() {
    // The filter is removed only if Build installed it and the page widget still exists.
    if (page_ != nullptr && page_->GetWidget() != nullptr && visibility_)
        page_->GetWidget()->removeEventFilter(visibility_.get());
}

int KeyPage::PageId() const {
    return kIdPageKeys;
}

template <class T>
T* KeyPage::Find(int id) const {
    // A control is found by its table row, which works because Build pushes exactly one entry per
    // row. The result is null if the id is absent, the control was not created, or it has another
    // type.
    const auto places = KeyPageControls();
    for (std::size_t i = 0; i < places.size() && i < controls_.size(); ++i) {
        if (places[i].id == id) return dynamic_cast<T*>(controls_[i]);
    }
    return nullptr;
}

void KeyPage::Build(DUI::MTabLayout& page) {
    page_ = &page;
    // Without a panel control, the panel's rows are not created, but they still take their slot in
    // controls_.
    panel_ = dynamic_cast<DUI::MTabLayout*>(context_.window.GetControl(kIdPageKeyPanel));
    TextBinder& texts = context_.texts;
    for (const KeyPagePlace& entry : KeyPageControls()) {
        // Rows of the page part go on the page; every other part, sub-panels included, goes on the
        // panel.
        DUI::MContainer* on =
            entry.part == KeyPagePart::kPage ? static_cast<DUI::MContainer*>(&page) : panel_;
        DUI::MControl* control =
            on != nullptr ? on->CreateControl(entry.className, entry.id, entry.rect, {}) : nullptr;
        // Even a null entry is pushed, so the indices stay aligned with the table.
        controls_.push_back(control);
        if (control == nullptr) continue;
        // Image buttons get the reset or close image and show their text as a tooltip, not a
        // title.
        if (auto* button = dynamic_cast<DUI::CImageButton*>(control)) {
            button->SetImage(entry.id == kIdResetKey ? "btn_reset.png" : "btn_close.png", 4);
            texts.Tooltip(*control, entry.text);
        } else if (entry.text != 0 && entry.id != kIdCombinationEdit) {
            texts.Title(*control, entry.text);
        }
        if (auto* button = dynamic_cast<DUI::MButton*>(control)) {
            button->SetImage("img_button.png", 4);
            button->SetPrimary(entry.id == kIdApplyCombination || entry.id == kIdApplyFireKey);
        }
        // The sub-panel parts start hidden; ShowSubPanel shows one of them at a time.
        if (entry.part != KeyPagePart::kPage && entry.part != KeyPagePart::kPanel) control->SetVisible(false);
        if (IsLabel(entry.id) || entry.id == kIdFireKeyHint) {
            control->SetTextColor(kLabelColour);
            control->SetFont(entry.id == kIdFireKeyHint ? kHintFontPixels : kLabelFontPixels);
        }
    }
    // These pointers are cached only after every control exists, because Find reads controls_.
    list_ = Find<DUI::MouseKeyCtrl>(kIdKeyList);
    picture_ = Find<DUI::MouseCtrl>(kIdKeyPicture);
    if (picture_ != nullptr) picture_->SetFont(kLabelFontPixels);
    title_ = Find<DUI::MText>(kIdKeyTitle);
    captureEdit_ = Find<DUI::MEdit>(kIdCombinationEdit);
    if (auto* area = Find<DUI::MPicture>(kIdKeyArea)) area->SetImage("img_area_bkg.png");
    for (int id : {kIdCombinationArea, kIdFireKeyArea}) {
        if (auto* area = Find<DUI::MPicture>(id)) area->SetImage("img_area_content.png");
    }
    for (int id : {kIdKeyListHeading, kIdKeyTitle}) {
        if (DUI::MControl* heading = Find<DUI::MControl>(id)) heading->SetFont(kHeadingFontPixels, true);
    }
    for (int id : {kIdCombinationTitle, kIdFireKeyTitle}) {
        if (DUI::MControl* heading = Find<DUI::MControl>(id)) heading->SetFont(kPanelTitleFontPixels, true);
    }
    if (auto* hint = Find<DUI::MText>(kIdFireKeyHint))
        hint->SetAlignment(DUI::Align::kLeft | DUI::Align::kTop | DUI::Align::kWordBreak);
    // The modifier toggles take fixed key names, which are not translated.
    for (const auto& [id, name] : kToggleNames) {
        if (DUI::MControl* toggle = Find<DUI::MControl>(id)) toggle->SetTitle(name);
    }
    for (int id : {kIdFireKeyTimes, kIdFireKeyInterval}) {
        if (auto* edit = Find<DUI::MEdit>(id)) {
            edit->SetNumberOnly(true);
            edit->SetMaxLength(kFireKeyDigits);
            edit->SetAlignment(DUI::Align::kCenter);
        }
    }
    if (captureEdit_ != nullptr) {
        // The field is read-only so key presses never become text; OnCapturedKey takes them
        // instead.
        captureEdit_->SetReadOnly(true);
        captureEdit_->SetAlignment(DUI::Align::kCenter);
    }
    for (int id : {kIdKeyCombinationButton, kIdFireKeyButton}) {
        if (DUI::MControl* button = Find<DUI::MControl>(id)) texts.Tooltip(*button, kTextSettingsTip);
    }

    // Until the model's keys are added, numbered placeholder keys fill the list.
    ShowPlaceholders();
    // After a language change: the selectors' items, the keys' names, the prompt of the key field, then
    // the page again from the store.
    texts.Keep([this] {
        FillSelectors();
        ShowKeyNames();
        if (captureEdit_ != nullptr && capturedKey_ == 0)
            captureEdit_->SetTitle(context_.texts.Text(kTextPressAKey));
        RequestRefresh(true);
    });
    if (page.GetWidget() != nullptr) {
        visibility_ = std::make_unique<PageVisibility>(*this);
        page.GetWidget()->installEventFilter(visibility_.get());
    }
    // This applies the starting panel state, with the function panel hidden.
    UpdatePanelVisibility();
}

// --- Layout -----------------------------------------------------------------------------------------

void KeyPage::Layout(const DUI::Rect& client, double scale) {
    // client_ and scale_ are kept so that FinishKeys and UpdatePanelVisibility can reuse them
    // later.
    client_ = client;
    scale_ = scale;
    // Panel rows are placed relative to the panel; with no panel they use an empty rectangle.
    const DUI::Rect panel = panel_ != nullptr ? panel_->GetRect() : DUI::Rect{};
    const auto places = KeyPageControls();
    for (std::size_t i = 0; i < places.size() && i < controls_.size(); ++i) {
        if (controls_[i] != nullptr) controls_[i]->SetRect(PlaceKeyPageControl(places[i], scale, panel));
    }
    if (DUI::MControl* reset = Find<DUI::MControl>(kIdResetAllKeys); reset != nullptr && list_ != nullptr) {
        // The list's height follows its item count and ends 8 pixels above the reset-all button.
        list_->SetRect(KeyListRect(scale, list_->GetCount(), reset->GetRect().top - 8));
        list_->SetItemHeight(KeyRowHeight(scale));
    }
    PlaceKeyPicture();
    UpdatePanelVisibility();
}

// The labels lie over the model's picture, with room on both sides for their tags.
void KeyPage::PlaceKeyPicture() {
    if (picture_ == nullptr) return;
    const DUI::MControl* modelPicture = context_.window.GetControl(kIdModelPicture);
    const DUI::Rect shown = modelPicture != nullptr ? modelPicture->GetRect() : DUI::Rect{};
    // With no model picture, or an empty one, the label control collapses to an empty rectangle.
    if (shown.IsEmpty()) {
        picture_->SetRect({});
        return;
    }
    constexpr int kTagRoom = 160;
    const DUI::Rect pageRect = page_ != nullptr ? page_->GetRect() : client_;
    // For example, a picture spanning 300 to 700 on a page spanning 0 to 900 gives a rectangle
    // from 140 to 860 and a picture origin of (160, 0). A picture starting at 100 clamps the left
    // edge to 0, which gives an origin x of 100.
    const DUI::Rect rect{std::max(shown.left - kTagRoom, pageRect.left), shown.top,
                         std::min(shown.right + kTagRoom, pageRect.right), shown.bottom};
    picture_->SetRect(rect);
    picture_->SetPictureOrigin({shown.left - rect.left, shown.top - rect.top});
}

void KeyPage::UpdatePanelVisibility() {
    const bool pageShown = page_ != nullptr && page_->IsVisible();
    if (auto* area = Find<DUI::MControl>(kIdKeyArea)) {
        // The key area's rectangle depends on whether the function panel is open, even while the
        // page is hidden.
        const DUI::Rect rect = KeyAreaRect(scale_, functionPanelShown_);
        area->SetRect(rect);
    }
    if (panel_ == nullptr) return;
    // The panel shows only while the page is shown and a key has opened it.
    panel_->SetVisible(pageShown && functionPanelShown_);
    QWidget* widget = panel_->GetWidget();
    if (widget == nullptr) return;
    // Only the panel's controls take the mouse: the labels on the picture under the rest of the
    // panel's rectangle stay within reach.
    QRegion region;
    const DUI::Rect origin = panel_->GetRect();
    const auto places = KeyPageControls();
    for (std::size_t i = 0; i < places.size() && i < controls_.size(); ++i) {
        const DUI::MControl* control = controls_[i];
        // Only the panel's own controls that exist and are visible are added; page rows are
        // skipped.
        if (places[i].part == KeyPagePart::kPage || control == nullptr || !control->IsVisible()) continue;
        const DUI::Rect r = control->GetRect();
        region += QRect(r.left - origin.left, r.top - origin.top, r.Width(), r.Height());
    }
    // An empty region clears the mask, so the widget again takes input over its whole area.
    if (region.isEmpty())
        widget->clearMask();
    else
        widget->setMask(region);
}

// --- Notifications ----------------------------------------------------------------------------------

bool KeyPage::OnMessage(int id, int code, std::intptr_t param) {
    const auto places = KeyPageControls();
    // Ids outside the table are not this page's; returning false leaves them to other handlers.
    if (std::none_of(places.begin(), places.end(), [id](const KeyPagePlace& s) { return s.id == id; }))
        return false;
    // For the key list and the picture, the parameter carries an item index.
    const int value = static_cast<int>(param);
    if (id == kIdCombinationEdit) {
        OnCaptureEdit(code);
        return true;
    }
    if (id == kIdFireKeyTimes || id == kIdFireKeyInterval) {
        // The fire-key edits are clamped when editing ends; their other notifications are
        // swallowed.
        if (code == DUI::kNotifyEditEnded) ClampFireKeyEdit(id);
        return true;
    }
    if (code == DUI::kNotifyHover) {
        // The key under the pointer lights up in both key controls (same index, same key).
        if (id == kIdKeyList && picture_ != nullptr) picture_->SetHoverIndex(value);
        if (id == kIdKeyPicture && list_ != nullptr) list_->SetHoverIndex(value);
        return true;
    }
    // Any other non-click notification from the page's controls is consumed without effect.
    if (code != DUI::kNotifyClick) return true;
    // Selectors are handled before the switch, because they are found through the group table, not
    // by a fixed id.
    if (IsSelector(id)) {
        AssignFromSelector(id);
        return true;
    }
    switch (id) {
        case kIdKeyList:
            // A list click can carry a negative index, which SelectKey takes as closing the
            // function panel.
            SelectKey(value, true);
            break;
        case kIdKeyPicture:
            SelectKey(value, false);
            break;
        case kIdResetAllKeys:
            ResetAllKeys();
            break;
        case kIdResetKey:
            ResetSelectedKey();
            break;
        case kIdKeyCombinationButton:
            OpenSubPanel(SubPanel::kCombination);
            break;
        case kIdFireKeyButton:
            OpenSubPanel(SubPanel::kFireKey);
            break;
        case kIdDisableButton:
            DisableSelectedKey();
            break;
        case kIdCombinationClose:
        case kIdFireKeyClose:
            ShowSubPanel(SubPanel::kNone);
            break;
        case kIdApplyCombination:
            ApplyKeyCombination();
            break;
        case kIdApplyFireKey:
            ApplyFireKey();
            break;
        default:  // the modifier toggles only change their own state
            break;
    }
    return true;
}

// --- Keys of the model -----------------------------------------------------------------------------

void KeyPage::ShowPlaceholders() {
    // Placeholder keys have no name text and carry their number instead; KeyName builds their
    // label from it.
    keys_.clear();
    for (const PlaceholderKey& key : kPlaceholderKeys)
        keys_.push_back({0, key.number, key.description, key.keyValue});
    // While this flag is set, ShownFunction gives no model default for any key.
    placeholders_ = true;
    if (list_ != nullptr) {
        list_->DelAllItems();
        for (const KeyItem& key : keys_)
            list_->AddItem(KeyName(key), context_.texts.Text(key.functionText), key.keyValue);
    }
    SelectFirstKey();
}

std::string KeyPage::KeyName(const KeyItem& key) const {
    // For example, placeholder number 3 shows as the button word followed by " 3".
    if (key.placeholderNumber > 0)
        return StrFormat("%s %d", context_.texts.Text(kTextButtonWord).c_str(), key.placeholderNumber);
    return context_.texts.Text(key.nameText);
}

void KeyPage::ShowKeyNames() {
    // This relies on keys_, the list rows and the picture labels sharing one index per key.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const std::string name = KeyName(keys_[i]);
        if (list_ != nullptr) list_->SetItemName(static_cast<int>(i), name);
        if (picture_ != nullptr) picture_->SetLabelText(static_cast<int>(i), name);
    }
    if (title_ != nullptr && list_ != nullptr) title_->SetTitle(list_->GetItemName(list_->GetSelectIndex()));
}

void KeyPage::ClearKeys() {
    keys_.clear();
    // Once real keys replace the placeholders, ShownFunction falls back to the model's defaults
    // again.
    placeholders_ = false;
    if (list_ != nullptr) list_->DelAllItems();
    if (picture_ != nullptr) picture_->DelAllLabels();
}

void KeyPage::AddKeyLabel(int nameText, int keyCode, int direction, KeyPoint from, KeyPoint to) {
    if (picture_ != nullptr)
        picture_->AddLabel(context_.texts.Text(nameText), keyCode, direction, {from.x, from.y}, {to.x, to.y});
}

void KeyPage::AddKeyItem(int nameText, int functionText, int keyCode) {
    keys_.push_back({nameText, 0, functionText, keyCode});
    // The order of AddKeyItem calls sets each key's index in keys_ and in the list.
    if (list_ != nullptr)
        list_->AddItem(context_.texts.Text(nameText), context_.texts.Text(functionText), keyCode);
}

void KeyPage::FinishKeys(int) {
    SelectFirstKey();
    // A model with no keys leaves nothing to bind, so the function panel is closed.
    if (keys_.empty()) ShowFunctionPanel(false);
    // The list's height depends on its new item count, so the page is laid out again.
    Layout(client_, scale_);
}

// --- From the store ---------------------------------------------------------------------------------

void KeyPage::Refresh(bool) {
    // A refresh from outside always returns to the first key.
    RequestRefresh(true);
}

void KeyPage::RequestRefresh(bool reselect) {
    // Requests are OR-ed, so a reselect stays pending even when a later request without one joins
    // it before the read is shown.
    reselect_ = reselect_ || reselect;
    refresh_.Request();
}

std::function<void()> KeyPage::ReadStore() {
    StoreCopy copy;
    // The profile is taken when the read runs, so a profile switched since the request is the one
    // read.
    const int profile = context_.session.state().CurrentProfile();
    ListKeyBindings(profile, copy.bindings);
    ListMacros(copy.macros);
    return [this, copy = std::move(copy)]() mutable {
        // The flag is taken and cleared when the result is applied, so requests made afterwards
        // start fresh.
        OnRefreshRead(std::move(copy), std::exchange(reselect_, false));
    };
}

void KeyPage::OnRefreshRead(StoreCopy copy, bool reselect) {
    bindings_ = std::move(copy.bindings);
    macros_ = std::move(copy.macros);
    // The macro selector is refilled first, so ShowSelection can find a stored macro among its
    // items.
    FillMacroSelector();
    // A reselect returns to the first key and closes any sub-panel; without one, the current key
    // and sub-panel stay and only the marks are redrawn.
    if (reselect) {
        SelectFirstKey();
        DescribeKeys();
        ShowSelectedBinding();
        return;
    }
    DescribeKeys();
    ShowSelection();
}

void KeyPage::FillSelectors() {
    const TextLookup lookup = [this](int id) { return context_.texts.Text(id); };
    for (const BindingGroupControl& group : BindingGroupControls()) {
        // The macro selector is filled from the store by FillMacroSelector instead.
        if (!group.isSelector || group.type == BindingType::kMacro) continue;
        auto* selector = Find<DUI::MComboBox2>(group.controlId);
        if (selector == nullptr) continue;
        const auto rows = OfferedFunctions(group.type);
        // A changed item count (for example 0 on the first call) rebuilds the items and selects
        // the default. The same count only rewrites the texts, as after a language change, and
        // keeps the current choice.
        if (selector->GetCount() != static_cast<int>(rows.size())) {
            selector->DelAllItems();
            for (const CatalogueRow& row : rows)
                selector->AddItem(OfferedItemText(row, lookup), row.value);
            if (group.defaultIndex >= 0) selector->SetCurSel(group.defaultIndex);
            continue;
        }
        for (std::size_t i = 0; i < rows.size(); ++i)
            selector->SetItemText(static_cast<int>(i), OfferedItemText(rows[i], lookup));
    }
}

void KeyPage::FillMacroSelector() {
    auto* selector = Find<DUI::MComboBox2>(kIdMacroSelector);
    if (selector == nullptr) return;
    // The chosen macro is remembered by its id and chosen again after the refill; if it is gone,
    // the first item is chosen.
    const std::intptr_t selected = selector->GetCurData();
    const std::string customWord = context_.texts.Text(kTextCustomWord);
    const std::string copyWord = context_.texts.Text(kTextCopyWord);
    selector->DelAllItems();
    for (const MacroInfo& macro : macros_)
        selector->AddItem(MacroDisplayName(macro.name, customWord, copyWord), macro.macro_id);
    if (!selector->SelectData(selected)) selector->SetCurSel(0);
}

const KeyBinding* KeyPage::FindBinding(int keyValue) const {
    const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                    [keyValue](const KeyBinding& b) { return b.key_code == keyValue; });
    // The returned pointer points into bindings_ and is valid only until bindings_ changes.
    return found == bindings_.end() ? nullptr : &*found;
}

void KeyPage::SetKeyDescription(int keyValue, const std::string& text) {
    if (list_ == nullptr) return;
    for (int i = 0; i < list_->GetCount(); ++i) {
        // Every row carrying this key value is updated, not only the first one.
        if (list_->GetItemData(i) == keyValue) list_->SetItemDescription(i, text);
    }
}

void KeyPage::DescribeKeys() {
    if (list_ == nullptr) return;
    // Each key first gets its default function text, then each stored binding overwrites the text
    // of its key.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        list_->SetItemDescription(static_cast<int>(i), context_.texts.Text(keys_[i].functionText));
    const TextLookup lookup = [this](int id) { return context_.texts.Text(id); };
    const int lcid = context_.texts.texts().Language();
    for (const KeyBinding& binding : bindings_)
        SetKeyDescription(binding.key_code, DescribeBinding(binding, lcid, lookup));
}

// A key without a stored binding shows the function its model gives it by default.
std::optional<KeyBinding> KeyPage::ShownFunction(int keyValue) const {
    if (const KeyBinding* binding = FindBinding(keyValue)) return *binding;
    const ModelState model = context_.session.bridge().ShownModel();
    const auto found =
        std::find_if(model.keys.begin(), model.keys.end(),
                     [keyValue](const KeyDefinition& key) { return key.key_code == keyValue; });
    // The model lookup runs first, but while placeholders are shown its result is discarded.
    if (placeholders_ || found == model.keys.end()) return std::nullopt;
    return *found;
}

// --- What the page shows ----------------------------------------------------------------------------

void KeyPage::SelectFirstKey() {
    if (list_ != nullptr) list_->SetSelectIndex(0);
    if (picture_ != nullptr) picture_->SetSelectIndex(0);
    // The first key of the list is the selected one (0, the locked key, when the list is empty).
    currentKey_ = list_ != nullptr && list_->GetCount() > 0 ? static_cast<int>(list_->GetItemData(0)) : 0;
    if (title_ != nullptr && list_ != nullptr) title_->SetTitle(list_->GetItemName(0));
}

void KeyPage::SelectKey(int index, bool fromList) {
    if (list_ == nullptr) return;
    // A negative index from the list, such as a click beside the items, only closes the function
    // panel.
    if (fromList && index < 0) {
        ShowFunctionPanel(false);
        return;
    }
    // Any other index outside the list, including a negative one from the picture, is ignored.
    if (index < 0 || index >= list_->GetCount()) return;
    list_->SetSelectIndex(index);
    if (picture_ != nullptr) picture_->SetSelectIndex(index);
    currentKey_ = static_cast<int>(list_->GetItemData(index));
    if (title_ != nullptr) title_->SetTitle(list_->GetItemName(index));
    ShowSelectedBinding();
    // Only a click in the list opens the function panel; a click on the picture only selects the
    // key.
    if (fromList) ShowFunctionPanel(true);
}

void KeyPage::ShowFunctionPanel(bool shown) {
    functionPanelShown_ = shown;
    UpdatePanelVisibility();
}

void KeyPage::ShowSelectedBinding() {
    // Choosing another key closes any open sub-panel before its function is marked.
    ShowSubPanel(SubPanel::kNone);
    ShowSelection();
}

void KeyPage::ShowSelection() {
    for (const BindingGroupControl& group : BindingGroupControls()) {
        // Every selector first returns to its default item, so one that does not hold this key's
        // function shows no stale choice.
        if (!group.isSelector || group.defaultIndex < 0) continue;
        if (auto* selector = Find<DUI::MComboBox2>(group.controlId)) selector->SetCurSel(group.defaultIndex);
    }
    // The mouse selector is marked first, as the starting mark before the key's own one is set.
    if (auto* mouse = Find<DUI::MComboBox2>(kIdMouseSelector)) mouse->SetCheck(true);
    const BindingSelection selection = SelectionForBinding(ShownFunction(currentKey_));
    DUI::MControl* marked = Find<DUI::MControl>(selection.markedControl);
    if (marked == nullptr) return;
    marked->SetCheck(true);
    // A stored function the selector does not offer (a macro deleted since) selects no item rather
    // than another function.
    if (auto* selector = dynamic_cast<DUI::MComboBox2*>(marked); selector != nullptr && selection.itemData) {
        if (!selector->SelectData(*selection.itemData)) selector->SetCurSel(-1);
    }
}

void KeyPage::ShowSubPanel(SubPanel panel) {
    subPanel_ = panel;
    const auto places = KeyPageControls();
    for (std::size_t i = 0; i < places.size() && i < controls_.size(); ++i) {
        if (controls_[i] == nullptr) continue;
        // Only the two sub-panel parts change visibility; page and panel rows are left as they
        // are.
        if (places[i].part == KeyPagePart::kCombination)
            controls_[i]->SetVisible(panel == SubPanel::kCombination);
        else if (places[i].part == KeyPagePart::kFireKey)
            controls_[i]->SetVisible(panel == SubPanel::kFireKey);
    }
    // Either panel starts afresh whenever one is shown or hidden.
    for (const auto& [id, name] : kToggleNames) {
        if (DUI::MControl* toggle = Find<DUI::MControl>(id)) toggle->SetCheck(false);
    }
    if (captureEdit_ != nullptr) {
        captureEdit_->OnFocus(0);
        // The prompt appears only while no key is captured; OpenSubPanel clears the capture before
        // showing a panel.
        if (capturedKey_ == 0) captureEdit_->SetTitle(context_.texts.Text(kTextPressAKey));
    }
    // The fire-key edits return to their start values each time any panel is shown or hidden.
    for (const auto& [id, start] : {std::pair{kIdFireKeyInterval, kFireKeyIntervalStart},
                                    std::pair{kIdFireKeyTimes, kFireKeyTimesStart}}) {
        if (auto* edit = Find<DUI::MEdit>(id)) {
            edit->OnFocus(0);
            edit->SetTitle(start);
        }
    }
    UpdatePanelVisibility();
}

// --- The user's choices -----------------------------------------------------------------------------

bool KeyPage::PrimaryKeyGuard() {
    switch (CheckKeyAssignment(currentKey_)) {
        case KeyAssignment::kAllowed:
            return true;
        case KeyAssignment::kLocked:
            ShowMessageBox(&context_.window, kTextKeyPageNotice, kTextLeftButtonLocked, kMessageBoxNotice);
            return false;
        case KeyAssignment::kOutsideTable:
            ShowMessageBox(&context_.window, kTextKeyPageNotice, kTextNotAllowed, kMessageBoxNotice);
            return false;
    }
    // A value outside the three handled cases is refused.
    return false;
}

void KeyPage::AssignFromSelector(int selectorId) {
    if (!PrimaryKeyGuard()) {
        // The selectors show the key's function again, not the refused choice.
        ShowSelection();
        return;
    }
    ShowSubPanel(SubPanel::kNone);
    auto* selector = Find<DUI::MComboBox2>(selectorId);
    const BindingGroupControl* group = GroupControlWithId(selectorId);
    if (selector == nullptr || group == nullptr) return;
    // The selection is read only after the guard and the sub-panel reset.
    const int index = selector->GetCurSel();
    // A selector without a chosen item (no macro stored yet) has nothing to give.
    if (index < 0 || selector->GetItemData(index) <= 0) return;
    KeyBinding binding;
    // The group gives the binding type; the item gives its value and its description.
    binding.macro_type = static_cast<int>(group->type);
    binding.macro_value = static_cast<int>(selector->GetItemData(index));
    binding.macro_desc = selector->GetItemText(index);
    // The used selector is marked as the key's current function.
    selector->SetCheck(true);
    CommitBinding(std::move(binding));
}

void KeyPage::OpenSubPanel(SubPanel panel) {
    if (!PrimaryKeyGuard()) return;
    // The capture is cleared first, so ShowSubPanel shows the prompt in the key field.
    capturedKey_ = 0;
    capturedName_.clear();
    ShowSubPanel(panel);
}

// The key field captures while it has the focus: every key press is decoded, and the name of a key
// other than Shift, Ctrl and Alt (chosen with the toggles) is shown in the field.
void KeyPage::OnCaptureEdit(int code) {
    if (captureEdit_ == nullptr) return;
    // Gaining focus clears any earlier capture and installs the key handler; ending the edit
    // removes it, so keys are caught only while the field has focus.
    if (code == DUI::kNotifyFocusGained) {
        capturedKey_ = 0;
        capturedName_.clear();
        captureEdit_->SetTitle({});
        captureEdit_->SetKeyHandler([this](const QKeyEvent& event) { return OnCapturedKey(event); });
    } else if (code == DUI::kNotifyEditEnded) {
        captureEdit_->SetKeyHandler({});
    }
}

bool KeyPage::OnCapturedKey(const QKeyEvent& event) {
    const RawKeyEvent key = DecodeQtKeyEvent(event);
    // Mouse events, keys without a name and the Shift, Ctrl and Alt keys are ignored, so the
    // capture keeps the last accepted key.
    if (key.kind == RawKeyKind::kKeyboard && !key.name.empty() && !IsToggleModifier(key.virtualKey)) {
        capturedKey_ = key.virtualKey;
        capturedName_ = key.name;
        if (captureEdit_ != nullptr) captureEdit_->SetTitle(capturedName_);
    }
    // Every key goes to the capture, none into the field's text.
    return true;
}

void KeyPage::ApplyKeyCombination() {
    if (!PrimaryKeyGuard()) return;
    auto on = [this](int id) {
        const DUI::MControl* toggle = Find<DUI::MControl>(id);
        return toggle != nullptr && toggle->GetCheck();
    };
    // The toggles are read at the moment Apply is pressed, not when they were clicked.
    const ModifierToggles modifiers{.shift = on(kIdShiftToggle),
                                    .ctrl = on(kIdCtrlToggle),
                                    .win = on(kIdWinToggle),
                                    .alt = on(kIdAltToggle)};
    std::optional<KeyBinding> binding = KeyCombinationBinding(capturedKey_, capturedName_, modifiers);
    // Neither a key nor a modifier: nothing to store.
    if (binding) CommitBinding(std::move(*binding));
}

void KeyPage::ClampFireKeyEdit(int id) {
    auto* edit = Find<DUI::MEdit>(id);
    if (edit == nullptr) return;
    const std::string text = edit->GetText();
    const TypedNumber typed = id == kIdFireKeyInterval ? ClampFireKeyInterval(text) : ClampFireKeyTimes(text);
    // Out of range, or not a number: the field shows the number that will be used.
    if (typed.rewrite || text != typed.Text()) edit->SetTitle(typed.Text());
}

void KeyPage::ApplyFireKey() {
    if (!PrimaryKeyGuard()) return;
    auto text = [this](int id) {
        const auto* edit = Find<DUI::MEdit>(id);
        return edit != nullptr ? edit->GetText() : std::string();
    };
    // Both edits are clamped before they are read, so the binding uses exactly the numbers the
    // fields show.
    ClampFireKeyEdit(kIdFireKeyInterval);
    ClampFireKeyEdit(kIdFireKeyTimes);
    CommitBinding(
        FireKeyBinding(text(kIdFireKeyInterval), text(kIdFireKeyTimes), context_.texts.Text(kTextFireKey)));
}

void KeyPage::DisableSelectedKey() {
    if (!PrimaryKeyGuard()) return;
    ShowSubPanel(SubPanel::kNone);
    // The disable button is marked at once, before the store write finishes.
    if (DUI::MControl* button = Find<DUI::MControl>(kIdDisableButton)) button->SetCheck(true);
    CommitBinding(DisabledBinding(context_.texts.Text(kTextDisabled)));
}

void KeyPage::ResetSelectedKey() {
    // Nothing changes unless the user accepts the question.
    if (ShowMessageBox(&context_.window, kTextResetButtonTitle, kTextAskRestoreButton, kMessageBoxQuestion) !=
        kMessageBoxAccepted) {
        return;
    }
    // The key is copied, so the store step removes the key that was selected when the user
    // accepted.
    const int key = currentKey_;
    // The change is noted to refresh_ before the copy changes, marking any read started earlier as
    // older than this change.
    refresh_.NoteChange();
    std::erase_if(bindings_, [key](const KeyBinding& b) { return b.key_code == key; });
    // The key's row gets its default function text back.
    for (const KeyItem& item : keys_) {
        if (item.keyValue == key) SetKeyDescription(key, context_.texts.Text(item.functionText));
    }
    ShowSelectedBinding();
    const int profile = context_.session.state().CurrentProfile();
    // The store step runs on the task thread; it succeeds when no row for the key is left
    // afterwards.
    StoreAndWriteKeys([profile, key] {
        KeyBinding removal;
        removal.profile = profile;
        removal.key_code = key;
        removal.macro_type = static_cast<int>(BindingType::kMouse);
        // Both values 0: the key's row goes, nothing is inserted.
        static_cast<void>(SaveKeyBinding(removal));
        KeyBinding left;
        return !GetKeyBinding(profile, key, left);
    });
    context_.showSaveTip();
}

void KeyPage::ResetAllKeys() {
    if (ShowMessageBox(&context_.window, kTextResetButtonTitle, kTextAskRestoreButton, kMessageBoxQuestion) !=
        kMessageBoxAccepted) {
        return;
    }
    refresh_.NoteChange();
    // Clearing the copy and reselecting the first key redraws every row with its default text.
    bindings_.clear();
    SelectFirstKey();
    DescribeKeys();
    ShowSelectedBinding();
    const int profile = context_.session.state().CurrentProfile();
    // One delete covers the whole profile, and the key job is queued afterwards.
    StoreAndWriteKeys([profile] { return DeleteKeyBindings(profile); });
    context_.showSaveTip();
}

void KeyPage::CommitBinding(KeyBinding binding) {
    binding.profile = context_.session.state().CurrentProfile();
    // Each binding is stored for the current profile, layer 0 and the selected key, whatever the
    // caller filled in.
    binding.fn_layer = 0;
    binding.key_code = currentKey_;
    refresh_.NoteChange();
    // The page's copy changes at once; a store that fails is read back afterwards.
    std::erase_if(bindings_, [&binding](const KeyBinding& b) { return b.key_code == binding.key_code; });
    // A binding whose two values are both 0 acts as a removal, so it is dropped from the copy and
    // not added back.
    if (binding.macro_value != 0 || binding.macro_value2 != 0) bindings_.push_back(binding);

    MainSession& session = context_.session;
    // The binding is captured by value, so the task stores the binding as it stood when it was
    // committed.
    session.tasks().Run([this, &session, binding] {
        // The write counts as stored only when SaveKeyBinding returns a positive number.
        const bool stored = SaveKeyBinding(binding) > 0;
        // A macro's key is marked for the download before the key job is queued.
        if (binding.macro_type == static_cast<int>(BindingType::kMacro))
            session.worker().QueueMacroDownload(binding.key_code);
        else
            session.QueueJob(kJobWriteKeys);
        // The result is posted back, where OnCommitted either sets the row's text or asks for a
        // fresh read.
        session.ui().Post([this, key = binding.key_code, desc = binding.macro_desc, stored] {
            OnCommitted(key, desc, stored);
        });
    });
    // The save tip shows at once, before the store write has finished.
    context_.showSaveTip();
}

void KeyPage::OnCommitted(int keyValue, const std::string& description, bool stored) {
    if (stored) {
        SetKeyDescription(keyValue, description);
        return;
    }
    // Nothing was stored: the list keeps its text and the page takes the store's word for the rest.
    RequestRefresh(false);
}

void KeyPage::StoreAndWriteKeys(std::function<bool()> store) {
    MainSession& session = context_.session;
    session.tasks().Run([this, &session, store = std::move(store)] {
        const bool stored = store();
        // The key job is queued whether or not the store step succeeded; only a failure triggers a
        // re-read.
        session.QueueJob(kJobWriteKeys);
        if (!stored) session.ui().Post([this] { RequestRefresh(false); });
    });
}

void KeyPage::ClosePopupPanel() {
    // Closing the popups hides either sub-panel and resets its fields like any other switch.
    ShowSubPanel(SubPanel::kNone);
}

}  // namespace vellomir

/*
 * Builds the lighting page's controls from its layout table, shows one stored light row of the
 * current profile, and turns user input into changes to that row. The constructor wires refresh_
 * so that ReadStore gathers the profile's rows and OnRefreshRead applies them: it refills the
 * effect selector, picks the shown mode, and through ShowLightMode sets the control values and
 * re-runs Layout, which shows only the sections the row's config_func uses. Input arrives through
 * OnMessage; each handler edits rows_ in place and then calls StoreShownRow or Save, which hands
 * the store write, the current light mode and the device job to the session's tasks. Build must
 * run before Layout and refreshes so the control pointers exist, and controls_ must keep the
 * layout table's order.
 */
#include "ui/LightPage.h"

#include <algorithm>

#include "common/Trace.h"
#include "dui/Align.h"
#include "dui/CArea.h"
#include "dui/CColorButton.h"
#include "dui/LightSlider.h"
#include "dui/MComboBox.h"
#include "dui/MEdit.h"
#include "dui/MPalette.h"
#include "dui/MTabLayout.h"
#include "profiles/DefaultLights.h"
#include "protocol/LightPageRules.h"
#include "protocol/PaletteRules.h"
#include "storage/LightStore.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/LightPageLayout.h"
#include "ui/MainControlIds.h"
#include "ui/MainLayout.h"
#include "ui/MainSession.h"
#include "ui/TextBinder.h"

namespace vellomir {

namespace {

constexpr int kHeadingFontPixels = 18;
constexpr int kSelectorFontPixels = 14;
// Text colour given to each control IsLabel accepts.
constexpr std::uint32_t kLabelColour = 0xFFA3ADBA;
// Titles of the red, green and blue labels, indexed by id - kIdLightRedLabel, so those three ids
// are consecutive.
constexpr const char* kChannelNames[] = {"R", "G", "B"};
// Room below the last group inside the panel.
constexpr int kPanelPadding = 20;

// Inclusive range; presets_ is indexed by id - kIdLightFirstPreset, so the range spans at most its
// eight slots.
bool IsPreset(int id) {
    return id >= kIdLightFirstPreset && id <= kIdLightLastPreset;
}
// Inclusive range indexing sevenColours_ by id - kIdLightFirstSeven.
bool IsSevenColour(int id) {
    return id >= kIdLightFirstSeven && id <= kIdLightLastSeven;
}
// edits_ is indexed by id - kIdLightRed, so red, green and blue are consecutive ids.
bool IsColourEdit(int id) {
    return id == kIdLightRed || id == kIdLightGreen || id == kIdLightBlue;
}
bool IsLabel(int id) {
    return id == kIdLightEffectLabel || id == kIdLightResetLabel || id == kIdLightBrightnessLabel ||
           id == kIdLightSpeedLabel || id == kIdLightColourLabel || id == kIdLightSevenLabel ||
           id == kIdLightCustomLabel || (id >= kIdLightRedLabel && id <= kIdLightBlueLabel);
}

}  // namespace

// The outer lambda reads the store and returns a closure that owns the read and applies it with
// OnRefreshRead; refresh_ is given the session's tasks and ui to run the two.
LightPage::LightPage(PageContext& context)
    : context_(context), refresh_(context.session.tasks(), context.session.ui(), [this] {
          StoreRead read = ReadStore();
          return [this, read = std::move(read)] { OnRefreshRead(read); };
      }) {}

LightPage::~LightPage() = default;

int LightPage::PageId() const {
    return kIdPageLighting;
}

void LightPage::Build(DUI::MTabLayout& page) {
    TextBinder& texts = context_.texts;
    for (const LightPagePlace& entry : LightPageControls()) {
        DUI::MControl* control = page.CreateControl(entry.className, entry.id, entry.rect, {});
        // A null control is kept too, so controls_[i] stays matched with table entry i in Layout.
        controls_.push_back(control);
        if (control == nullptr) continue;
        if (entry.text != 0) texts.Title(*control, entry.text);
        if (IsLabel(entry.id)) control->SetTextColor(kLabelColour);
        if (auto* swatch = dynamic_cast<DUI::CColorButton*>(control)) {
            if (IsPreset(entry.id)) {
                const auto index = static_cast<std::size_t>(entry.id - kIdLightFirstPreset);
                swatch->SetGroup("DEFAULTCOLOR");
                // Seven-colour swatches also start from the preset colour at their own index.
                swatch->SetColor(kLightPresetColours[index]);
                presets_[index] = swatch;
            } else if (IsSevenColour(entry.id)) {
                const auto index = static_cast<std::size_t>(entry.id - kIdLightFirstSeven);
                swatch->SetGroup("COLORVALUE");
                swatch->SetColor(kLightPresetColours[index]);
                sevenColours_[index] = swatch;
            }
        }
        if (auto* edit = dynamic_cast<DUI::MEdit*>(control)) {
            edit->SetImage("img_edit.png", 4);
            edit->SetAlignment(DUI::Align::kCenter | DUI::Align::kVCenter);
            edit->SetMaxLength(4);
            edit->SetTitle("255");
            // Each MEdit in the table is stored at id - kIdLightRed, so the table's edits are the
            // three colour ids.
            edits_[static_cast<std::size_t>(entry.id - kIdLightRed)] = edit;
        }
        if (entry.id >= kIdLightRedLabel && entry.id <= kIdLightBlueLabel)
            control->SetTitle(kChannelNames[entry.id - kIdLightRedLabel]);
    }
    if (DUI::MControl* panel = page.GetControl(kIdLightPanel)) panel->SetImage("img_area_bkg.png");
    if (DUI::MControl* caption = page.GetControl(kIdLightCaption)) caption->SetImage("img_area_caption.png");
    if (DUI::MControl* title = page.GetControl(kIdLightTitle)) title->SetFont(kHeadingFontPixels, true);
    if (DUI::MControl* resetLabel = page.GetControl(kIdLightResetLabel))
        resetLabel->SetAlignment(DUI::Align::kRight | DUI::Align::kVCenter);
    if (DUI::MControl* reset = page.GetControl(kIdLightReset)) {
        reset->SetImage("btn_reset.png", 4);
        texts.Tooltip(*reset, kTextRestoreLighting);
    }
    // Null when the control is missing or is not an MComboBox; every later use checks for null.
    effect_ = dynamic_cast<DUI::MComboBox*>(page.GetControl(kIdLightEffect));
    if (effect_ != nullptr) {
        effect_->SetImage("img_combobox.png", 4);
        effect_->SetFont(kSelectorFontPixels);
        effect_->SetAlignment(DUI::Align::kCenter | DUI::Align::kVCenter);
    }
    brightness_ = dynamic_cast<DUI::LightSlider*>(page.GetControl(kIdLightBrightness));
    speed_ = dynamic_cast<DUI::LightSlider*>(page.GetControl(kIdLightSpeed));
    // Start positions 4 and 2 hold until a row is read and ShowLightMode sets the row's values.
    for (auto [slider, range, position] :
         {std::tuple{brightness_, kLightBrightnessMax, 4}, std::tuple{speed_, kLightSpeedMax, 2}}) {
        if (slider == nullptr) continue;
        slider->SetImage("img_slider_bar.png");
        slider->SetRange(range);
        slider->SetPos(position);
    }
    brightnessValue_ = page.GetControl(kIdLightBrightnessValue);
    speedValue_ = page.GetControl(kIdLightSpeedValue);
    for (DUI::MControl* value : {brightnessValue_, speedValue_}) {
        if (value != nullptr) value->SetAlignment(DUI::Align::kRight | DUI::Align::kVCenter);
    }
    palette_ = dynamic_cast<DUI::MPalette*>(page.GetControl(kIdLightPalette));
    preview_ = dynamic_cast<DUI::CArea*>(page.GetControl(kIdLightPreview));
    if (preview_ != nullptr) preview_->SetColor(kPalettePreviewStart);
    // Preview and colour field start at the same colour.
    if (palette_ != nullptr) palette_->SetSelectColor(kPalettePreviewStart);

    // After a language change: the effect names and the value texts at once, then the rows again.
    texts.Keep([this] {
        FillEffects();
        ShowValueTexts();
        // Profile 0 is skipped, the same case in which ReadStore returns no rows.
        if (context_.session.state().CurrentProfile() > 0) refresh_.Request();
    });
}

void LightPage::Layout(const DUI::Rect& client, double scale) {
    // Kept so ShowLightMode and OnRefreshRead can re-run the layout with the last client rect and
    // scale.
    client_ = client;
    scale_ = scale;
    const LightSetting* row = ShownRow();
    // With no shown row, the groups are those of config_func 0.
    const LightControlGroups groups = LightGroupsFor(row != nullptr ? row->config_func : 0);
    std::array<bool, kLightSectionCount> shown{};
    shown[static_cast<int>(LightSection::kHead)] = true;
    shown[static_cast<int>(LightSection::kBrightness)] = groups.brightness;
    shown[static_cast<int>(LightSection::kSpeed)] = groups.speed;
    shown[static_cast<int>(LightSection::kSevenColours)] = groups.sevenColours;
    shown[static_cast<int>(LightSection::kOneColour)] = groups.oneColour;
    const LightSectionTops tops = PlaceLightSections(shown);
    const auto specs = LightPageControls();
    // Bounded by both sizes; before Build controls_ is empty and nothing is placed.
    for (std::size_t i = 0; i < specs.size() && i < controls_.size(); ++i) {
        DUI::MControl* control = controls_[i];
        if (control == nullptr) continue;
        DUI::Rect rect = LightControlRect(specs[i], tops);
        // The panel's bottom follows the lowest shown section, so it shrinks when sections are
        // hidden.
        if (specs[i].id == kIdLightPanel) rect.bottom = tops.bottom + kPanelPadding;
        // Hidden controls still get their rect, so showing them later needs only visibility.
        control->SetVisible(shown[static_cast<int>(specs[i].section)]);
        control->SetRect(PlaceOnPage(scale, rect));
    }
}

bool LightPage::OnMessage(int id, int code, std::intptr_t param) {
    // Any id of this page is reported handled, even when its code is ignored below.
    if (!IsLightPageControl(id)) return false;
    const int value = static_cast<int>(param);
    // Sliders and the colour field get every code; the colour edits only text changes; all other
    // controls only clicks.
    if (id == kIdLightBrightness) {
        OnBrightness(code, value);
    } else if (id == kIdLightSpeed) {
        OnSpeed(code, value);
    } else if (id == kIdLightPalette) {
        PickPaletteColour(code);
    } else if (IsColourEdit(id)) {
        if (code == DUI::kNotifyTextChanged) OnColourEdit(id);
    } else if (code == DUI::kNotifyClick) {
        if (id == kIdLightEffect) {
            ChooseLightMode();
        } else if (id == kIdLightReset) {
            ResetLighting();
        } else if (IsPreset(id)) {
            PickPresetColour(id);
        } else if (IsSevenColour(id)) {
            // The marked swatch is the one a colour chosen next goes to.
            if (DUI::CColorButton* swatch = sevenColours_[static_cast<std::size_t>(id - kIdLightFirstSeven)])
                swatch->SetCheck(true);
        }
    }
    return true;
}

// --- From the store and the worker ------------------------------------------------------------------

void LightPage::Refresh(bool) {
    refresh_.Request();
}

void LightPage::RefreshLights() {
    refresh_.Request();
}

LightPage::StoreRead LightPage::ReadStore() const {
    MainSession& session = context_.session;
    StoreRead read;
    read.profile = session.state().CurrentProfile();
    const ModelState model = session.model().State();
    // A model without lighting has no rows and gets none.
    if (model.lighting_page && read.profile > 0) {
        // A failure is only traced; the rows are still listed.
        if (!EnsureDefaultLights(read.profile, model))
            Trace("lighting page: the default light rows of profile %d could not be stored", read.profile);
        ListLights(read.profile, read.rows);
        // Without lighting or a profile, rows stay empty and activeMode stays 0.
        read.activeMode = GetActiveLightMode(read.profile);
    }
    return read;
}

void LightPage::OnRefreshRead(const StoreRead& read) {
    // The page's own copy, with any unsaved edits, is replaced by the read; pointers from ShownRow
    // taken earlier no longer point into it.
    rows_ = read.rows;
    // Refilled before selecting so SelectData sees the new rows' modes.
    FillEffects();
    const std::optional<int> mode = ShownLightMode(rows_, read.activeMode);
    // Computed before ShowLightMode, which rewrites every status and would make any shown mode
    // look marked.
    const bool markedActive =
        mode && std::any_of(rows_.begin(), rows_.end(), [&mode](const LightSetting& row) {
            return row.mode == *mode && row.status == 1;
        });
    // Any failure in the chain (no mode, no selector, the mode not among its items, or no row)
    // clears the shown effect, empties the selection, and re-lays out for config_func 0.
    if (!mode || effect_ == nullptr || !effect_->SelectData(*mode) || !ShowLightMode(*mode)) {
        shownMode_.reset();
        if (effect_ != nullptr) effect_->SetCurSel(-1);
        Layout(client_, scale_);
        return;
    }
    // The profile's active effect is not among its rows (or none is marked): the one shown becomes it.
    if (!markedActive) {
        const int profile = read.profile;
        const int shown = *mode;
        // No job, so only the store and the session's current light mode change and no save tip
        // shows.
        Save([profile, shown] { return SetActiveLightMode(profile, shown); }, std::nullopt, shown);
    }
}

void LightPage::FillEffects() {
    if (effect_ == nullptr) return;
    // The selection is restored by data after the rebuild, so a language change keeps the chosen
    // effect.
    const std::intptr_t selected = effect_->GetCurData();
    effect_->DelAllItems();
    for (const LightSetting& row : rows_)
        effect_->AddItem(context_.texts.Text(row.reserved), row.mode);
    if (selected >= 0) effect_->SelectData(selected);
}

bool LightPage::ShowLightMode(int mode) {
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [mode](const LightSetting& row) { return row.mode == mode; });
    if (found == rows_.end()) return false;
    shownMode_ = mode;
    for (LightSetting& row : rows_)
        row.status = row.mode == mode ? 1 : 0;
    const LightSetting& row = *found;
    const LightControlGroups groups = LightGroupsFor(row.config_func);
    if (groups.brightness && brightness_ != nullptr) brightness_->SetPos(row.brightness);
    if (groups.speed && speed_ != nullptr) speed_->SetPos(row.speed);
    if (groups.sevenColours) {
        for (std::size_t i = 0; i < sevenColours_.size(); ++i) {
            if (sevenColours_[i] == nullptr) continue;
            sevenColours_[i]->SetColor(static_cast<std::uint32_t>(row.color_value[i]));
            // The first swatch is checked, so a colour chosen next goes to slot 0.
            if (i == 0) sevenColours_[i]->SetCheck(true);
        }
    }
    // The colour controls start from the effect's own colour; a preset of that colour is marked.
    if (groups.oneColour) {
        const auto colour = static_cast<std::uint32_t>(row.color_value[0]);
        ShowColour(colour);
        for (DUI::CColorButton* preset : presets_) {
            // A preset is checked only when its colour equals the row's colour exactly.
            if (preset != nullptr) preset->SetCheck(preset->GetColor() == colour);
        }
    }
    ShowValueTexts();
    Layout(client_, scale_);
    return true;
}

void LightPage::ShowValueTexts() {
    // Texts come from the row's stored values, not the sliders' positions.
    const LightSetting* row = ShownRow();
    if (row == nullptr) return;
    const TextBinder& texts = context_.texts;
    if (brightnessValue_ != nullptr)
        brightnessValue_->SetTitle(BrightnessText(texts.Text(kTextBrightnessValue), row->brightness));
    if (speedValue_ != nullptr) speedValue_->SetTitle(SpeedText(texts.Text(kTextSpeedValue), row->speed));
}

// The colour in the three edits, the preview and the colour field.
void LightPage::ShowColour(std::uint32_t colour) {
    const std::array<std::string, 3> parts = ColourEditTexts(colour);
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        if (edits_[i] != nullptr) edits_[i]->SetTitle(parts[i]);
    }
    if (preview_ != nullptr) preview_->SetColor(colour);
    if (palette_ != nullptr) palette_->SetSelectColor(colour);
}

LightSetting* LightPage::ShownRow() {
    if (!shownMode_) return nullptr;
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [this](const LightSetting& row) { return row.mode == *shownMode_; });
    // The pointer points into rows_ and holds only until rows_ is replaced.
    return found != rows_.end() ? &*found : nullptr;
}

// --- The user's changes -----------------------------------------------------------------------------

void LightPage::Save(std::function<bool()> write, std::optional<JobCode> job, std::optional<int> lightMode) {
    // Noted before the task is handed off, so a store read already on its way counts as overtaken.
    refresh_.NoteChange();
    MainSession& session = context_.session;
    session.tasks().Run([this, &session, write = std::move(write), job, lightMode] {
        // An empty write counts as stored, as ResetLighting uses.
        const bool stored = !write || write();
        if (!stored) Trace("lighting page: a light row could not be stored");
        // The job sends the effect the page shows, as the store holds it.
        if (lightMode) session.state().SetCurrentLightMode(*lightMode);
        // Queued after the write and the mode change, so the job sends what the store holds.
        if (job) session.QueueJob(*job);
        // A change the store refused is not shown as made: the page shows the store again.
        if (!stored) session.ui().Post([this] { refresh_.Request(); });
    });
    // Shown at once on this thread when a job is given, without waiting for the store.
    if (job) context_.showSaveTip();
}

void LightPage::StoreShownRow() {
    const LightSetting* row = ShownRow();
    if (row == nullptr) return;
    // The task gets a copy, so later edits to rows_ on this thread do not reach the write.
    const LightSetting copy = *row;
    Save([copy] { return UpdateLight(copy.mode, copy); }, kJobWriteLight, copy.mode);
}

void LightPage::ChooseLightMode() {
    if (effect_ == nullptr || effect_->GetCurData() < 0) return;
    const int mode = static_cast<int>(effect_->GetCurData());
    // A mode without a row shows nothing new and stores nothing.
    if (!ShowLightMode(mode)) return;
    // ShownRow is not null here: ShowLightMode has just set shownMode_ to a mode that has a row.
    const int profile = ShownRow()->profile;
    Save([profile, mode] { return SetActiveLightMode(profile, mode); }, kJobWriteLight, mode);
}

void LightPage::OnBrightness(int code, int position) {
    LightSetting* row = ShownRow();
    if (row == nullptr || brightnessValue_ == nullptr) return;
    const std::string word = context_.texts.Text(kTextBrightnessValue);
    // The text follows every notification; the row changes only on a click with a new position.
    brightnessValue_->SetTitle(BrightnessText(word, position));
    if (code != DUI::kNotifyClick || row->brightness == position) return;
    row->brightness = position;
    StoreShownRow();
}

void LightPage::OnSpeed(int code, int position) {
    LightSetting* row = ShownRow();
    if (row == nullptr || speedValue_ == nullptr) return;
    const std::string word = context_.texts.Text(kTextSpeedValue);
    if (code == DUI::kNotifySliderDrag) {
        // While dragging, the value text uses the drag form and nothing is stored.
        speedValue_->SetTitle(DraggedSpeedText(word, position));
        return;
    }
    if (code != DUI::kNotifyClick) return;
    // Also a step by the keys (no drag before it) shows the new value.
    speedValue_->SetTitle(SpeedText(word, position));
    if (row->speed == position) return;
    row->speed = position;
    StoreShownRow();
}

void LightPage::PickPresetColour(int id) {
    DUI::CColorButton* preset = presets_[static_cast<std::size_t>(id - kIdLightFirstPreset)];
    if (preset == nullptr) return;
    preset->SetCheck(true);
    // The preset's colour goes to the edits, preview and colour field, then to the row.
    ShowColour(preset->GetColor());
    ApplyLightColour(preset->GetColor());
}

// The colour field reports 27 while the user picks and 2 when the pointer is let go: only the
// colour let go on is stored and sent.
void LightPage::PickPaletteColour(int code) {
    // While the pointer moves, only the edits and preview follow; storing waits for the click.
    if (palette_ == nullptr || (code != DUI::kNotifyColorChanged && code != DUI::kNotifyClick)) return;
    for (DUI::CColorButton* preset : presets_) {
        if (preset != nullptr) preset->SetCheck(false);
    }
    const std::uint32_t colour = palette_->GetSelectColor();
    const std::array<std::string, 3> parts = ColourEditTexts(colour);
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        if (edits_[i] != nullptr) edits_[i]->SetTitle(parts[i]);
    }
    if (preview_ != nullptr) preview_->SetColor(colour);
    if (code == DUI::kNotifyClick) ApplyLightColour(colour);
}

void LightPage::OnColourEdit(int id) {
    DUI::MEdit* edit = edits_[static_cast<std::size_t>(id - kIdLightRed)];
    // All three edits must exist, since the colour is built from all of them.
    if (edit == nullptr || edits_[0] == nullptr || edits_[1] == nullptr || edits_[2] == nullptr) return;
    const TypedNumber typed = ClampColourEdit(edit->GetText());
    // When the typed text is rewritten, the edit shows the clamped value before the colour is
    // built.
    if (typed.rewrite) edit->SetTitle(typed.Text());
    const std::uint32_t colour =
        ColourFromEdits(edits_[0]->GetText(), edits_[1]->GetText(), edits_[2]->GetText());
    if (palette_ != nullptr) palette_->SetSelectColor(colour);
    ApplyLightColour(colour);
}

// The preview changes even when no row is shown.
void LightPage::ApplyLightColour(std::uint32_t colour) {
    if (preview_ != nullptr) preview_->SetColor(colour);
    LightSetting* row = ShownRow();
    if (row == nullptr) return;
    std::array<std::uint32_t, kLightColorValues> swatches{};
    std::optional<int> marked;
    for (std::size_t i = 0; i < sevenColours_.size(); ++i) {
        if (sevenColours_[i] == nullptr) continue;
        swatches[i] = sevenColours_[i]->GetColor();
        // The first checked swatch is the slot the colour goes to; none when no swatch is checked.
        if (!marked && sevenColours_[i]->GetCheck()) marked = static_cast<int>(i);
    }
    const LightSetting changed = WithChosenColour(*row, colour, swatches, marked);
    // swatches is read back after WithChosenColour and shown only for effects with seven colours.
    if (row->config_func & kLightHasSevenColours) {
        for (std::size_t i = 0; i < sevenColours_.size(); ++i) {
            if (sevenColours_[i] != nullptr) sevenColours_[i]->SetColor(swatches[i]);
        }
    }
    // An unchanged row stores nothing and sends no job.
    if (changed == *row) return;
    *row = changed;
    StoreShownRow();
}

void LightPage::ResetLighting() {
    if (ShowMessageBox(&context_.window, kTextResetLightingTitle, kTextAskRestoreLighting,
                       kMessageBoxQuestion) == kMessageBoxRefused) {
        return;
    }
    // The worker has the mouse restore its light, reads the effect back into the store and refreshes
    // the page from it.
    Save({}, kJobResetLight, std::nullopt);
}

}  // namespace vellomir

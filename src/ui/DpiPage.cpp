/*
 * Shows and edits a profile's DPI stages, report rate, sensor options and power settings. Controls
 * come from the kLayout table. Fixed entries keep their design place, and row entries are stacked
 * downward from kFlowTop, with rows the shown model hides collapsing to no height. Store values
 * are read through refresh_, and ReadStore's returned function hands them to OnRefreshRead, which
 * fills the controls from values_. Each user change updates values_ at once and calls Save, which
 * writes the profile keys on the task queue and then queues a worker job. Worker updates arrive
 * through ShowStageCount, ShowSelectedStage and ShowDpiRange, which re-show the stages from
 * values_ and the device state.
 */
#include "ui/DpiPage.h"

#include <algorithm>

#include "common/Text.h"
#include "common/Trace.h"
#include "dui/Align.h"
#include "dui/CCheckButton.h"
#include "dui/CHelpButton.h"
#include "dui/CRadioButton.h"
#include "dui/DPIControl.h"
#include "dui/DPISlider.h"
#include "dui/MButton.h"
#include "dui/MComboBox.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "dui/NumberEdit.h"
#include "dui/ReporteCtrl.h"
#include "profiles/ConfigKeys.h"
#include "protocol/DpiPageRules.h"
#include "protocol/ReportRates.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/DPIMsgDlg.h"
#include "ui/MainControlIds.h"
#include "ui/MainLayout.h"
#include "ui/MainSession.h"
#include "ui/MouseControlPanel.h"
#include "ui/MousePaletteDlg.h"
#include "ui/TextBinder.h"

namespace vellomir {

namespace {

// Where a control goes: a fixed place, or a row of the performance and power section, which runs down
// from kFlowTop and closes up over the rows the model does not show.
enum Row : int {
    // kFixed marks a control that is not moved by any row; Layout skips the row offset and
    // visibility for it.
    kFixed = -1,
    kRowPerformance,
    kRowLiftOff,
    kRowSensorLabel,
    kRowSensorOptions,
    kRowResponse,
    kRowPower,
    kRowSleep,
    kRowPowerChecks,
    kRowCount
};
// Height each row adds when it is shown, in design pixels. A hidden row adds nothing, so the rows
// below it move up.
constexpr int kRowStep[kRowCount] = {36, 34, 30, 34, 38, 36, 34, 34};
constexpr int kFlowTop = 436;
// Heading font size applied, bold, to the controls IsHeading names.
constexpr int kHeadingFontPixels = 18;
// Text colour applied to the controls IsLabel names.
constexpr std::uint32_t kLabelColour = 0xFFA3ADBA;

// The page's layout at the window's design size (1300 x 788), in window coordinates. A control in a
// row gives its top and bottom relative to the row's top.
struct PageControl {
    const char* className;
    int id;
    DUI::Rect rect;
    int text;  // language text of its title; 0: none
    Row row;
};

// The order here must match controls_. Build pushes one entry per row in this order, even a null
// one, and Layout reads kLayout[i] for controls_[i]. The three kIdSensorOption rows share one id,
// and Build tells them apart by their order.
constexpr PageControl kLayout[] = {
    {DUI::MText::kClassName, kIdDpiHeading, {230, 92, 470, 122}, kTextDpiSettings, kFixed},
    {DUI::MText::kClassName, kIdStageCountLabel, {470, 92, 680, 122}, kTextStageCount, kFixed},
    {DUI::MComboBox::kClassName, kIdStageCount, {690, 92, 770, 122}, 0, kFixed},
    {DUI::DPIControl::kClassName, kIdDpiStages, {230, 132, 770, 232}, 0, kFixed},
    {DUI::DPISlider::kClassName, kIdDpiSlider, {230, 244, 770, 290}, 0, kFixed},
    {DUI::MButton::kClassName, kIdResetDpi, {230, 300, 430, 332}, kTextRestoreDpiDefaults, kFixed},
    {DUI::MButton::kClassName, kIdWriteDpi, {440, 300, 600, 332}, kTextApplyDpi, kFixed},
    {DUI::MText::kClassName, kIdReportRateHeading, {230, 348, 500, 378}, kTextReportRate, kFixed},
    {DUI::MButton::kClassName, kIdRestoreReportRate, {600, 348, 770, 378}, kTextRestoreReportRate, kFixed},
    {DUI::ReporteCtrl::kClassName, kIdReportRate, {230, 386, 770, 422}, 0, kFixed},
    {DUI::MText::kClassName, kIdPerformanceHeading, {230, 0, 500, 30}, kTextPerformance, kRowPerformance},
    {DUI::CHelpButton::kClassName, kIdDpiHelp, {744, 3, 770, 27}, 0, kRowPerformance},
    {DUI::MText::kClassName, kIdLiftOffLabel, {230, 0, 400, 28}, kTextLiftOffDistance, kRowLiftOff},
    {DUI::CRadioButton::kClassName, kIdLiftOffFirst, {410, 0, 500, 28}, 0, kRowLiftOff},
    {DUI::CRadioButton::kClassName, kIdLiftOffSecond, {510, 0, 600, 28}, 0, kRowLiftOff},
    {DUI::MText::kClassName, kIdSensorLabel, {230, 0, 500, 28}, kTextSensorSettings, kRowSensorLabel},
    {DUI::CCheckButton::kClassName, kIdSensorOption, {230, 0, 400, 28}, kTextMotionSync, kRowSensorOptions},
    {DUI::CCheckButton::kClassName,
     kIdSensorOption,
     {410, 0, 580, 28},
     kTextRippleControl,
     kRowSensorOptions},
    {DUI::CCheckButton::kClassName,
     kIdSensorOption,
     {590, 0, 770, 28},
     kTextAngleSnapping,
     kRowSensorOptions},
    {DUI::MText::kClassName, kIdButtonResponseLabel, {230, 0, 400, 28}, kTextButtonResponse, kRowResponse},
    {DUI::NumberEdit::kClassName, kIdButtonResponse, {410, 0, 490, 28}, 0, kRowResponse},
    {DUI::MText::kClassName,
     kIdButtonResponseUnit,
     {500, 0, 580, 28},
     kTextButtonResponseRange,
     kRowResponse},
    {DUI::MButton::kClassName,
     kIdMouseControlPanel,
     {590, 0, 770, 28},
     kTextSystemMouseSettings,
     kRowResponse},
    {DUI::MText::kClassName, kIdPowerHeading, {230, 0, 500, 30}, kTextPowerSaving, kRowPower},
    {DUI::MText::kClassName, kIdSleepLabel, {230, 0, 400, 28}, kTextSleepAfter, kRowSleep},
    {DUI::MComboBox::kClassName, kIdSleepTime, {410, 0, 560, 28}, 0, kRowSleep},
    {DUI::CCheckButton::kClassName, kIdWakeOnMove, {230, 0, 480, 28}, kTextWakeOnMove, kRowPowerChecks},
    {DUI::CCheckButton::kClassName,
     kIdLightOffOnMove,
     {490, 0, 770, 28},
     kTextLightsOffOnMove,
     kRowPowerChecks},
};

// Ids drawn with the bold heading font in Build.
bool IsHeading(int id) {
    return id == kIdDpiHeading || id == kIdReportRateHeading || id == kIdPerformanceHeading ||
           id == kIdPowerHeading;
}

// Ids given kLabelColour in Build.
bool IsLabel(int id) {
    return id == kIdStageCountLabel || id == kIdLiftOffLabel || id == kIdSensorLabel ||
           id == kIdButtonResponseLabel || id == kIdButtonResponseUnit || id == kIdSleepLabel;
}

// True for any id in kLayout, including the shared sensor option id; OnMessage claims all of them.
bool IsPageControl(int id) {
    return std::any_of(std::begin(kLayout), std::end(kLayout),
                       [id](const PageControl& item) { return item.id == id; });
}

}  // namespace

// refresh_ gets the session's task and UI queues, and ReadStore as the function that reads the
// store.
DpiPage::DpiPage(PageContext& context)
    : context_(context),
      refresh_(context.session.tasks(), context.session.ui(), [this] { return ReadStore(); }) {}

DpiPage::~DpiPage() = default;

int DpiPage::PageId() const {
    return kIdPageDpi;
}

void DpiPage::Build(DUI::MTabLayout& page) {
    TextBinder& texts = context_.texts;
    int sensorOption = 0;
    int liftOff = 0;
    for (const PageControl& item : kLayout) {
        DUI::MControl* control = page.CreateControl(item.className, item.id, item.rect, {});
        // Null controls are pushed too, so each index still matches its kLayout row.
        controls_.push_back(control);
        if (control == nullptr) continue;
        if (item.text != 0) texts.Title(*control, item.text);
        if (IsHeading(item.id)) control->SetFont(kHeadingFontPixels, true);
        if (IsLabel(item.id)) control->SetTextColor(kLabelColour);
        if (item.id == kIdStageCountLabel) control->SetAlignment(DUI::Align::kRight | DUI::Align::kVCenter);
        // The sensor options fill sensorOptions_ in table order, up to three. A control that is
        // not a CCheckButton leaves a null slot.
        if (item.id == kIdSensorOption && sensorOption < 3)
            sensorOptions_[sensorOption++] = dynamic_cast<DUI::CCheckButton*>(control);
        // The two lift-off radios share the "LiftOff" group and take their titles from
        // kLiftOffLabels rather than from language texts.
        if ((item.id == kIdLiftOffFirst || item.id == kIdLiftOffSecond) && liftOff < 2) {
            control->SetTitle(kLiftOffLabels[liftOff]);
            control->SetGroup("LiftOff");
            liftOff_[liftOff++] = dynamic_cast<DUI::CRadioButton*>(control);
        }
        if (auto* button = dynamic_cast<DUI::MButton*>(control)) button->SetImage("img_button.png", 4);
    }
    stages_ = dynamic_cast<DUI::DPIControl*>(page.GetControl(kIdDpiStages));
    slider_ = dynamic_cast<DUI::DPISlider*>(page.GetControl(kIdDpiSlider));
    stageCount_ = dynamic_cast<DUI::MComboBox*>(page.GetControl(kIdStageCount));
    reportRate_ = dynamic_cast<DUI::ReporteCtrl*>(page.GetControl(kIdReportRate));
    buttonResponse_ = dynamic_cast<DUI::NumberEdit*>(page.GetControl(kIdButtonResponse));
    sleepTime_ = dynamic_cast<DUI::MComboBox*>(page.GetControl(kIdSleepTime));
    wakeOnMove_ = dynamic_cast<DUI::CCheckButton*>(page.GetControl(kIdWakeOnMove));
    lightOffOnMove_ = dynamic_cast<DUI::CCheckButton*>(page.GetControl(kIdLightOffOnMove));
    // The Apply button is marked primary; the other buttons keep the plain image.
    if (auto* apply = dynamic_cast<DUI::MButton*>(page.GetControl(kIdWriteDpi))) apply->SetPrimary(true);
    if (buttonResponse_ != nullptr) buttonResponse_->SetRange(kButtonResponseMin, kButtonResponseMax);
    // The slider takes the device state's DPI range as it stands when the page is built; later
    // ranges arrive through ShowDpiRange.
    if (slider_ != nullptr) ShowDpiRange(context_.session.state().DpiRange());

    const TextLookup lookup = [&texts](int id) { return texts.Text(id); };
    if (sleepTime_ != nullptr) {
        // Sleep items are added with empty titles and their sleepLight value as data. The kept
        // lambda fills the titles, so they follow the language.
        for (const SleepTimeItem& item : SleepTimeItems())
            sleepTime_->AddItem({}, item.sleepLight);
        texts.Keep([this, lookup] {
            const auto items = SleepTimeItems();
            for (std::size_t i = 0; i < items.size(); ++i)
                sleepTime_->SetItemText(static_cast<int>(i), SleepTimeItemText(items[i], lookup));
        });
    }
    if (DUI::MControl* help = page.GetControl(kIdDpiHelp))
        texts.Keep([help, lookup] { help->SetTooltip(DpiHelpText(lookup)); });
}

// Client and scale are stored so OnRefreshRead can lay the page out again after new values load.
// Rows are laid out from the shown model's flags. With everything shown, the row tops are 436,
// 472, 506, 536, 570, 608, 644 and 678. With show_lod false, the lift-off row stays at 472 but is
// hidden, and the sensor label row moves up to 472.
void DpiPage::Layout(const DUI::Rect& client, double scale) {
    client_ = client;
    scale_ = scale;
    const ModelState model = context_.session.bridge().ShownModel();
    bool shown[kRowCount];
    std::fill(std::begin(shown), std::end(shown), true);
    shown[kRowLiftOff] = model.show_lod;
    shown[kRowSensorLabel] = shown[kRowSensorOptions] = model.show_sensor;
    int rowTop[kRowCount] = {};
    int top = kFlowTop;
    for (int row = 0; row < kRowCount; ++row) {
        rowTop[row] = top;
        if (shown[row]) top += kRowStep[row];
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        DUI::MControl* control = controls_[i];
        if (control == nullptr) continue;
        const PageControl& item = kLayout[i];
        DUI::Rect rect = item.rect;
        if (item.row != kFixed) {
            control->SetVisible(shown[item.row]);
            // A row control's rectangle is stored relative to its row's top, and this offset moves
            // it to its place on the page.
            rect = rect.Offset(0, rowTop[item.row]);
        }
        control->SetRect(PlaceOnPage(scale, rect));
    }
}

// The stage control, slider and button-response edit receive every notification code. All other
// controls act on clicks only. Every id in kLayout is claimed, even when nothing is done with it.
bool DpiPage::OnMessage(int id, int code, std::intptr_t param) {
    if (!IsPageControl(id)) return false;
    const int value = static_cast<int>(param);
    if (id == kIdDpiStages) {
        OnDpiControl(code, value);
    } else if (id == kIdDpiSlider) {
        OnDpiSlider(code, value);
    } else if (id == kIdButtonResponse) {
        OnButtonResponse(code);
    } else if (code == DUI::kNotifyClick) {
        switch (id) {
            case kIdStageCount:
                OnStageCount();
                break;
            case kIdResetDpi:
                OnResetDpi();
                break;
            case kIdWriteDpi:
                Save({}, kJobWriteDpi);
                break;
            case kIdReportRate:
                OnReportRate(value);
                break;
            case kIdRestoreReportRate:
                OnRestoreReportRate();
                break;
            case kIdLiftOffFirst:
            case kIdLiftOffSecond:
                OnLiftOff();
                break;
            case kIdSensorOption:
                OnSensorOption();
                break;
            case kIdSleepTime:
                OnSleepTime();
                break;
            case kIdWakeOnMove:
            case kIdLightOffOnMove:
                OnPowerCheck(id);
                break;
            case kIdMouseControlPanel:
                OpenMouseControlPanel();
                break;
            default:
                break;
        }
    }
    return true;
}

// --- From the store and the worker ------------------------------------------------------------------

void DpiPage::Refresh(bool) {
    // Both refresh entry points just ask refresh_ for a new read; the bool is not used.
    refresh_.Request();
}

void DpiPage::RefreshDpi() {
    refresh_.Request();
}

// Reads the current profile's values and the number of stages to offer. When the model has no
// defaults or no DPI description, 0 is passed to MaxStageCount. The returned function carries
// copies of both, so applying them touches nothing shared with the reading thread.
std::function<void()> DpiPage::ReadStore() {
    MainSession& session = context_.session;
    const DpiPageValues values = ReadDpiPageValues(session.state().CurrentProfile());
    const std::optional<DeviceDefaults> defaults = session.model().Defaults();
    const int described = defaults && defaults->dpi ? DescriptionStageCount(*defaults->dpi) : 0;
    return [this, values, offered = MaxStageCount(described)] { OnRefreshRead(values, offered); };
}

void DpiPage::OnRefreshRead(const DpiPageValues& values, int offeredStages) {
    values_ = values;
    offeredStages_ = offeredStages;
    loaded_ = true;
    ShowValues();
    // The page is laid out again because the shown model, and so the visible rows, may have
    // changed since the last layout.
    Layout(client_, scale_);
}

// Fills every control from values_. Only the radio that matches the stored lift-off value is set
// checked.
void DpiPage::ShowValues() {
    if (buttonResponse_ != nullptr) buttonResponse_->SetTitle(values_.buttonResponse);
    FillReportRates();
    FillStageCounts();
    RelayStages();
    const SensorOptions options = SensorOptionsFromFlag(values_.sensorFlag);
    const bool checks[] = {options.a, options.b, options.c};
    for (int i = 0; i < 3; ++i) {
        if (sensorOptions_[i] != nullptr) sensorOptions_[i]->SetCheck(checks[i]);
    }
    const bool second = LiftOffIsSecond(values_.liftOff);
    if (liftOff_[second ? 1 : 0] != nullptr) liftOff_[second ? 1 : 0]->SetCheck(true);
    if (sleepTime_ != nullptr) sleepTime_->SetCurSel(SleepTimeItemIndex(values_.sleepLight));
    if (wakeOnMove_ != nullptr) wakeOnMove_->SetCheck(values_.wakeOnMove);
    if (lightOffOnMove_ != nullptr) lightOffOnMove_->SetCheck(values_.lightOffOnMove);
}

void DpiPage::FillReportRates() {
    if (reportRate_ == nullptr) return;
    const int capability = context_.session.state().ReportRateCapability();
    // The list is rebuilt only when the mouse's capability changes or the list is empty, so an
    // ordinary refresh only moves the selection.
    if (capability != shownCapability_ || reportRate_->GetCount() == 0) {
        shownCapability_ = capability;
        reportRate_->DelAllItems();
        for (const ReportRateItem& item : ReportRateItems(capability))
            reportRate_->AddItem(item.text, item.code, item.colour);
    }
    // A stored rate the list does not offer selects nothing.
    reportRate_->SelectData(values_.reportRate);
}

void DpiPage::FillStageCounts() {
    // Rebuilt only when the item count differs. With 5 stages offered, it holds "1" to "5", with
    // data 1 to 5.
    if (stageCount_ == nullptr || stageCount_->GetCount() == offeredStages_) return;
    stageCount_->DelAllItems();
    for (int count = 1; count <= offeredStages_; ++count)
        stageCount_->AddItem(std::to_string(count), count);
}

void DpiPage::RelayStages() {
    if (stages_ == nullptr) return;
    // The stored count is kept between 1 and the offered number. A stored 7 with 5 offered shows
    // 5, and with 0 offered it shows 1. Stages also stop at kDpiPageStages.
    const int count = std::clamp(values_.stageCount, 1, std::max(offeredStages_, 1));
    if (stageCount_ != nullptr) stageCount_->SelectData(count);
    stages_->DelAllItems();
    for (int stage = 0; stage < count && stage < kDpiPageStages; ++stage)
        stages_->AddItem(values_.stageValues[stage], values_.stageColours[stage]);
    DeviceState& state = context_.session.state();
    // The device state learns the shown count and index, and the selected stage is mapped into the
    // shown count by ShownStageIndex.
    state.SetShownStageCount(count);
    state.SetShownStageIndex(values_.stageIndex);
    SelectStage(ShownStageIndex(values_.stageIndex, count));
}

void DpiPage::SelectStage(int index) {
    // An index outside the shown stages, including -1, is ignored. Otherwise the slider is placed
    // from the stage's DPI for the current sensor and takes the stage's colour.
    if (stages_ == nullptr || index < 0 || index >= stages_->GetCount()) return;
    stages_->SetSelectIndex(index);
    if (slider_ != nullptr) {
        slider_->SetPos(DpiToSlider(Sensor(), stages_->GetItemValue(index)));
        slider_->SetBarColor(stages_->GetItemColor(index));
    }
}

void DpiPage::ShowDpiRange(const SensorDpiRange& range) {
    if (slider_ == nullptr) return;
    slider_->SetRange(range.sliderRange);
    slider_->SetOffset(range.sliderOffset);
    slider_->SetRangeTexts(std::to_string(range.lowest), std::to_string(range.highest));
    // The selected stage is selected again so the slider's thumb is placed against the new range.
    if (stages_ != nullptr) SelectStage(stages_->GetSelectIndex());
}

void DpiPage::ShowStageCount(int count) {
    // A stage count reported by the worker; the selected index is taken from the device state
    // rather than from values_.
    refresh_.NoteChange();
    values_.stageCount = count;
    values_.stageIndex = context_.session.state().ShownStageIndex();
    RelayStages();
}

void DpiPage::ShowSelectedStage(int index, int sliderPosition) {
    // The worker supplies the slider position directly, so no DPI conversion is done here. The
    // index is kept in values_ even when it is out of range for the shown stages.
    refresh_.NoteChange();
    values_.stageIndex = index;
    if (stages_ == nullptr || index < 0 || index >= stages_->GetCount()) return;
    stages_->SetSelectIndex(index);
    if (slider_ != nullptr) {
        slider_->SetPos(sliderPosition);
        slider_->SetBarColor(stages_->GetItemColor(index));
    }
}

void DpiPage::ClosePopups() {
    // Passing 0 to OnFocus on the stage control is this page's way of closing its popups.
    if (stages_ != nullptr) stages_->OnFocus(0);
}

// --- The user's changes -----------------------------------------------------------------------------

void DpiPage::Save(std::vector<ConfigWrite> writes, std::optional<JobCode> job) {
    // Records a local change with refresh_, then stores the writes off the UI thread. The profile
    // is read here, before the task runs, so a profile switch in between does not move the writes
    // to another profile. Each failed key is traced and the rest are still written.
    refresh_.NoteChange();
    MainSession& session = context_.session;
    const int profile = session.state().CurrentProfile();
    session.tasks().Run([this, &session, profile, writes = std::move(writes), job] {
        bool stored = true;
        for (const ConfigWrite& write : writes) {
            if (!SetConfigValue(profile, write.key, write.value)) {
                Trace("DPI page: storing %s = %s in profile %d failed", write.key.c_str(),
                      write.value.c_str(), profile);
                stored = false;
            }
        }
        // The job sends what the store holds, so the mouse and the store agree either way.
        if (job) session.QueueJob(*job);
        // A change the store refused is not shown as made: the page shows the store again.
        if (!stored) session.ui().Post([this] { refresh_.Request(); });
    });
    // The save tip shows only when a job was queued, that is, when something will be sent to the
    // mouse.
    if (job) context_.showSaveTip();
}

// Stage numbers outside the shown stages are ignored for every code.
void DpiPage::OnDpiControl(int code, int stage) {
    if (stages_ == nullptr || stage < 0 || stage >= stages_->GetCount()) return;
    DeviceState& state = context_.session.state();
    switch (code) {
        case DUI::kNotifyClick:
        case DUI::kNotifyFocusGained: {
            const int dpi = stages_->GetItemValue(stage);
            SelectStage(stage);
            values_.stageIndex = stage;
            const std::vector<ConfigWrite> writes = {
                {std::string(config_key::kDpiIndex), std::to_string(stage)}};
            // Clicking the stage that is already shown only stores the index, without a job.
            // Choosing another stage also writes the DPI and shows the DPI tip.
            if (stage == state.ShownStageIndex()) {
                Save(writes, std::nullopt);
                return;
            }
            state.SetShownStageIndex(stage);
            Save(writes, kJobWriteDpi);
            ShowDpiTip(dpi);
            return;
        }
        case DUI::kNotifyItemButton: {
            const std::optional<std::uint32_t> chosen =
                ChooseColour(&context_.window, stages_->GetItemColor(stage));
            // The stages may have been laid out again while the chooser was open.
            if (!chosen || stage >= stages_->GetCount()) return;
            stages_->SetItemColor(stage, *chosen);
            if (stage == stages_->GetSelectIndex() && slider_ != nullptr) slider_->SetBarColor(*chosen);
            values_.stageColours[stage] = *chosen;
            Save({{config_key::DpiColor(stage), std::to_string(*chosen)}}, kJobWriteDpiColours);
            return;
        }
        case DUI::kNotifyEditEnded: {
            // TypedStageDpi turns the edited text into a DPI for the sensor and range. The stage
            // shows it at once and it is stored and written. The stage edited also becomes the
            // shown stage.
            const int dpi = TypedStageDpi(Sensor(), Range(), stages_->GetEditText());
            stages_->SetItemValue(stage, dpi);
            if (stage == stages_->GetSelectIndex()) SelectStage(stage);
            values_.stageValues[stage] = dpi;
            Save({{config_key::DpiValue(stage), std::to_string(dpi)}}, kJobWriteDpi);
            if (stage != state.ShownStageIndex()) {
                state.SetShownStageIndex(stage);
                ShowDpiTip(dpi);
            }
            return;
        }
        default:
            return;
    }
}

void DpiPage::OnDpiSlider(int code, int position) {
    if (stages_ == nullptr || slider_ == nullptr) return;
    const int stage = stages_->GetSelectIndex();
    if (stage < 0 || stage >= stages_->GetCount()) return;
    // Every notification updates the stage's shown value. Only kNotifyClick, sent when the thumb
    // is released, snaps the thumb to the DPI's exact position and stores the value. Letting go on
    // an unchanged DPI writes nothing.
    const int dpi = SliderStageDpi(Sensor(), Range(), position);
    // While the thumb moves the stage only shows the value; letting go writes it once.
    stages_->SetItemValue(stage, dpi);
    if (code != DUI::kNotifyClick) return;
    slider_->SetPos(DpiToSlider(Sensor(), dpi));
    if (dpi == values_.stageValues[stage]) return;
    values_.stageValues[stage] = dpi;
    Save({{config_key::DpiValue(stage), std::to_string(dpi)}}, kJobWriteDpi);
}

void DpiPage::OnStageCount() {
    // With no selection, or data below 1, nothing changes.
    if (stageCount_ == nullptr || stageCount_->GetCurData() < 1) return;
    // ChangeStageCount may move the selected index into the new count; the index is then written
    // with the count.
    const StageCountChange change =
        ChangeStageCount(static_cast<int>(stageCount_->GetCurData()), values_.stageIndex, offeredStages_);
    std::vector<ConfigWrite> writes = {{std::string(config_key::kDpiCount), std::to_string(change.count)}};
    values_.stageCount = change.count;
    if (change.indexChanged) {
        values_.stageIndex = change.index;
        writes.push_back({std::string(config_key::kDpiIndex), std::to_string(change.index)});
    }
    RelayStages();
    Save(std::move(writes), kJobWriteDpi);
}

void DpiPage::OnResetDpi() {
    // Anything other than an explicit refusal goes on to the reset job.
    if (ShowMessageBox(&context_.window, kTextRestoreDpiDefaults, kTextAskRestoreDpi, kMessageBoxQuestion) ==
        kMessageBoxRefused) {
        return;
    }
    // The worker stores the description's stages, re-shows the page from the store and writes them.
    Save({}, kJobResetDpi);
}

void DpiPage::OnReportRate(int index) {
    if (reportRate_ == nullptr) return;
    const std::intptr_t code = reportRate_->GetItemData(index);
    // A negative item code means there is no rate to store.
    if (code < 0) return;
    values_.reportRate = static_cast<int>(code);
    const std::string text = std::to_string(code);
    // The same rate is stored under both the wired and the wireless key.
    Save({{std::string(config_key::kReportRate), text}, {std::string(config_key::kReportRateWireless), text}},
         kJobWriteReportRate);
}

// The description's default rate is stored and written; the list keeps offering what the mouse said
// it can do (its capability is the mouse's, not the default's).
void DpiPage::OnRestoreReportRate() {
    // The job is queued even when nothing was stored, so the mouse gets whatever the store holds.
    // The list only moves when a default was stored.
    refresh_.NoteChange();
    MainSession& session = context_.session;
    const int profile = session.state().CurrentProfile();
    session.tasks().Run([this, &session, profile] {
        const std::optional<std::string> stored =
            RestoreReportRateDefault(session.model().DescriptionFile(), profile);
        session.QueueJob(kJobWriteReportRate);
        if (!stored) return;
        session.ui().Post([this, code = ReadDecimal(*stored)] {
            values_.reportRate = code;
            if (reportRate_ != nullptr) reportRate_->SelectData(code);
        });
    });
    context_.showSaveTip();
}

void DpiPage::OnLiftOff() {
    // The second radio's checked state alone decides the value; a missing radio counts as the
    // first.
    const bool second = liftOff_[1] != nullptr && liftOff_[1]->GetCheck();
    values_.liftOff = LiftOffValue(second);
    Save({{std::string(config_key::kLiftoffHeight), values_.liftOff}}, kJobWriteSensor);
}

void DpiPage::OnSensorOption() {
    auto checked = [this](int i) { return sensorOptions_[i] != nullptr && sensorOptions_[i]->GetCheck(); };
    // A missing option control counts as unchecked when the flag is built.
    values_.sensorFlag = SensorFlagFromOptions({checked(0), checked(1), checked(2)});
    Save({{std::string(config_key::kSensorFlag), std::to_string(values_.sensorFlag)}}, kJobWriteSensor);
}

// Typed and left, or stepped by the arrows: the number is kept within 4..20 (the edit shows it) and,
// when it changed, stored and written.
void DpiPage::OnButtonResponse(int code) {
    if (buttonResponse_ == nullptr || (code != DUI::kNotifyEditEnded && code != DUI::kNotifyClick)) return;
    // The arrows (kNotifyClick) store the clamped number every time. A finished edit is stored
    // only when the number differs from values_; an out-of-range entry is rewritten in the edit
    // first.
    const TypedNumber typed = ClampButtonResponse(buttonResponse_->GetTitle());
    if (typed.rewrite) buttonResponse_->SetTitle(typed.Text());
    if (code == DUI::kNotifyEditEnded && typed.Text() == values_.buttonResponse) return;
    values_.buttonResponse = typed.Text();
    Save({{std::string(config_key::kButtonRespondTime), values_.buttonResponse}}, kJobWritePower);
}

void DpiPage::OnSleepTime() {
    // A selection with negative data is ignored.
    if (sleepTime_ == nullptr || sleepTime_->GetCurData() < 0) return;
    values_.sleepLight = static_cast<int>(sleepTime_->GetCurData());
    Save({{std::string(config_key::kSleepLight), std::to_string(values_.sleepLight)}}, kJobWritePower);
}

void DpiPage::OnPowerCheck(int id) {
    // Both checks share one handler. The id picks which value and which key are changed, and the
    // key gets "1" or "0".
    const bool wake = id == kIdWakeOnMove;
    DUI::CCheckButton* check = wake ? wakeOnMove_ : lightOffOnMove_;
    if (check == nullptr) return;
    (wake ? values_.wakeOnMove : values_.lightOffOnMove) = check->GetCheck();
    Save({{std::string(wake ? config_key::kMoveWakeup : config_key::kMoveCloseLight),
           check->GetCheck() ? "1" : "0"}},
         kJobWritePower);
}

void DpiPage::ShowDpiTip(int dpi) {
    // Nothing is shown while the state's DPI tips are off. Otherwise every window carrying the
    // tip's window text that is a DPIMsgDlg shows the new value.
    if (!context_.session.state().ShowDpiTips()) return;
    for (DUI::MWindow* window : DUI::MWindow::FindWindows(DPIMsgDlg::kWindowText)) {
        if (auto* tip = dynamic_cast<DPIMsgDlg*>(window)) tip->ShowDpiValue(dpi);
    }
}

// Sensor code and DPI range are read from the device state on each use, so a change the worker
// reports applies at once.
int DpiPage::Sensor() const {
    return context_.session.state().SensorCode();
}

SensorDpiRange DpiPage::Range() const {
    return context_.session.state().DpiRange();
}

}  // namespace vellomir

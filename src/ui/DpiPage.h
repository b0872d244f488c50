#pragma once
// Page 52, DPI and performance: the DPI stages (value and colour of each, the stage count, the active
// stage) with their slider, the report rate, the lift-off distance, the three sensor options, the
// button response time and the power options of the current profile.
//
// Every change goes into the page's copy of the profile's values at once, and to the store and the
// device worker in the order it was made: the store write and the job are handed together to the
// window's background thread, which stores first and queues the job after it; then the save tip
// shows. The page re-reads the store on the worker's refresh calls; a read that was overtaken by a
// change (the user's or the mouse's) is read again, so the page never shows an older state than the
// store holds. Dragging the slider only shows the values it passes; the stage is written when the
// thumb is let go, and only when its value changed.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/JobCodes.h"
#include "ui/DpiPageValues.h"
#include "ui/MainPage.h"
#include "ui/MainPages.h"
#include "ui/StoreRefresh.h"

namespace DUI {
class CCheckButton;
class CHelpButton;
class CRadioButton;
class DPIControl;
class DPISlider;
class MComboBox;
class MControl;
class NumberEdit;
class ReporteCtrl;
}  // namespace DUI

namespace vellomir {

// The page's control ids (the notifications the window routes to it).
enum DpiPageControl : int {
    kIdResetDpi = 115,
    kIdDpiStages = 116,
    kIdDpiSlider = 117,
    kIdWriteDpi = 118,
    kIdStageCountLabel = 119,
    kIdStageCount = 120,
    kIdReportRateHeading = 121,
    kIdLiftOffLabel = 122,
    kIdSensorLabel = 123,
    kIdRestoreReportRate = 124,
    kIdReportRate = 125,
    kIdButtonResponseLabel = 126,
    kIdButtonResponseUnit = 127,
    kIdPowerHeading = 128,
    kIdLiftOffFirst = 129,   // 1.0 mm
    kIdLiftOffSecond = 130,  // 2.0 mm
    kIdDpiHeading = 131,
    kIdSleepLabel = 132,
    kIdPerformanceHeading = 133,
    kIdSensorOption = 134,  // the three sensor options share it
    kIdButtonResponse = 139,
    kIdWakeOnMove = 143,
    kIdLightOffOnMove = 144,
    kIdSleepTime = 145,
    kIdDpiHelp = 147,
    kIdMouseControlPanel = 149,
};

class DpiPage : public MainPage {
public:
    explicit DpiPage(PageContext& context);
    ~DpiPage() override;

    int PageId() const override;
    void Build(DUI::MTabLayout& page) override;
    void Layout(const DUI::Rect& client, double scale) override;
    bool OnMessage(int id, int code, std::intptr_t param) override;

    void Refresh(bool macroLists) override;
    void RefreshDpi() override;
    void ShowDpiRange(const SensorDpiRange& range) override;
    void ShowStageCount(int count) override;
    void ShowSelectedStage(int index, int sliderPosition) override;
    void ClosePopups() override;

    // What the page holds of the profile (tests): its copy, and whether a store read is on its way.
    const DpiPageValues& Values() const { return values_; }
    bool Refreshing() const { return refresh_.InFlight(); }

private:
    struct ConfigWrite {
        std::string key;
        std::string value;
    };

    // Store writes and a job, handed to the background thread in this order; the save tip after a job.
    void Save(std::vector<ConfigWrite> writes, std::optional<JobCode> job);
    // Background thread: what the page shows, read from the store and the model's description.
    std::function<void()> ReadStore();
    void OnRefreshRead(const DpiPageValues& values, int offeredStages);
    // The whole page from the page's copy of the profile.
    void ShowValues();
    void FillReportRates();
    void FillStageCounts();
    // The stage list for the selected count, the selected stage and the slider.
    void RelayStages();
    void SelectStage(int index);
    void ApplyShowFlags();

    void OnDpiControl(int code, int stage);
    void OnDpiSlider(int code, int position);
    void OnStageCount();
    void OnResetDpi();
    void OnReportRate(int index);
    void OnRestoreReportRate();
    void OnLiftOff();
    void OnSensorOption();
    void OnButtonResponse(int code);
    void OnSleepTime();
    void OnPowerCheck(int id);
    void ShowDpiTip(int dpi);

    int Sensor() const;
    SensorDpiRange Range() const;

    PageContext& context_;
    std::vector<DUI::MControl*> controls_;  // every control of the page, for the layout
    DUI::DPIControl* stages_ = nullptr;
    DUI::DPISlider* slider_ = nullptr;
    DUI::MComboBox* stageCount_ = nullptr;
    DUI::ReporteCtrl* reportRate_ = nullptr;
    DUI::CRadioButton* liftOff_[2] = {};
    DUI::CCheckButton* sensorOptions_[3] = {};
    DUI::NumberEdit* buttonResponse_ = nullptr;
    DUI::MComboBox* sleepTime_ = nullptr;
    DUI::CCheckButton* wakeOnMove_ = nullptr;
    DUI::CCheckButton* lightOffOnMove_ = nullptr;

    DpiPageValues values_;
    int offeredStages_ = 0;    // the stage counts the selector offers (1 to this)
    int shownCapability_ = 0;  // the report-rate capability the list was filled for
    bool loaded_ = false;      // a store read has been shown
    StoreRefresh refresh_;
    DUI::Rect client_{};
    double scale_ = 1.0;
};

}  // namespace vellomir

#pragma once
// Page 54, lighting: the effect of the current profile (one stored row per effect, the active one
// marked) with its brightness, speed and colours. The selector lists the profile's effects; the page
// shows only the controls the shown effect uses (its config_func).
//
// Every change goes into the page's copy of the rows at once, and to the store and the device worker
// in the order it was made: the store write and the light job are handed together to the window's
// background thread, which stores first, makes the shown effect the one the job sends and queues the
// job after it; then the save tip shows. The page reads the store again on the worker's refresh calls
// and after a language change; a read overtaken by a change is read again, so the page never shows an
// older state than the store holds. Dragging a slider only shows the value; letting go stores it.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/JobCodes.h"
#include "storage/LightSetting.h"
#include "ui/MainPage.h"
#include "ui/MainPages.h"
#include "ui/StoreRefresh.h"

namespace DUI {
class CArea;
class CColorButton;
class LightSlider;
class MComboBox;
class MControl;
class MEdit;
class MPalette;
}  // namespace DUI

namespace vellomir {

class LightPage : public MainPage {
public:
    explicit LightPage(PageContext& context);
    ~LightPage() override;

    int PageId() const override;
    void Build(DUI::MTabLayout& page) override;
    void Layout(const DUI::Rect& client, double scale) override;
    bool OnMessage(int id, int code, std::intptr_t param) override;

    void Refresh(bool macroLists) override;
    void RefreshLights() override;

    // What the page shows (tests): the effect shown (none before a read or without rows), the rows it
    // holds, and whether a store read is on its way.
    std::optional<int> ShownMode() const { return shownMode_; }
    const std::vector<LightSetting>& Rows() const { return rows_; }
    bool Refreshing() const { return refresh_.InFlight(); }

private:
    struct StoreRead {
        int profile = 0;
        std::vector<LightSetting> rows;
        int activeMode = 0;
    };

    // On the background thread: the profile's rows (its default rows first, when it has none).
    StoreRead ReadStore() const;
    void OnRefreshRead(const StoreRead& read);
    // The selector's items from the rows, with the effect names of the current language.
    void FillEffects();
    // Shows the row of `mode`: the controls it uses and its values. False when the page has no such row.
    bool ShowLightMode(int mode);
    void ShowValueTexts();
    void ShowColour(std::uint32_t colour);
    LightSetting* ShownRow();

    void ChooseLightMode();
    void OnBrightness(int code, int position);
    void OnSpeed(int code, int position);
    void PickPresetColour(int id);
    void PickPaletteColour(int code);
    void OnColourEdit(int id);
    void ApplyLightColour(std::uint32_t colour);
    void ResetLighting();

    // A store write and a job, handed to the background thread in this order; `lightMode` becomes the
    // effect the light job sends before the job is queued. The save tip after a job.
    void Save(std::function<bool()> write, std::optional<JobCode> job, std::optional<int> lightMode);
    // The shown row as the page holds it, stored and sent.
    void StoreShownRow();

    PageContext& context_;
    std::vector<DUI::MControl*> controls_;  // in the order of the layout table
    DUI::MComboBox* effect_ = nullptr;
    DUI::LightSlider* brightness_ = nullptr;
    DUI::LightSlider* speed_ = nullptr;
    DUI::MControl* brightnessValue_ = nullptr;
    DUI::MControl* speedValue_ = nullptr;
    std::array<DUI::CColorButton*, 8> presets_{};
    std::array<DUI::CColorButton*, kLightColorValues> sevenColours_{};
    DUI::MPalette* palette_ = nullptr;
    DUI::CArea* preview_ = nullptr;
    std::array<DUI::MEdit*, 3> edits_{};

    std::vector<LightSetting> rows_;  // the profile's rows as last read, with the page's changes
    std::optional<int> shownMode_;
    StoreRefresh refresh_;
    DUI::Rect client_{};
    double scale_ = 1.0;
};

}  // namespace vellomir

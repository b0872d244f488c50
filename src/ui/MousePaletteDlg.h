#pragma once
// The colour chooser: a small modal dialog in which the user picks one colour from a colour field,
// from eight preset swatches or by typing red, green and blue (each kept within 0..255). The accept
// button keeps the colour shown; the close button chooses nothing, and so does hiding the window from
// outside (a device change hides it), which ends the run instead of leaving it waiting unseen. Colours
// are 0x00BBGGRR; 0 means "no choice", so black cannot be chosen.
//
// Use ChooseColour below: open with a colour, get the chosen colour or nothing.

#include <QPointer>
#include <cstdint>
#include <optional>

#include "dui/MDialog.h"

namespace DUI {
class CArea;
class MEdit;
class MPalette;
}  // namespace DUI

namespace vellomir {

class MousePaletteDlg : public DUI::MDialog {
public:
    // Its window text; a device change hides the window by it.
    static constexpr const char* kWindowText = "PaletteDlg";
    static constexpr int kWidth = 330;
    static constexpr int kHeight = 320;

    // Control ids.
    static constexpr int kCloseButton = 31;
    static constexpr int kPalette = 32;
    static constexpr int kPreview = 33;
    static constexpr int kRedEdit = 37;
    static constexpr int kGreenEdit = 38;
    static constexpr int kBlueEdit = 39;
    static constexpr int kFirstPreset = 40;
    static constexpr int kApplyButton = 48;

    // `colour`: the colour to start from.
    explicit MousePaletteDlg(std::uint32_t colour);
    ~MousePaletteDlg() override;

    std::uint32_t GetSelectColor() const { return colour_; }

protected:
    bool OnInitDialog() override;
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;
    std::intptr_t OnMessage(int id, int code, std::intptr_t param) override;

private:
    // The palette's colour becomes the selected one, shown in the edits and the preview.
    void ShowPaletteColour();
    // An edit's text changed: clamp it, then the three edits make the colour.
    void ApplyEdit(int id);
    void ShowColour(std::uint32_t colour, bool inEdits);
    // Ends the modal run; `result` 2 chooses nothing.
    void Finish(int result);

    friend class PaletteHideWatch;
    std::uint32_t colour_;
    bool finishing_ = false;
    QPointer<QObject> hideWatch_;  // removed with the dialog
    DUI::MPalette* palette_ = nullptr;
    DUI::CArea* preview_ = nullptr;
    DUI::MEdit* edits_[3] = {};
};

// Opens the colour chooser over `owner`, starting from `colour`, and waits for the user: the colour
// accepted, or nothing when the window was closed (or black was accepted). UI thread only.
std::optional<std::uint32_t> ChooseColour(DUI::MWindow* owner, std::uint32_t colour);

}  // namespace vellomir

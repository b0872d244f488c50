/*
 * Builds and runs the colour chooser dialog. InitUI creates the controls and shows the starting
 * colour. OnMessage routes palette, edit, preset and button notifications into ShowColour, which
 * keeps colour_ as the colour last shown, so GetSelectColor reads it after the run. Finish sets
 * finishing_ and, unless the result is OK, replaces colour_ with the no-choice value;
 * PaletteHideWatch calls it as a cancel when the window is hidden from outside. ChooseColour
 * creates the window, runs it modally and turns the result into an optional colour.
 */
#include "ui/MousePaletteDlg.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <array>

#include "dui/Align.h"
#include "dui/CArea.h"
#include "dui/CColorButton.h"
#include "dui/CImageButton.h"
#include "dui/MButton.h"
#include "dui/MEdit.h"
#include "dui/MPalette.h"
#include "dui/MText.h"
#include "protocol/PaletteRules.h"

namespace vellomir {

namespace {

// Label ids sit between the preview (33) and the red edit (37); label i pairs with edit kRedEdit +
// i.
constexpr int kFirstLabel = 34;  // "R:", "G:", "B:" are 34 to 36
constexpr const char* kLabels[] = {"R:", "G:", "B:"};
constexpr const char* kApplyText = "应用";
constexpr const char* kPresetGroup = "DEFAULTCOLOR";
constexpr int kRowStep = 30;
constexpr int kPresetStep = 35;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Both ends are included: red, green and blue in that order, so id - kRedEdit indexes edits_ as
// 0..2.
bool IsEdit(int id) {
    return id >= MousePaletteDlg::kRedEdit && id <= MousePaletteDlg::kBlueEdit;
}

// One id per preset colour, counting up from kFirstPreset.
bool IsPreset(int id) {
    return id >= MousePaletteDlg::kFirstPreset &&
           id < MousePaletteDlg::kFirstPreset + static_cast<int>(kPresetColours.size());
}

}  // namespace

// Ends the dialog's run as "no choice" when its window is hidden by anyone but the dialog itself.
class PaletteHideWatch : public QObject {
public:
    PaletteHideWatch(MousePaletteDlg& dialog, QObject* parent) : QObject(parent), dialog_(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only while it runs modally (the modality is set before the run and cleared after it).
        auto* widget = qobject_cast<QWidget*>(watched);
        // Finish sets finishing_ before EndDialog, so the hide caused by ending the run does not
        // call Finish a second time.
        if (event->type() == QEvent::Hide && widget != nullptr && widget->windowModality() != Qt::NonModal &&
            !dialog_.finishing_) {
            dialog_.Finish(DUI::kModalCancel);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MousePaletteDlg& dialog_;
};

MousePaletteDlg::MousePaletteDlg(std::uint32_t colour) : colour_(colour) {}

MousePaletteDlg::~MousePaletteDlg() {
    // The watch is a child of the window: if the window went first the QPointer is null and
    // nothing is deleted; otherwise the filter goes before its dialog_ reference could outlive the
    // dialog.
    delete hideWatch_.data();
}

bool MousePaletteDlg::OnInitDialog() {
    const bool done = DUI::MDialog::OnInitDialog();
    if (QWidget* widget = GetSafeHwnd()) {
        // Installed only when a window exists; without it an outside hide cannot end the run.
        hideWatch_ = new PaletteHideWatch(*this, widget);
        widget->installEventFilter(hideWatch_);
    }
    return done;
}

void MousePaletteDlg::Finish(int result) {
    finishing_ = true;
    // Any result but OK, including the close button and an outside hide, makes GetSelectColor
    // return the no-choice value.
    if (result != DUI::kModalOK) colour_ = kNoColourChosen;
    EndDialog(result);
}

void MousePaletteDlg::InitUI() {
    if (auto* close = CreateControl<DUI::CImageButton>(kCloseButton, {}, {}))
        close->SetImage("sysbtn_close.png", 4);
    palette_ = CreateControl<DUI::MPalette>(kPalette, {}, {});
    preview_ = CreateControl<DUI::CArea>(kPreview, {}, {});
    if (preview_ != nullptr) preview_->SetTransparent(0, 0, kPalettePreviewStart);
    for (int i = 0; i < 3; ++i) {
        CreateControl<DUI::MText>(kFirstLabel + i, {}, kLabels[i]);
        edits_[i] = CreateControl<DUI::MEdit>(kRedEdit + i, {}, {});
        if (edits_[i] == nullptr) continue;
        edits_[i]->SetImage("img_edit.png", 4);
        edits_[i]->SetTextColor(kWhite);
        edits_[i]->SetAlignment(DUI::Align::kCenter);
    }
    for (std::size_t i = 0; i < kPresetColours.size(); ++i) {
        if (auto* preset = CreateControl<DUI::CColorButton>(kFirstPreset + static_cast<int>(i), {}, {})) {
            preset->SetColor(kPresetColours[i]);
            preset->SetGroup(kPresetGroup);
        }
    }
    if (auto* apply = CreateControl<DUI::MButton>(kApplyButton, {}, kApplyText)) {
        apply->SetImage("img_button.png", 4);
        apply->SetPrimary(true);
    }
    // The palette takes the starting colour before ShowPaletteColour, so the edits and preview
    // show it too; without a palette they stay unfilled.
    if (palette_ != nullptr) palette_->SetSelectColor(colour_);
    ShowPaletteColour();
}

void MousePaletteDlg::UISize(const DUI::Rect& client) {
    const int w = client.Width();
    const int h = client.Height();
    auto place = [this](int id, const DUI::Rect& rect) {
        if (DUI::MControl* control = GetControl(id)) control->SetRect(rect);
    };
    // Only the close and apply buttons follow the client's right and bottom edges; with a 330-wide
    // client the close button spans 280..310.
    place(kCloseButton, {w - 50, 15, w - 20, 45});
    place(kPalette, {30, 60, 200, 220});
    place(kPreview, {210, 60, 300, 110});
    for (int i = 0; i < 3; ++i) {
        const int top = 120 + i * kRowStep;
        place(kFirstLabel + i, {210, top, 240, top + 25});
        place(kRedEdit + i, {240, top, 300, top + 25});
    }
    for (int i = 0; i < static_cast<int>(kPresetColours.size()); ++i) {
        // Example: preset 7 spans 275..301, 26 pixels wide with 9 between swatches.
        const int left = 30 + i * kPresetStep;
        place(kFirstPreset + i, {left, 230, left + 26, 256});
    }
    place(kApplyButton, {w - 120, h - 50, w - 20, h - 20});
}

std::intptr_t MousePaletteDlg::OnMessage(int id, int code, std::intptr_t) {
    if (id == kPalette && code == DUI::kNotifyColorChanged) {
        ShowPaletteColour();
    } else if (IsEdit(id) && code == DUI::kNotifyTextChanged) {
        ApplyEdit(id);
    } else if (code == DUI::kNotifyClick) {
        if (id == kCloseButton) {
            Finish(DUI::kModalCancel);
        } else if (IsPreset(id)) {
            // A preset click selects its colour in the palette and writes it into the edits and
            // the preview.
            auto* preset = dynamic_cast<DUI::CColorButton*>(GetControl(id));
            if (preset != nullptr) {
                preset->SetCheck(true);
                if (palette_ != nullptr) palette_->SetSelectColor(preset->GetColor());
                ShowColour(preset->GetColor(), true);
            }
        } else if (id == kApplyButton) {
            Finish(DUI::kModalOK);
        }
    }
    return 0;
}

void MousePaletteDlg::ShowPaletteColour() {
    if (palette_ != nullptr) ShowColour(palette_->GetSelectColor(), true);
}

void MousePaletteDlg::ApplyEdit(int id) {
    DUI::MEdit* edit = edits_[id - kRedEdit];
    if (edit == nullptr) return;
    const TypedNumber typed = ClampColourEdit(edit->GetText());
    // The edit is rewritten only when clamping changed its text; all three texts are read
    // afterwards, so the clamped value is the one used, and a missing edit counts as empty.
    if (typed.rewrite) edit->SetTitle(typed.Text());
    std::array<std::string, 3> texts;
    for (int i = 0; i < 3; ++i)
        texts[i] = edits_[i] != nullptr ? edits_[i]->GetText() : std::string();
    const std::uint32_t colour = ColourFromEdits(texts[0], texts[1], texts[2]);
    if (palette_ != nullptr) palette_->SetSelectColor(colour);
    // false: the edits already hold the typed values, so they are not rewritten.
    ShowColour(colour, false);
}

void MousePaletteDlg::ShowColour(std::uint32_t colour, bool inEdits) {
    // Every shown colour becomes colour_, which Finish(OK) leaves in place as the result.
    colour_ = colour;
    if (inEdits) {
        const std::array<std::string, 3> texts = ColourEditTexts(colour);
        for (int i = 0; i < 3; ++i) {
            if (edits_[i] != nullptr) edits_[i]->SetTitle(texts[i]);
        }
    }
    if (preview_ != nullptr) preview_->SetTransparent(0, 0, colour);
}

std::optional<std::uint32_t> ChooseColour(DUI::MWindow* owner, std::uint32_t colour) {
    // The dialog lives in this stack frame; ShowModal blocks until Finish ends the run.
    MousePaletteDlg dialog(colour);
    const std::uint32_t style =
        DUI::Style::kPopup | DUI::Style::kVisible | DUI::Style::kClipSiblings | DUI::Style::kClipChildren;
    if (!dialog.DUI::MWindow::Create(owner, MousePaletteDlg::kWindowText, style, 0,
                                     {0, 0, MousePaletteDlg::kWidth, MousePaletteDlg::kHeight})) {
        return std::nullopt;
    }
    dialog.CenterWindow();
    const int result = dialog.ShowModal();
    const std::uint32_t chosen = dialog.GetSelectColor();
    // Nothing also when the accepted colour equals the no-choice value.
    if (result != DUI::kModalOK || chosen == kNoColourChosen) return std::nullopt;
    return chosen;
}

}  // namespace vellomir

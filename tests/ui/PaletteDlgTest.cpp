// The colour chooser with its real controls (offscreen): the edits show the colour it opens with, a
// typed value is kept within 0..255, the presets, and what ChooseColour gives back for each way the
// dialog ends.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "XdgScope.h"
#include "dui/CArea.h"
#include "dui/CColorButton.h"
#include "dui/MButtonBase.h"
#include "dui/MEdit.h"
#include "dui/MPalette.h"
#include "ui/MousePaletteDlg.h"

namespace vellomir {
namespace {

// Reads the three edits in red, green, blue order as their shown text, so a test can compare all
// three at once.
std::array<std::string, 3> Edits(DUI::MDialog& dialog) {
    return {dialog.GetControl(MousePaletteDlg::kRedEdit)->GetTitle(),
            dialog.GetControl(MousePaletteDlg::kGreenEdit)->GetTitle(),
            dialog.GetControl(MousePaletteDlg::kBlueEdit)->GetTitle()};
}

// The preview area's colour as a number; the tests below show red in the lowest byte, so 0x123456
// previews with red 0x56.
std::uint32_t Preview(DUI::MDialog& dialog) {
    return static_cast<DUI::CArea*>(dialog.GetControl(MousePaletteDlg::kPreview))->GetColor();
}

void Click(DUI::MDialog& dialog, int id) {
    auto* button = dynamic_cast<DUI::MButtonBase*>(dialog.GetControl(id));
    // A failed ASSERT here returns only from Click, with the id in the message, and the test goes
    // on without that click.
    ASSERT_NE(button, nullptr) << id;
    button->Click();
}

void Type(DUI::MDialog& dialog, int id, const std::string& text) {
    static_cast<DUI::MEdit*>(dialog.GetControl(id))->TypeText(text);
}

// Runs ChooseColour from `start`, letting `act` work the dialog; returns what it chose.
std::optional<std::uint32_t> Choose(std::uint32_t start, const std::function<void(DUI::MDialog&)>& act) {
    // While the responder is in scope it is handed the dialog ChooseColour opens; returning
    // nullopt leaves ending the dialog to whatever act clicked or hid.
    DUI::ScopedModalResponder responder([&act](DUI::MDialog& dialog) -> std::optional<int> {
        act(dialog);
        return std::nullopt;
    });
    // nullptr is passed as the parent window; the result is empty when the dialog ends without a
    // colour, as the last test shows.
    return ChooseColour(nullptr, start);
}

class PaletteDlgTest : public testing::Test {
protected:
    // Lives for each test's whole run, from before the dialog is built until after it is gone.
    test::XdgScope xdg_;
};

TEST_F(PaletteDlgTest, OpensWithItsColourAndKeepsTypedValuesWithinAByte) {
    const auto chosen = Choose(0x123456, [](DUI::MDialog& dialog) {
        // 0x123456 splits into red 0x56 = 86, green 0x34 = 52 and blue 0x12 = 18, so red sits in
        // the low byte.
        EXPECT_EQ(Edits(dialog), (std::array<std::string, 3>{"86", "52", "18"}));
        EXPECT_EQ(Preview(dialog), 0x123456u);
        // 300 is held to 255 and -5 to 0 in the edit itself; "7x" stays as typed, yet it counts as
        // 7.
        Type(dialog, MousePaletteDlg::kRedEdit, "300");
        Type(dialog, MousePaletteDlg::kGreenEdit, "-5");
        Type(dialog, MousePaletteDlg::kBlueEdit, "7x");
        EXPECT_EQ(Edits(dialog), (std::array<std::string, 3>{"255", "0", "7x"}));
        // Blue 7, green 0 and red 255 pack to 0x0700FF, and the palette's selection follows the
        // edits.
        EXPECT_EQ(Preview(dialog), 0x0700FFu);
        EXPECT_EQ(static_cast<DUI::MPalette*>(dialog.GetControl(MousePaletteDlg::kPalette))->GetSelectColor(),
                  0x0700FFu);
        Click(dialog, MousePaletteDlg::kApplyButton);
    });
    EXPECT_EQ(chosen, std::optional<std::uint32_t>(0x0700FF));
}

TEST_F(PaletteDlgTest, PresetsAndTheFieldChooseTheirColours) {
    const auto preset = Choose(0x123456, [](DUI::MDialog& dialog) {
        // Preset 3 sets red and green to 255 and blue to 0, which packs to 0x00FFFF.
        Click(dialog, MousePaletteDlg::kFirstPreset + 3);
        EXPECT_EQ(Edits(dialog), (std::array<std::string, 3>{"255", "255", "0"}));
        EXPECT_EQ(Preview(dialog), 0x00FFFFu);
        Click(dialog, MousePaletteDlg::kApplyButton);
    });
    EXPECT_EQ(preset, std::optional<std::uint32_t>(0x00FFFF));

    const auto field = Choose(0x123456, [](DUI::MDialog& dialog) {
        // Picking the field's corner at (0, 0) gives white in all three edits.
        static_cast<DUI::MPalette*>(dialog.GetControl(MousePaletteDlg::kPalette))->PickAt(0.0, 0.0);
        EXPECT_EQ(Edits(dialog), (std::array<std::string, 3>{"255", "255", "255"}));
        Click(dialog, MousePaletteDlg::kApplyButton);
    });
    EXPECT_EQ(field, std::optional<std::uint32_t>(0xFFFFFF));
}

TEST_F(PaletteDlgTest, ClosingHidingOrAcceptingBlackChoosesNothing) {
    // The preset clicked before Close does not count, because closing chooses nothing.
    const auto closed = Choose(0x123456, [](DUI::MDialog& dialog) {
        Click(dialog, MousePaletteDlg::kFirstPreset);
        Click(dialog, MousePaletteDlg::kCloseButton);
    });
    EXPECT_EQ(closed, std::nullopt);

    // Black set in all three edits and applied also comes back as no colour.
    const auto black = Choose(0x123456, [](DUI::MDialog& dialog) {
        for (int id : {MousePaletteDlg::kRedEdit, MousePaletteDlg::kGreenEdit, MousePaletteDlg::kBlueEdit})
            Type(dialog, id, "0");
        Click(dialog, MousePaletteDlg::kApplyButton);
    });
    EXPECT_EQ(black, std::nullopt);

    // A device change hides the chooser from outside: the run ends instead of waiting unseen.
    const auto hidden = Choose(0x123456, [](DUI::MDialog& dialog) {
        Click(dialog, MousePaletteDlg::kFirstPreset + 1);
        // Hiding each window that carries the chooser's title, from outside the dialog, ends the
        // run.
        for (DUI::MWindow* window : DUI::MWindow::FindWindows(MousePaletteDlg::kWindowText))
            window->ShowWindow(false);
    });
    EXPECT_EQ(hidden, std::nullopt);
}

}  // namespace
}  // namespace vellomir

// The lighting page end to end: the real window and page (offscreen), the real worker, the model's
// SQLite file in the sandbox and the simulated Arc (effects 1-4 on its cable) and Drift (effects 1, 2,
// 3 and 5, behind its receiver); the Apex 8K has no lighting. A change proves itself by the row it
// stored and the light frame (0x05) the mouse received.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MainWindowRig.h"
#include "SimDeviceSupport.h"
#include "TempDir.h"
#include "dui/CArea.h"
#include "dui/CColorButton.h"
#include "dui/CDeviceList.h"
#include "dui/DListBox.h"
#include "dui/LightSlider.h"
#include "dui/MComboBox.h"
#include "dui/MDialog.h"
#include "dui/MEdit.h"
#include "dui/MPalette.h"
#include "dui/MTabCtrl.h"
#include "hid/Frame.h"
#include "profiles/DefaultLights.h"
#include "protocol/LightPageRules.h"
#include "protocol/SettingsCommands.h"
#include "sim/SimulatedMouse.h"
#include "storage/LightStore.h"
#include "texts/LanguageTexts.h"
#include "texts/Languages.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/LightPage.h"
#include "ui/LightPageLayout.h"
#include "ui/MainControlIds.h"
#include "ui/MainSession.h"
#include "ui/ProfileDlg.h"
#include "ui/ProgramSettingsPage.h"

namespace vellomir::test {
namespace {

constexpr int kArc = 1;
constexpr int kDrift = 2;
constexpr int kApex = 201;

std::string Text(int lcid, int id) {
    return LookUpText(BuiltProgramFolder(), lcid, id);
}

// A light frame as the mouse sees it: the length byte and the data bytes it counts.
using LightBytes = std::vector<std::uint8_t>;

std::vector<LightBytes> LightFrames(const sim::SimulatedDevice& device) {
    std::vector<LightBytes> frames;
    for (const std::vector<std::uint8_t>& bytes : ProtocolWrites(device)) {
        if (bytes.size() <= kDataOffset || bytes[kCommandOffset] != command::kLight) continue;
        const std::size_t end = std::min(bytes.size(), kDataOffset + bytes[kLengthOffset]);
        frames.emplace_back(bytes.begin() + kLengthOffset, bytes.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return frames;
}

std::size_t CommandCount(const sim::SimulatedDevice& device, int command) {
    const std::vector<int> commands = ProtocolCommands(device);
    return static_cast<std::size_t>(std::count(commands.begin(), commands.end(), command));
}

// The frame the program builds for a stored row.
LightBytes FrameFor(const LightSetting& row) {
    LightEffect light;
    light.mode = row.mode;
    light.brightness = row.brightness;
    light.speed = row.speed;
    for (std::size_t i = 0; i < light.colours.size(); ++i)
        light.colours[i] = static_cast<std::uint32_t>(row.color_value[i]);
    const Request request = EncodeLight(light);
    const std::span<const std::uint8_t> frame(request.frame);
    return LightBytes(frame.begin() + kLengthOffset, frame.begin() + kDataOffset + request.dataLength());
}

// The rig with one simulated device, chosen in the device list, on the lighting tab.
class LightPageRig {
public:
    LightPageRig(const std::string& devices, int deviceType) : rig(devices) {
        EXPECT_TRUE(rig.WaitForStartup());
        EXPECT_TRUE(rig.WaitUntil([&] { return !rig.DeviceList().Listed().empty(); }));
        EXPECT_TRUE(rig.ChooseDevice(deviceType));
        rig.TabBar().ChooseItem(kLightingTabIndex);
        Quiet();
    }

    unsigned long Jobs() { return rig.JobsRun(); }
    void Quiet() { rig.Quiet(); }
    void ChangeAndWait(const std::function<void()>& change) { EXPECT_TRUE(rig.ChangeAndWait(change)); }

    int Profile() { return rig.window().session().state().CurrentProfile(); }
    LightSetting Stored(int mode, int profile = 0) {
        LightSetting row;
        EXPECT_TRUE(GetLight(profile != 0 ? profile : Profile(), mode, row)) << "mode " << mode;
        return row;
    }
    const sim::SimulatedDevice& Device() { return *rig.devices().at(0); }
    std::optional<LightBytes> LastLightFrame() {
        const auto frames = LightFrames(Device());
        if (frames.empty()) return std::nullopt;
        return frames.back();
    }

    LightPage& Page() {
        auto* found = dynamic_cast<LightPage*>(rig.window().page(kIdPageLighting));
        EXPECT_NE(found, nullptr);
        return *found;
    }
    DUI::MComboBox& Effects() { return Get<DUI::MComboBox>(rig, kIdLightEffect); }
    DUI::LightSlider& Brightness() { return Get<DUI::LightSlider>(rig, kIdLightBrightness); }
    DUI::LightSlider& Speed() { return Get<DUI::LightSlider>(rig, kIdLightSpeed); }
    // Chooses the effect of `mode` in the selector as the user would and waits for its light job.
    void ChooseEffect(int mode) {
        DUI::MComboBox& effects = Effects();
        for (int i = 0; i < effects.GetCount(); ++i) {
            if (effects.GetItemData(i) == mode) {
                ChangeAndWait([&] { effects.ChooseItem(i); });
                return;
            }
        }
        ADD_FAILURE() << "no effect " << mode;
    }

    MainWindowRig rig;
};

TEST(LightPageTest, EachEffectSendsItsFrameWithItsStoredBrightnessSpeedAndColours) {
    struct Case {
        const char* devices;
        int deviceType;
        std::vector<int> modes;  // the effects its description enables, in order
    } cases[] = {
        {"arc", kArc, {1, 2, 3, 4}},
        {"drift-receiver", kDrift, {1, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devices);
        LightPageRig page(c.devices, c.deviceType);
        DUI::MComboBox& effects = page.Effects();
        ASSERT_EQ(effects.GetCount(), static_cast<int>(c.modes.size()));
        for (std::size_t i = 0; i < c.modes.size(); ++i) {
            EXPECT_EQ(effects.GetItemData(static_cast<int>(i)), c.modes[i]);
            EXPECT_EQ(effects.GetItemText(static_cast<int>(i)),
                      Text(kEnglish, page.Stored(c.modes[i]).reserved));
        }
        // The mouse's own effect was read at the start (its factory effect 1) and is the one shown.
        EXPECT_EQ(page.Page().ShownMode(), std::optional<int>(1));
        EXPECT_EQ(effects.GetCurData(), 1);

        for (std::size_t i = 0; i < c.modes.size(); ++i) {
            const int mode = c.modes[i];
            SCOPED_TRACE(mode);
            page.ChooseEffect(mode);
            EXPECT_EQ(GetActiveLightMode(page.Profile()), mode);
            const LightControlGroups groups = LightGroupsFor(page.Stored(mode).config_func);
            EXPECT_EQ(page.rig.Shown(kIdLightBrightness), groups.brightness);
            EXPECT_EQ(page.rig.Shown(kIdLightSpeed), groups.speed);
            EXPECT_EQ(page.rig.Shown(kIdLightPalette), groups.oneColour);
            EXPECT_EQ(page.rig.Shown(kIdLightFirstSeven), groups.sevenColours);
            EXPECT_EQ(page.LastLightFrame(), FrameFor(page.Stored(mode)));

            // Each effect gets a brightness and speed of its own, stored in its row and sent.
            const int brightness = static_cast<int>(i) % 4;
            const int speed = 4 - static_cast<int>(i);
            if (groups.brightness) {
                page.Brightness().DragTo(brightness);
                page.ChangeAndWait([&] { page.Brightness().Release(); });
                EXPECT_EQ(page.Stored(mode).brightness, brightness);
                EXPECT_EQ(page.rig.Title(kIdLightBrightnessValue), BrightnessText("Brightness", brightness));
            }
            if (groups.speed) {
                page.Speed().DragTo(speed);
                page.ChangeAndWait([&] { page.Speed().Release(); });
                EXPECT_EQ(page.Stored(mode).speed, speed);
            }
            EXPECT_EQ(page.LastLightFrame(), FrameFor(page.Stored(mode)));
        }
        // Going back to an effect shows and sends what its row kept.
        page.ChooseEffect(c.modes[1]);
        EXPECT_EQ(page.Brightness().GetPos(), 1);
        EXPECT_EQ(page.Speed().GetPos(), 3);
        EXPECT_EQ(page.rig.Title(kIdLightSpeedValue), "Speed: 3");
        EXPECT_EQ(page.LastLightFrame(), FrameFor(page.Stored(c.modes[1])));
    }
}

TEST(LightPageTest, DraggingOnlyShowsTheValueAndLettingGoStoresItOnce) {
    LightPageRig page("arc", kArc);
    ASSERT_EQ(page.Page().ShownMode(), std::optional<int>(1));
    const std::size_t frames = LightFrames(page.Device()).size();
    const unsigned long jobs = page.Jobs();
    for (int position : {0, 4, 1})
        page.Speed().DragTo(position);
    page.Quiet();
    // While dragging the value is shown with a full-width colon; nothing is stored or sent.
    EXPECT_EQ(page.rig.Title(kIdLightSpeedValue), DraggedSpeedText("Speed", 1));
    EXPECT_EQ(page.Stored(1).speed, 2);
    EXPECT_EQ(page.Jobs(), jobs);
    EXPECT_EQ(LightFrames(page.Device()).size(), frames);

    page.ChangeAndWait([&] { page.Speed().Release(); });
    EXPECT_EQ(page.Stored(1).speed, 1);
    EXPECT_EQ(LightFrames(page.Device()).size(), frames + 1);
    // Letting go where the stored value is sends nothing more.
    page.Speed().Release();
    page.Quiet();
    EXPECT_EQ(page.Jobs(), jobs + 1);
}

TEST(LightPageTest, AColourFromTheFieldTheEditsOrAPresetReachesTheMouseAsRedGreenBlue) {
    LightPageRig page("arc", kArc);
    page.ChooseEffect(3);  // steady: brightness and one colour
    ASSERT_TRUE(page.rig.Shown(kIdLightPalette));
    auto& palette = Get<DUI::MPalette>(page.rig, kIdLightPalette);
    auto edit = [&](int id) -> DUI::MEdit& { return Get<DUI::MEdit>(page.rig, id); };
    auto colourBytes = [&] {
        const std::optional<LightBytes> frame = page.LastLightFrame();
        // Length byte 5, then mode, brightness and speed, then red, green, blue.
        if (!frame || frame->size() != 6) return LightBytes{};
        return LightBytes(frame->begin() + 3, frame->end());
    };

    // Steady starts red, the first preset's colour: that preset is marked.
    EXPECT_EQ(page.Stored(3).color_value[0], 0x0000FF);
    EXPECT_TRUE(Get<DUI::CColorButton>(page.rig, kIdLightFirstPreset).GetCheck());
    EXPECT_EQ(edit(kIdLightRed).GetTitle(), "255");
    EXPECT_EQ(edit(kIdLightGreen).GetTitle(), "0");

    // Picking in the field shows the colour; letting go stores and sends it.
    const unsigned long jobs = page.Jobs();
    palette.PickAt(0.6, 0.3);
    const std::uint32_t picked = palette.GetSelectColor();
    page.Quiet();
    EXPECT_EQ(page.Jobs(), jobs);
    EXPECT_EQ(edit(kIdLightRed).GetTitle(), std::to_string(picked & 0xFF));
    EXPECT_EQ(edit(kIdLightGreen).GetTitle(), std::to_string((picked >> 8) & 0xFF));
    EXPECT_EQ(edit(kIdLightBlue).GetTitle(), std::to_string((picked >> 16) & 0xFF));
    page.ChangeAndWait([&] { palette.Release(); });
    EXPECT_EQ(page.Stored(3).color_value[0], static_cast<int>(picked));
    EXPECT_EQ(colourBytes(),
              (LightBytes{static_cast<std::uint8_t>(picked), static_cast<std::uint8_t>(picked >> 8),
                          static_cast<std::uint8_t>(picked >> 16)}));

    // Typed: each edit applies the three; 300 is kept at 255, text counts as 0.
    page.ChangeAndWait([&] { edit(kIdLightRed).TypeText("300"); });
    EXPECT_EQ(edit(kIdLightRed).GetTitle(), "255");
    page.ChangeAndWait([&] { edit(kIdLightGreen).TypeText("18"); });
    page.ChangeAndWait([&] { edit(kIdLightBlue).TypeText("x"); });
    EXPECT_EQ(page.Stored(3).color_value[0], 0x0012FF);
    EXPECT_EQ(colourBytes(), (LightBytes{0xFF, 0x12, 0x00}));
    EXPECT_EQ(Get<DUI::CArea>(page.rig, kIdLightPreview).GetColor(), 0x0012FFu);

    // A preset: its colour in the edits, the row and the frame.
    const int preset = kIdLightFirstPreset + 2;  // 0xFF0C00: blue with a little green
    page.ChangeAndWait([&] { Get<DUI::CColorButton>(page.rig, preset).Click(); });
    EXPECT_TRUE(Get<DUI::CColorButton>(page.rig, preset).GetCheck());
    EXPECT_EQ(page.Stored(3).color_value[0], 0xFF0C00);
    EXPECT_EQ(colourBytes(), (LightBytes{0x00, 0x0C, 0xFF}));
    EXPECT_EQ(edit(kIdLightBlue).GetTitle(), "255");
    // The field clears the preset's mark.
    palette.PickAt(0.1, 0.5);
    EXPECT_FALSE(Get<DUI::CColorButton>(page.rig, preset).GetCheck());
    page.ChangeAndWait([&] { palette.Release(); });

    // The colour stays with the effect: shown again when the effect comes back.
    const std::uint32_t kept = static_cast<std::uint32_t>(page.Stored(3).color_value[0]);
    page.ChooseEffect(1);
    page.ChooseEffect(3);
    EXPECT_EQ(Get<DUI::CArea>(page.rig, kIdLightPreview).GetColor(), kept);
    EXPECT_EQ(edit(kIdLightRed).GetTitle(), std::to_string(kept & 0xFF));
}

TEST(LightPageTest, AColourForASevenColourEffectGoesToTheMarkedSwatchAndAllSevenAreSent) {
    LightPageRig page("arc", kArc);
    // Breathing sends seven colours; given the seven swatches and the colour choice, the page shows them.
    LightSetting breathing = page.Stored(2);
    breathing.config_func = kLightHasBrightness | kLightHasOneColour | kLightHasSevenColours;
    ASSERT_TRUE(UpdateLight(2, breathing));
    page.Page().RefreshLights();
    ASSERT_TRUE(page.rig.WaitUntil([&] { return !page.Page().Refreshing(); }));
    page.ChooseEffect(2);
    ASSERT_TRUE(page.rig.Shown(kIdLightFirstSeven));
    ASSERT_TRUE(page.rig.Shown(kIdLightPalette));
    auto swatch = [&](int index) -> DUI::CColorButton& {
        return Get<DUI::CColorButton>(page.rig, kIdLightFirstSeven + index);
    };
    EXPECT_TRUE(swatch(0).GetCheck());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(swatch(i).GetColor(), static_cast<std::uint32_t>(breathing.color_value[i])) << i;

    // The first swatch is marked: it and the first colour take the preset.
    page.ChangeAndWait([&] { Get<DUI::CColorButton>(page.rig, kIdLightFirstPreset + 1).Click(); });
    std::array<int, 7> expected = breathing.color_value;
    expected[0] = 0xFF00F0;
    EXPECT_EQ(page.Stored(2).color_value, expected);
    // Marking the fourth swatch sends the next colour there; the first keeps its own.
    swatch(3).Click();
    EXPECT_FALSE(swatch(0).GetCheck());
    page.ChangeAndWait([&] { Get<DUI::CColorButton>(page.rig, kIdLightFirstPreset + 4).Click(); });
    expected[3] = 0x06FF00;
    EXPECT_EQ(page.Stored(2).color_value, expected);
    EXPECT_EQ(swatch(3).GetColor(), 0x06FF00u);
    const std::optional<LightBytes> frame = page.LastLightFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, FrameFor(page.Stored(2)));
    // Length 24: mode, brightness and speed, the colour count, then seven times red, green, blue.
    ASSERT_EQ(frame->size(), 25u);
    EXPECT_EQ((*frame)[3], 7);
    EXPECT_EQ(LightBytes(frame->begin() + 4, frame->begin() + 7), (LightBytes{0xF0, 0x00, 0xFF}));
    EXPECT_EQ(LightBytes(frame->begin() + 13, frame->begin() + 16), (LightBytes{0x00, 0xFF, 0x06}));
}

TEST(LightPageTest, TheResetAsksAndBringsBackTheMousesFactoryEffect) {
    LightPageRig page("arc", kArc);
    page.ChooseEffect(3);
    page.Brightness().DragTo(1);
    page.ChangeAndWait([&] { page.Brightness().Release(); });
    auto mouse = std::dynamic_pointer_cast<sim::SimulatedMouse>(page.rig.devices().at(0));
    ASSERT_TRUE(mouse);

    std::vector<std::string> asked;
    auto answer = [&asked](int result) {
        return [&asked, result](DUI::MDialog& dialog) -> std::optional<int> {
            asked.push_back(dialog.GetWindowText());
            return result;
        };
    };
    {
        DUI::ScopedModalResponder responder(answer(DUI::kModalCancel));
        const unsigned long jobs = page.Jobs();
        page.rig.Click(kIdLightReset);
        page.Quiet();
        EXPECT_EQ(page.Jobs(), jobs);
        EXPECT_EQ(CommandCount(page.Device(), command::kLightReset), 0u);
    }
    {
        DUI::ScopedModalResponder responder(answer(DUI::kModalOK));
        page.ChangeAndWait([&] { page.rig.Click(kIdLightReset); });
    }
    EXPECT_EQ(asked, (std::vector<std::string>{CUIMessageBox::kWindowText, CUIMessageBox::kWindowText}));
    EXPECT_EQ(CommandCount(page.Device(), command::kLightReset), 1u);
    // The mouse's factory effect (flowing, brightness 3, speed 2) is read back into the store and shown.
    ASSERT_TRUE(page.rig.WaitUntil([&] { return page.Page().ShownMode() == std::optional<int>(1); }));
    page.Quiet();
    EXPECT_EQ(GetActiveLightMode(page.Profile()), 1);
    EXPECT_EQ(page.Stored(1).brightness, 3);
    EXPECT_EQ(page.Stored(1).speed, 2);
    EXPECT_EQ(page.Effects().GetCurData(), 1);
    EXPECT_EQ(page.Brightness().GetPos(), 3);
    EXPECT_EQ(page.rig.Title(kIdLightBrightnessValue), "Brightness: 75%");
    EXPECT_FALSE(page.rig.Shown(kIdLightPalette));
    // The steady effect kept its own row.
    EXPECT_EQ(page.Stored(3).brightness, 1);
}

TEST(LightPageTest, AProfileWithoutAnActiveEffectOfTheModelShowsItsFirstEffectAndMarksIt) {
    LightPageRig page("arc", kArc);
    MainSession& session = page.rig.window().session();
    ASSERT_TRUE(EnsureDefaultLights(2, session.model().State()));
    // Effect 5 is not the Arc's: marking it leaves profile 2 without an active row.
    ASSERT_TRUE(SetActiveLightMode(2, 5));
    ASSERT_EQ(GetActiveLightMode(2), 0);
    const std::size_t frames = LightFrames(page.Device()).size();

    page.ChangeAndWait([&] { session.SelectProfile(2); });
    ASSERT_TRUE(page.rig.WaitUntil([&] { return GetActiveLightMode(2) == 1; }));
    page.Quiet();
    EXPECT_EQ(page.Page().ShownMode(), std::optional<int>(1));
    EXPECT_EQ(page.Effects().GetCurData(), 1);
    EXPECT_EQ(session.state().CurrentLightMode(), 1);
    // The profile switch had no light to send; the next change sends the effect shown.
    EXPECT_EQ(LightFrames(page.Device()).size(), frames);
    page.Speed().DragTo(0);
    page.ChangeAndWait([&] { page.Speed().Release(); });
    EXPECT_EQ(page.LastLightFrame(), FrameFor(page.Stored(1, 2)));
}

TEST(LightPageTest, AModelWithoutLightingShowsNoTabAndIsSentNoLight) {
    LightPageRig page("apex8k", kApex);
    EXPECT_FALSE(page.rig.TabBar().IsItemVisible(kLightingTabIndex));
    // A profile switch writes everything else, but no light.
    page.ChangeAndWait([&] { page.rig.window().session().SelectProfile(2); });
    EXPECT_EQ(page.Profile(), 2);
    EXPECT_GT(CommandCount(page.Device(), command::kReportRate), 0u);
    EXPECT_EQ(CommandCount(page.Device(), command::kLight), 0u);
    EXPECT_EQ(CountLights(1), 0);
    EXPECT_EQ(CountLights(2), 0);
    EXPECT_FALSE(page.Page().ShownMode());
    EXPECT_EQ(page.Effects().GetCount(), 0);
}

TEST(LightPageTest, AProfileSwitchSendsAndShowsTheNewProfilesLightAndALanguageChangeRetextsIt) {
    LightPageRig page("arc", kArc);
    ASSERT_EQ(page.Profile(), 1);
    ASSERT_EQ(page.Page().ShownMode(), std::optional<int>(1));
    // Profile 2: steady, brightness 2, a colour of its own.
    MainSession& session = page.rig.window().session();
    ASSERT_TRUE(EnsureDefaultLights(2, session.model().State()));
    LightSetting steady = page.Stored(3, 2);
    steady.brightness = 2;
    steady.color_value[0] = 0x123456;
    ASSERT_TRUE(UpdateLight(3, steady));
    ASSERT_TRUE(SetActiveLightMode(2, 3));
    const LightSetting profileOneSteady = page.Stored(3, 1);

    DUI::ScopedModalResponder responder([](DUI::MDialog& dialog) -> std::optional<int> {
        dialog.ForEachControl([](DUI::MControl* control) {
            auto* list = dynamic_cast<DUI::DListBox*>(control);
            if (list == nullptr) return;
            for (int i = 0; i < list->GetCount(); ++i) {
                if (list->GetItemData(i) == 2) list->ChooseItem(i);
            }
        });
        return std::nullopt;
    });
    page.ChangeAndWait([&] { page.rig.Click(kIdProfileButton); });
    ASSERT_EQ(page.Profile(), 2);
    ASSERT_TRUE(page.rig.WaitUntil([&] { return page.Page().ShownMode() == std::optional<int>(3); }));
    EXPECT_EQ(page.LastLightFrame(), (LightBytes{5, 3, 2 << 4 | 2, 0x56, 0x34, 0x12}));
    EXPECT_EQ(page.Effects().GetCurData(), 3);
    EXPECT_EQ(page.Brightness().GetPos(), 2);
    EXPECT_EQ(Get<DUI::CArea>(page.rig, kIdLightPreview).GetColor(), 0x123456u);

    // A change now belongs to profile 2.
    page.Brightness().DragTo(4);
    page.ChangeAndWait([&] { page.Brightness().Release(); });
    EXPECT_EQ(page.Stored(3, 2).brightness, 4);
    EXPECT_EQ(page.Stored(3, 1), profileOneSteady);
    EXPECT_EQ(page.LastLightFrame(), (LightBytes{5, 3, 4 << 4 | 2, 0x56, 0x34, 0x12}));

    // In another language the effect names and the value text follow; the page still shows steady.
    auto& languages = Get<DUI::MComboBox>(page.rig, kIdLanguageChoice);
    for (int i = 0; i < languages.GetCount(); ++i) {
        if (languages.GetItemData(i) == kSimplifiedChinese) languages.ChooseItem(i);
    }
    const std::string steadyName = Text(kSimplifiedChinese, kTextEffectSteady);
    ASSERT_NE(steadyName, Text(kEnglish, kTextEffectSteady));
    ASSERT_TRUE(page.rig.WaitUntil([&] { return page.Effects().GetItemText(2) == steadyName; }));
    page.Quiet();
    EXPECT_EQ(page.Effects().GetItemText(0), Text(kSimplifiedChinese, kTextEffectFlowing));
    EXPECT_EQ(page.Effects().GetCurData(), 3);
    EXPECT_EQ(page.rig.Title(kIdLightBrightnessValue),
              BrightnessText(Text(kSimplifiedChinese, kTextBrightnessValue), 4));
}

}  // namespace
}  // namespace vellomir::test

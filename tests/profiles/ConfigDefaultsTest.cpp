// The default configuration set, colour texts, and applying a model description's defaults.

#include <gtest/gtest.h>

#include "DatabaseFixture.h"
#include "profiles/ConfigKeys.h"
#include "profiles/DeviceDefaults.h"
#include "profiles/HexColor.h"
#include "profiles/Profiles.h"
#include "storage/ConfigStore.h"

namespace vellomir {
namespace {

using test::DatabaseTest;
using test::RawConnection;

// Fetches one stored value; a missing key fails the expectation at the call site and yields an
// empty string.
std::string Value(int profile, std::string_view key) {
    std::string value;
    EXPECT_TRUE(GetConfigValue(profile, key, value)) << key;
    return value;
}

// CreateProfile returns the new id, positive on success, and fills t_configdata with the default
// set.
TEST_F(DatabaseTest, NewProfileHasTheThirtyNineDefaultRowsInOrder) {
    const int profile = CreateProfile(ProfileInfo{.name = "p"});
    ASSERT_GT(profile, 0);
    const std::vector<std::string> expected = {"version=1.0.1",
                                               "sleep_light=1",
                                               "move_wakeup=0",
                                               "move_closelight=1",
                                               "liftoff_height=1",
                                               "report_rate=2",
                                               "report_rate_wireless=1",
                                               "report_count=4",
                                               "report_flag=127",
                                               "button_respondtime=8",
                                               "sensor_flag=53",
                                               "scroll_flag=1",
                                               "e-sports_flag=0",
                                               "leftbtn_lock=1",
                                               "dpi_flag=6",
                                               "dpi_index=1",
                                               "dpi_count=6",
                                               "dpi_group0_value=800",
                                               "dpi_group1_value=1600",
                                               "dpi_group2_value=2400",
                                               "dpi_group3_value=3200",
                                               "dpi_group4_value=6400",
                                               "dpi_group5_value=26000",
                                               "dpi_group6_value=26000",
                                               "dpi_group7_value=0",
                                               "dpi_group0_rgb=255",
                                               "dpi_group1_rgb=16711680",
                                               "dpi_group2_rgb=65280",
                                               "dpi_group3_rgb=65535",
                                               "dpi_group4_rgb=16711935",
                                               "dpi_group5_rgb=16776960",
                                               "dpi_group6_rgb=16712191",
                                               "dpi_group7_rgb=16777215",
                                               "dpi_group8_rgb=2139135",
                                               "mouse_speed=10",
                                               "mouse_sensitivity=1",
                                               "wheel_scrollflag=0",
                                               "wheel_scrolllines=3",
                                               "doubleclick_time=550"};
    // The query joins each row into key=value, and ordering by config_id checks insertion order as
    // well as content.
    EXPECT_EQ(RawConnection(File()).Texts("SELECT key || '=' || value FROM t_configdata WHERE profile = " +
                                          std::to_string(profile) + " ORDER BY config_id"),
              expected);
    // The set inserted once more adds a second copy rather than failing.
    EXPECT_TRUE(InsertConfigRows(profile + 1, DefaultConfig()));
    // 78 is two sets of 39 rows: one for the first profile and one copy under profile + 1.
    EXPECT_EQ(RawConnection(File()).Int("SELECT count(*) FROM t_configdata"), 78);
}

// Example: #FF8000 has red FF, green 80 and blue 00, and the result puts red in the low byte,
// giving 0x0080FF. Short texts use the pairs present, so #FF8 is red FF and green 08. A pair that
// is not hex reads as 0 while the others still count, as in #GG00FF. A single digit, or more than
// six, gives 0.
TEST(ParseHexColor, ReadsRedGreenBlueIntoWindowsOrder) {
    const std::pair<const char*, int> cases[] = {
        {"#FF0000", 255},
        {"#0000FF", 16711680},
        {"#00FF00", 65280},
        {"#FF8000", 0x0080FF},
        {"#ff8000", 0x0080FF},
        {"#FF", 255},
        {"#FF8", 0x08FF},
        {"#FF80", 0x80FF},
        {"#FF80F", 0x0F80FF},
        {"#", 0},
        {"", 0},
        {"#F", 0},
        {"#1234567", 0},
        {"#-1FFFF", 0xFFFF00},
        {"#GG00FF", 0xFF0000},
        {"#0x00FF", 0xFF0000},
        {"é12", 0x12},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseHexColor(text), expected) << text;
}

// A description with mouse_info, four DPI stages, a report rate and lod, but no sleep or movement
// fields.
DeviceDefaults PartialDescription() {
    DeviceDefaults d;
    d.has_mouse_info = true;
    DpiDefaults dpi;
    dpi.default_dpi = "2";
    dpi.dpi_count = "4";
    dpi.stages[0] = DpiStageDefault{"400", "#FF0000"};
    dpi.stages[1] = DpiStageDefault{"800", "#00FF00"};
    dpi.stages[2] = DpiStageDefault{"1200", "#0000FF"};
    dpi.stages[3] = DpiStageDefault{"2400", ""};  // no colour: black
    d.dpi = dpi;
    d.report_rate = "1";
    d.lod = "2";
    return d;
}

// default_dpi sets dpi_index, dpi_count sets both dpi_flag and dpi_count, and lod lands in
// liftoff_height. Stage n fills dpi_group<n>_value and _rgb, with colours converted as
// ParseHexColor does: #00FF00 gives 65280 and #0000FF gives 16711680.
TEST_F(DatabaseTest, DeviceDefaultsOverwriteOnlyWhatTheDescriptionStates) {
    const int profile = CreateProfile(ProfileInfo{.name = "p"});
    ASSERT_TRUE(ApplyDeviceDefaults(profile, PartialDescription(), false));
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"dpi_index", "2"},
        {"dpi_flag", "4"},
        {"dpi_count", "4"},
        {"dpi_group0_value", "400"},
        {"dpi_group0_rgb", "255"},
        {"dpi_group1_value", "800"},
        {"dpi_group1_rgb", "65280"},
        {"dpi_group2_value", "1200"},
        {"dpi_group2_rgb", "16711680"},
        {"dpi_group3_value", "2400"},
        {"dpi_group3_rgb", "0"},
        // Stages the description does not list keep their values, and so do 7 and 8.
        {"dpi_group4_value", "6400"},
        {"dpi_group4_rgb", "16711935"},
        {"dpi_group5_value", "26000"},
        {"dpi_group5_rgb", "16776960"},
        {"dpi_group6_value", "26000"},
        {"dpi_group7_rgb", "16777215"},
        {"report_rate", "1"},
        {"liftoff_height", "2"},
        // Elements the description lacks leave their keys alone.
        {"sleep_light", "1"},
        {"move_wakeup", "0"},
        {"move_closelight", "1"},
        {"report_rate_wireless", "1"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Value(profile, key), value) << key;
}

TEST_F(DatabaseTest, DpiOnlyDefaultsLeaveTheOtherSettingsAlone) {
    const int profile = CreateProfile(ProfileInfo{.name = "p"});
    DeviceDefaults d = PartialDescription();
    d.sleep_light = "9";
    d.move_wakeup = "1";
    d.move_closelight = "0";
    // Each of these differs between the description and the stored defaults.
    const std::string_view untouched[] = {"report_rate", "sleep_light", "move_wakeup", "move_closelight",
                                          "liftoff_height"};
    std::vector<std::string> before;
    for (std::string_view key : untouched)
        before.push_back(Value(profile, key));
    // With true as the last argument only the DPI part is applied. The report rate, lod and the
    // sleep and movement fields keep their stored values, even though each differs in the
    // description.
    ASSERT_TRUE(ApplyDeviceDefaults(profile, d, true));
    EXPECT_EQ(Value(profile, "dpi_count"), "4");
    for (size_t i = 0; i < std::size(untouched); ++i)
        EXPECT_EQ(Value(profile, untouched[i]), before[i]) << untouched[i];

    // A description without mouse_info changes nothing at all.
    const std::string snapshot = RawConnection(File()).Dump();
    DeviceDefaults none = PartialDescription();
    none.has_mouse_info = false;
    // Without mouse_info the call still returns true; it just writes nothing.
    EXPECT_TRUE(ApplyDeviceDefaults(profile, none, false));
    EXPECT_EQ(RawConnection(File()).Dump(), snapshot);
}

TEST_F(DatabaseTest, DeviceDefaultsFromADescriptionFile) {
    const int profile = CreateProfile(ProfileInfo{.name = "p"});
    // lod stands before report_rate: the search for lod starts after report_rate and misses it.
    const auto file = dir_.Write("device/partial.xml",
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<mouse>\r\n<mouse_info>\r\n"
                                 "<dpi_info default_dpi=\"3\" dpi_count=\"2\">\r\n"
                                 "<dpi_1 value=\"1000\" color=\"#FF8000\"/>\r\n<dpi_2 value=\"2000\"/>\r\n"
                                 "</dpi_info>\r\n<lod value=\"2\"/>\r\n<report_rate default_value=\"8\"/>\r\n"
                                 "</mouse_info>\r\n</mouse>\r\n");
    // default_dpi 3 and dpi_count 2 set index and count. dpi_1 is stage 0, so #FF8000 becomes
    // 0x0080FF, which is 33023. The colourless dpi_2 stores 0, and stage 2 keeps its default 2400.
    ASSERT_TRUE(ApplyDeviceDefaults(profile, file, false));
    EXPECT_EQ(Value(profile, "dpi_index"), "3");
    EXPECT_EQ(Value(profile, "dpi_count"), "2");
    EXPECT_EQ(Value(profile, "dpi_group0_rgb"), "33023");
    EXPECT_EQ(Value(profile, "dpi_group1_value"), "2000");
    EXPECT_EQ(Value(profile, "dpi_group1_rgb"), "0");
    EXPECT_EQ(Value(profile, "dpi_group2_value"), "2400");
    EXPECT_EQ(Value(profile, "report_rate"), "8");
    // liftoff_height keeps its default of 1, because lod came before report_rate in the file.
    EXPECT_EQ(Value(profile, "liftoff_height"), "1");

    const std::string snapshot = RawConnection(File()).Dump();
    // A missing file and an unclosed document both fail and leave the database identical.
    EXPECT_FALSE(ApplyDeviceDefaults(profile, dir_ / "device/missing.xml", false));
    EXPECT_FALSE(ApplyDeviceDefaults(profile, dir_.Write("device/broken.xml", "<mouse><mouse_info>"), false));
    EXPECT_EQ(RawConnection(File()).Dump(), snapshot);
}

TEST_F(DatabaseTest, DeviceDefaultsAreAllOrNothing) {
    const int profile = CreateProfile(ProfileInfo{.name = "p"});
    const std::string snapshot = RawConnection(File()).Dump();
    // The last write of the set fails.
    ASSERT_TRUE(RawConnection(File()).Exec(
        "CREATE TRIGGER injected_fault BEFORE UPDATE ON t_configdata WHEN NEW.key = 'liftoff_height' "
        "BEGIN SELECT RAISE(ABORT, 'injected fault'); END"));
    // liftoff_height comes last, so the DPI and report-rate updates have already run when the
    // trigger aborts. A matching dump shows they were rolled back with it.
    EXPECT_FALSE(ApplyDeviceDefaults(profile, PartialDescription(), false));
    RawConnection raw(File());
    ASSERT_TRUE(raw.Exec("DROP TRIGGER injected_fault"));
    // The trigger is dropped before dumping so the schema matches the snapshot taken before it
    // existed.
    EXPECT_EQ(raw.Dump(), snapshot);
}

}  // namespace
}  // namespace vellomir

// The light rows a profile starts with, made once per profile for models with lighting.

#include <gtest/gtest.h>

#include "DatabaseFixture.h"
#include "profiles/DefaultLights.h"
#include "storage/LightStore.h"

namespace vellomir {
namespace {

using test::DatabaseTest;
using test::RawConnection;

// Builds a model from the lighting-page flag and the per-effect flags, leaving its other fields at
// their defaults.
ModelState Model(bool lightingPage, std::array<bool, kDescriptionLightEffects> effects) {
    ModelState model;
    model.lighting_page = lightingPage;
    model.light_effects = effects;
    return model;
}

// Lists the profile's light rows in store order and keeps only each row's mode.
std::vector<int> Modes(int profile) {
    std::vector<LightSetting> rows;
    ListLights(profile, rows);
    std::vector<int> modes;
    for (const LightSetting& row : rows)
        modes.push_back(row.mode);
    return modes;
}

TEST_F(DatabaseTest, DefaultLightRowsFollowTheModelsEffects) {
    struct Case {
        const char* what;
        ModelState model;
        std::vector<int> modes;  // rows in store order
        int active;              // GetActiveLightMode afterwards
    };
    // Flag positions map to modes 1, 2, 3, 4, 5 and 0 in that order, so the third and sixth flags
    // give rows 3 and 0. Without a lighting page, no rows are made even with every flag set.
    const Case cases[] = {
        {"every effect", Model(true, {true, true, true, true, true, true}), {1, 2, 3, 4, 5, 0}, 1},
        {"steady and off only", Model(true, {false, false, true, false, false, true}), {3, 0}, 0},
        {"no effect enabled", Model(true, {}), {}, 0},
        {"no lighting page", Model(false, {true, true, true, true, true, true}), {}, 0},
    };
    int profile = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses a fresh profile id, so rows from earlier cases do not count as existing.
        ++profile;
        ASSERT_TRUE(EnsureDefaultLights(profile, c.model));
        EXPECT_EQ(Modes(profile), c.modes);
        EXPECT_EQ(GetActiveLightMode(profile), c.active);
        // A second call finds the rows and adds nothing.
        ASSERT_TRUE(EnsureDefaultLights(profile, c.model));
        EXPECT_EQ(Modes(profile), c.modes);
    }

    // Every field of a default row; the steady effect has one colour.
    LightSetting steady;
    // Profile 1 is the every-effect case, so mode 3 exists there; its status 0 shows this row is
    // not the active one.
    ASSERT_TRUE(GetLight(1, 3, steady));
    EXPECT_EQ(
        steady,
        (LightSetting{.light_id = steady.light_id,
                      .profile = 1,
                      .name = "常亮",
                      .mode = 3,
                      .brightness = 4,
                      .speed = 2,
                      .direction = 0,
                      .colorful = 1,
                      .colorindex = 0,
                      .color_value = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF},
                      .config_func = 0x11,
                      .reserved = kTextEffectSteady,
                      .status = 0}));
    LightSetting off;
    ASSERT_TRUE(GetLight(1, 0, off));
    EXPECT_EQ(off.name, "关闭");
    EXPECT_EQ(off.config_func, 0);
    EXPECT_EQ(off.reserved, kTextEffectOff);
}

TEST_F(DatabaseTest, AProfileWithLightRowsKeepsThem) {
    LightSetting own;
    own.profile = 2;
    own.mode = 4;
    own.brightness = 1;
    own.status = 1;
    ASSERT_GT(InsertLight(own), 0);
    // One existing row, here mode 4 with status 1, is enough for the call to add nothing, and that
    // row's mode is reported as active.
    ASSERT_TRUE(EnsureDefaultLights(2, Model(true, {true, true, true, true, true, true})));
    EXPECT_EQ(Modes(2), std::vector<int>{4});
    EXPECT_EQ(GetActiveLightMode(2), 4);
}

TEST_F(DatabaseTest, DefaultLightRowsAreAllOrNothing) {
    // Modes 1 to 3 are inserted before mode 4 fails; a count of 0 shows those inserts were rolled
    // back.
    RawConnection(File()).FailInsertsWhere("t_light_data", "NEW.mode = 4");
    EXPECT_FALSE(EnsureDefaultLights(1, Model(true, {true, true, true, true, true, true})));
    EXPECT_EQ(CountLights(1), 0);
}

}  // namespace
}  // namespace vellomir

/*
 * Seeds a profile's lighting rows from the fixed effect table. DefaultRow builds one LightSetting
 * per effect, and EnsureDefaultLights inserts the enabled ones and marks mode 1 active, all inside
 * one StoreTransaction.
 */
#include "profiles/DefaultLights.h"

#include "storage/LightStore.h"
#include "storage/StoreTransaction.h"

namespace vellomir {

// config_func combines the header's bits: 0x03 is brightness and speed, 0x11 brightness and one
// colour, and 0x00 no controls.
const std::array<DefaultLightEffect, kDescriptionLightEffects> kDefaultLightEffects = {{
    {1, "流光", 0x03, kTextEffectFlowing},
    {2, "呼吸", 0x03, kTextEffectBreathing},
    {3, "常亮", 0x11, kTextEffectSteady},
    {4, "霓虹", 0x03, kTextEffectNeon},
    {5, "七彩波浪", 0x03, kTextEffectRainbowWave},
    {0, "关闭", 0x00, kTextEffectOff},
}};

namespace {

constexpr std::array<int, kLightColorValues> kDefaultColours = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00,
                                                                0x00FFFF, 0xFF00FF, 0xFFFFFF};
constexpr int kFirstActiveMode = 1;

LightSetting DefaultRow(int profile, const DefaultLightEffect& effect) {
    LightSetting row;
    row.profile = profile;
    row.name = std::string(effect.name);
    row.mode = effect.mode;
    row.brightness = 4;
    row.speed = 2;
    row.direction = 0;
    row.colorful = 1;
    row.colorindex = 0;
    row.color_value = kDefaultColours;
    row.config_func = effect.config_func;
    row.reserved = effect.name_text;
    row.status = 0;
    return row;
}

}  // namespace

bool EnsureDefaultLights(int profile, const ModelState& model) {
    if (!model.lighting_page || profile <= 0) return true;
    // Holds the database lock from the count to the last insert.
    StoreTransaction change;
    // Checked while the lock is held, so a second caller waiting on the lock sees the rows the
    // first one added and returns true.
    if (CountLights(profile) > 0) return true;
    for (std::size_t i = 0; i < kDefaultLightEffects.size(); ++i) {
        // Returning here, before Commit, leaves the whole change uncommitted.
        if (model.light_effects[i] && InsertLight(DefaultRow(profile, kDefaultLightEffects[i])) == 0)
            return false;
    }
    // The && makes Commit run only when activation succeeded.
    return SetActiveLightMode(profile, kFirstActiveMode) && change.Commit();
}

}  // namespace vellomir

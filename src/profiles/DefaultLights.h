#pragma once
// The lighting rows a profile starts with. Every read or write of a profile's lights (the start-up
// read of the mouse's effect, a profile switch, the light jobs, the lighting page) first makes sure
// the profile has them, so the mouse's light is never read into, or sent from, a profile without rows.

#include <array>
#include <string_view>

#include "catalogue/DeviceDescription.h"
#include "catalogue/ModelState.h"
#include "texts/TextIds.h"

namespace vellomir {

// One lighting effect as a new profile gets it; the effects in the order light_1 to light_6 of the
// model's description enable them.
struct DefaultLightEffect {
    int mode;
    std::string_view name;  // stored in the row's name
    int config_func;        // which controls the effect has (brightness 0x01, speed 0x02, one colour 0x10)
    TextId name_text;       // stored in the row's reserved: the effect's name as the page shows it
};
extern const std::array<DefaultLightEffect, kDescriptionLightEffects> kDefaultLightEffects;

// When the model has lighting and `profile` has no light row at all: inserts one row per effect the
// model enables, in the order above, each with brightness 4, speed 2, direction 0, colorful 1,
// colorindex 0, the seven colours red, green, blue, cyan, yellow, magenta, white (0x00BBGGRR) and
// status 0, then marks mode 1 active (a model without effect 1 is left with no active row). All or
// nothing, under one database lock, so two threads never both add them. True when the profile needed
// nothing or received its rows.
[[nodiscard]] bool EnsureDefaultLights(int profile, const ModelState& model);

}  // namespace vellomir

// The lighting page's road to the mouse, through the real window (offscreen) with the real worker and
// the simulated Arc on the 1 ms link: from the moment the user lets go of the brightness slider at a
// new value to the first byte of the light frame (0x05) written to the mouse, p50 and p99 over 200
// releases made at random moments while the worker is idle (bench/PageLatency.h). The value is stored
// on the window's background thread before the light job is queued, so the store write is on this
// road. Runs in a temporary XDG sandbox, so no user file is touched.

#include <cstdint>
#include <optional>

#include "PageLatency.h"
#include "dui/LightSlider.h"
#include "ui/LightPageLayout.h"

namespace vellomir {
namespace {

constexpr int kReleases = 200;
constexpr std::uint8_t kLightCommand = 0x05;

// The Arc shows its flowing effect (brightness and speed); each action moves the brightness between
// two values, so every release stores and sends.
const bench::PageBench kBench{
    kLightingTabIndex,
    kLightCommand,
    kReleases,
    "brightness slider release to the first byte of the light frame",
    "releases",
    [](test::MainWindowRig& rig) -> std::optional<bench::PageActions> {
        auto* slider = dynamic_cast<DUI::LightSlider*>(rig.Control(kIdLightBrightness));
        if (slider == nullptr || !rig.Shown(kIdLightBrightness)) return std::nullopt;
        return bench::PageActions{.prepare = [slider](int i) { slider->DragTo(i % 2 == 0 ? 1 : 3); },
                                  .act = [slider](int) { slider->Release(); }};
    }};

}  // namespace
}  // namespace vellomir

int main(int argc, char** argv) {
    return vellomir::bench::RunPageLatencyBench(argc, argv, vellomir::kBench);
}

// The DPI page's road to the mouse, through the real window (offscreen) with the real worker and the
// simulated Arc on the 1 ms link: from the moment the user lets go of the DPI slider's thumb to the
// first byte of the 0x03 frame written to the mouse, p50 and p99 over 200 changes made at random
// moments while the worker is idle (bench/PageLatency.h). Each change writes the stage once, however
// far the thumb was dragged. Runs in a temporary XDG sandbox, so no user file is touched.

#include <cstdint>
#include <optional>

#include "PageLatency.h"
#include "dui/DPIControl.h"
#include "dui/DPISlider.h"
#include "ui/DpiPage.h"

namespace vellomir {
namespace {

constexpr int kChanges = 200;
constexpr int kDpiTab = 2;
constexpr std::uint8_t kDpiCommand = 0x03;

std::optional<bench::PageActions> DpiPageActions(test::MainWindowRig& rig) {
    auto* stages = dynamic_cast<DUI::DPIControl*>(rig.Control(kIdDpiStages));
    auto* slider = dynamic_cast<DUI::DPISlider*>(rig.Control(kIdDpiSlider));
    if (stages == nullptr || slider == nullptr || stages->GetSelectIndex() < 0) return std::nullopt;
    return bench::PageActions{.prepare =
                                  [slider](int i) {
                                      // A drag over a few positions, each a different value from the
                                      // last change.
                                      const int target = 20 + (i % 2) * 40 + (i % 7);
                                      for (int step = 3; step >= 0; --step)
                                          slider->DragTo(target + step);
                                  },
                              .act = [slider](int) { slider->Release(); }};
}

const bench::PageBench kBench{kDpiTab,   kDpiCommand,
                              kChanges,  "slider release to the first byte of the DPI frame",
                              "changes", DpiPageActions};

}  // namespace
}  // namespace vellomir

int main(int argc, char** argv) {
    return vellomir::bench::RunPageLatencyBench(argc, argv, vellomir::kBench);
}

// The key page's road to the mouse, through the real window (offscreen) with the real worker and the
// simulated Arc on the 1 ms link: from the moment the user chooses a function in one of the page's
// selectors to the first byte of the key table (0x09 frame) written to the mouse, p50 and p99 over 200
// choices made at random moments while the worker is idle (bench/PageLatency.h). The choice is stored
// on the window's background thread before the key job is queued, so the store write is on this road.
// Runs in a temporary XDG sandbox, so no user file is touched.

#include <cstdint>
#include <iterator>
#include <optional>

#include "PageLatency.h"
#include "dui/MComboBox2.h"
#include "dui/MouseKeyCtrl.h"
#include "ui/KeyPage.h"

namespace vellomir {
namespace {

constexpr int kChoices = 200;
constexpr int kKeysTab = 1;
constexpr int kRightRow = 1;  // the Arc's right key: any function may be given to it
constexpr std::uint8_t kKeyTableCommand = 0x09;

// Selector items chosen in turn, each a different function from the one before.
struct Choice {
    int selector;
    int item;
};
constexpr Choice kChoicesInTurn[] = {{kIdMediaSelector, 0}, {kIdMouseSelector, 7}, {kIdShortcutSelector, 8},
                                     {kIdMediaSelector, 2}, {kIdDpiSelector, 1},   {kIdSpecialSelector, 0}};

// The right key is selected once; every action chooses the next function in turn.
const bench::PageBench kBench{
    kKeysTab,
    kKeyTableCommand,
    kChoices,
    "selector choice to the first byte of the key table",
    "choices",
    [](test::MainWindowRig& rig) -> std::optional<bench::PageActions> {
        auto* list = dynamic_cast<DUI::MouseKeyCtrl*>(rig.Control(kIdKeyList));
        if (list == nullptr || list->GetCount() <= kRightRow) return std::nullopt;
        list->ClickItem(kRightRow);
        rig.Settle();
        for (const Choice& choice : kChoicesInTurn) {
            auto* selector = dynamic_cast<DUI::MComboBox2*>(rig.Control(choice.selector));
            if (selector == nullptr || selector->GetCount() <= choice.item) return std::nullopt;
        }
        return bench::PageActions{
            .prepare = {}, .act = [&rig](int i) {
                const Choice& choice = kChoicesInTurn[i % std::size(kChoicesInTurn)];
                dynamic_cast<DUI::MComboBox2*>(rig.Control(choice.selector))->ChooseItem(choice.item);
            }};
    }};

}  // namespace
}  // namespace vellomir

int main(int argc, char** argv) {
    return vellomir::bench::RunPageLatencyBench(argc, argv, vellomir::kBench);
}

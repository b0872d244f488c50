// The macro page's save: the event list of the selected macro, 200 rows, stored through the page's own
// save (the whole list replaced in one transaction on the window's background thread), from the call
// on the UI thread until the background thread has stored it, p50 and p99 over 200 saves. Printed in
// milliseconds and as a ratio to the macro-save budget of the storage benchmark (2 ms for 200 events).
// The real window (offscreen) with the real worker and the simulated Arc, in a temporary XDG sandbox.

#include <QApplication>
#include <cstdio>
#include <future>
#include <vector>

#include "PageLatency.h"
#include "dui/CRecordList.h"
#include "storage/MacroStore.h"
#include "ui/MacroEventEditor.h"
#include "ui/MacroPage.h"

namespace vellomir {
namespace {

constexpr int kSaves = 200;
constexpr int kRows = 200;
constexpr int kMacrosTab = 3;
constexpr double kBudgetMs = 2.0;

int Run(int argc, char** argv) {
    bench::BenchSandbox sandbox;
    if (!sandbox.ok()) return 1;
    QApplication app(argc, argv);

    std::vector<double> saves;
    {
        test::MainWindowRig rig("arc");
        if (!bench::OpenArcTab(rig, kMacrosTab)) return 1;
        MainSession& session = rig.window().session();
        auto* page = dynamic_cast<MacroPage*>(rig.window().page(kIdPageMacros));
        if (page == nullptr) return 1;
        rig.Click(kIdNewMacro);
        for (int round = 0; round < 3; ++round)
            rig.Settle();
        const int macro = page->SelectedMacro();
        if (macro <= 0 || page->Editor().Loading()) return 1;
        DUI::CRecordList& list = page->Editor().List();

        for (int i = 0; i < kSaves; ++i) {
            // A key press, a delay and a release, over and over; the values change from save to save.
            list.DeleteAllItems();
            for (int row = 0; row < kRows; ++row) {
                const int type = row % 3 == 1 ? 1 : row % 3 == 0 ? 2 : 3;
                list.AddString(type == 1 ? "10 ms" : "A", type, type == 1 ? 10 + i : 65, 1000 + row / 3);
            }
            // The background thread runs its tasks in order: the marker after the save tells when it ended.
            std::promise<bench::Clock::time_point> stored;
            std::future<bench::Clock::time_point> end = stored.get_future();
            const bench::Clock::time_point started = bench::Clock::now();
            page->Editor().SaveEvents();
            if (!session.tasks().Run([&stored] { stored.set_value(bench::Clock::now()); })) return 1;
            saves.push_back(std::chrono::duration<double, std::milli>(end.get() - started).count());
        }
        std::vector<MacroEvent> stored;
        if (ListMacroEvents(macro, stored) != kRows) return 1;
    }
    const double p50 = bench::Percentile(saves, 0.50);
    const double p99 = bench::Percentile(saves, 0.99);
    std::printf("macro page save of a %d-row event list (%d saves, UI call to stored):\n", kRows, kSaves);
    std::printf("  p50 %8.3f ms   p99 %8.3f ms\n", p50, p99);
    std::printf("  as a ratio to the macro-save budget (%.0f ms): p50 %.3f, p99 %.3f\n", kBudgetMs,
                p50 / kBudgetMs, p99 / kBudgetMs);
    return 0;
}

}  // namespace
}  // namespace vellomir

int main(int argc, char** argv) {
    return vellomir::Run(argc, argv);
}

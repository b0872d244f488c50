// A page's store refresh with the real background thread and UI-thread queue: the store is a number
// that the test changes, and a gate holds a read on the background thread (after it took the number)
// while the page changes things or asks again.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "EventWait.h"
#include "ui/BackgroundTasks.h"
#include "ui/StoreRefresh.h"
#include "ui/UiThreadQueue.h"

namespace vellomir::test {
namespace {

struct RefreshRig {
    RefreshRig()
        : refresh(tasks, ui, [this] {
              const int value = store.load();
              ++reads;
              std::lock_guard<std::mutex> hold(gate);
              return [this, value] { shown.push_back(value); };
          }) {}
    ~RefreshRig() { tasks.Stop(); }

    // Everything asked for has been read and shown.
    bool Settled() {
        return ProcessEventsUntil([&] {
            ui.RunPending();
            return !refresh.InFlight() && !tasks.Busy();
        });
    }

    std::mutex gate;
    std::atomic<int> store{1};
    std::atomic<int> reads{0};
    std::vector<int> shown;
    BackgroundTasks tasks;
    UiThreadQueue ui;
    StoreRefresh refresh;
};

TEST(StoreRefreshTest, AReadOvertakenByAChangeOrARequestIsReadAgainAndShownOnce) {
    struct Case {
        const char* name;
        bool change;   // the page notes a change while the read waits
        int requests;  // further refreshes asked for while the read waits
    } cases[] = {
        {"nothing in between", false, 0},
        {"a change", true, 0},
        {"three requests", false, 3},
        {"a change and a request", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefreshRig rig;
        {
            std::unique_lock<std::mutex> hold(rig.gate);
            rig.refresh.Request();
            EXPECT_TRUE(rig.refresh.InFlight());
            // The read has taken the store's value and waits at the gate.
            ASSERT_TRUE(ProcessEventsUntil([&] { return rig.reads == 1; }));
            if (c.change) rig.refresh.NoteChange();
            for (int i = 0; i < c.requests; ++i)
                rig.refresh.Request();
            // The store moves on after the first read took its value.
            rig.store = 2;
        }
        ASSERT_TRUE(rig.Settled());
        const bool again = c.change || c.requests > 0;
        EXPECT_EQ(rig.reads, again ? 2 : 1);
        // One result is shown: after a change or a request, that of a read made after them.
        EXPECT_EQ(rig.shown, std::vector<int>{again ? 2 : 1});
    }
}

TEST(StoreRefreshTest, AChangeAfterTheReadWasShownNeedsNoNewRead) {
    RefreshRig rig;
    rig.refresh.Request();
    ASSERT_TRUE(rig.Settled());
    rig.refresh.NoteChange();
    rig.refresh.Request();
    ASSERT_TRUE(rig.Settled());
    EXPECT_EQ(rig.reads, 2);
    EXPECT_EQ(rig.shown, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace vellomir::test

// The bridge between the device worker and the window: calls made on another thread reach the UI
// thread in their order, only when its event loop runs; the questions the worker asks are answered at
// once; a call that runs a modal loop does not hold up the ones behind it; a closed queue drops
// everything.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <thread>

#include "EventWait.h"
#include "RecordingUpdateView.h"
#include "RecordingWorkerView.h"
#include "TempDir.h"
#include "texts/TextIds.h"
#include "ui/UiThreadQueue.h"
#include "ui/WorkerBridge.h"

namespace vellomir::test {
namespace {

Catalogue TwoModels() {
    Catalogue catalogue;
    catalogue.models.push_back({.name = "Arc", .device_type = 1});
    catalogue.models.push_back({.name = "Drift", .device_type = 2});
    return catalogue;
}

class WorkerBridgeTest : public ::testing::Test {
protected:
    WorkerBridgeTest() : window_(TwoModels()) {
        for (const CatalogueEntry& model : TwoModels().models)
            list_.AddDevice(model.name, model.device_type);
    }

    UiThreadQueue queue_;
    RecordingWorkerView window_;
    RecordingUpdateView update_;
    DeviceListModel list_;
    TempDir skin_;
};

TEST_F(WorkerBridgeTest, WorkerCallsReachTheWindowInOrderAndQuestionsAreAnsweredAtOnce) {
    WorkerBridge bridge(queue_, window_, update_, list_, skin_.path());
    int selected = -1;
    int online = -1;
    std::thread worker([&] {
        bridge.SetAllDeviceState(0);
        bridge.SetDeviceState(2, 1, 1);
        bridge.SetSelectDevice(1);  // not present: the list takes the Drift
        selected = bridge.GetSelectDevice();
        online = bridge.GetOnlineDevCount();
        bridge.SetTitle(52);
        bridge.ShowDeviceView();
        bridge.ShowProfileName("Profile 2");
        bridge.ShowFirmwareVersion({kTextNewVersion, "V1.02"});
        bridge.ShowMessageBox(57, 56, 0);
    });
    worker.join();  // the UI thread's loop has not run: the answers came from the bridge's own list
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(online, 1);
    EXPECT_TRUE(window_.Calls().empty());

    ASSERT_TRUE(ProcessEventsUntil([&] { return window_.Has("ShowMessageBox 57 56 0"); }));
    const std::vector<std::string> expected = {
        "SetAllDeviceState 0", "SetDeviceState 2 1 1",      "SetSelectDevice 2",     "SetTitle 52",
        "ShowDeviceView",      "ShowProfileName Profile 2", "ShowMessageBox 57 56 0"};
    EXPECT_EQ(window_.Calls(), expected);
    EXPECT_EQ(update_.Calls(),
              std::vector<std::string>{"firmware label: T" + std::to_string(kTextNewVersion) + ": V1.02"});
}

TEST_F(WorkerBridgeTest, ModelPictureSizeComesFromTheFile) {
    std::filesystem::create_directories(skin_ / "device");
    ASSERT_TRUE(QImage(36, 42, QImage::Format_ARGB32)
                    .save(QString::fromStdString((skin_ / "device/m.png").string())));
    WorkerBridge bridge(queue_, window_, update_, list_, skin_.path());
    ModelView::Size size;
    ModelView::Size missing{-1, -1};
    std::thread worker([&] {
        size = bridge.SetModelPicture("device/m.png");
        missing = bridge.SetModelPicture("device/none.png");
    });
    worker.join();
    EXPECT_EQ(size.width, 36);
    EXPECT_EQ(size.height, 42);
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);
}

TEST(UiThreadQueueTest, CallsPostedWhileOneRunsAModalLoopRunInsideIt) {
    UiThreadQueue queue;
    std::vector<std::string> order;
    bool released = false;
    queue.Post([&] {
        order.push_back("modal opens");
        // A modal dialog's loop: it ends only when a later call has run.
        ASSERT_TRUE(ProcessEventsUntil([&] { return released; }));
        order.push_back("modal closes");
    });
    std::thread worker([&] {
        queue.Post([&] { order.push_back("behind"); });
        queue.Post([&] { released = true; });
    });
    worker.join();
    ASSERT_TRUE(ProcessEventsUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"modal opens", "behind", "modal closes"}));
}

TEST(UiThreadQueueTest, ClosedQueueDropsPendingAndLaterCalls) {
    int ran = 0;
    {
        UiThreadQueue queue;
        queue.Post([&] { ++ran; });
        queue.Close();
        queue.Post([&] { ++ran; });
        queue.RunPending();
    }
    // The wake-up posted for the first call was dropped with the queue.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace vellomir::test

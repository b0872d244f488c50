// The handles of the device records while someone waits for a report on them: a rescan closes every
// old handle (its wait ends, its reader ends, its interface is closed) and opens new ones.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "SimRig.h"
#include "device/CurrentTransaction.h"
#include "hid/Frame.h"

namespace vellomir {
namespace {

TEST(RecordHandlesTest, ARescanDuringAReadEndsItAndLeavesOnlyTheNewHandlesOpen) {
    test::SimRig rig;
    test::SimRig::AddCatalogue();
    auto mouse = rig.PlugMouse("ARC1");
    auto receiver = rig.PlugReceiver("DRF2");
    test::SimRig::Rescan();
    DeviceManager& manager = test::SimRig::Manager();
    manager.SetCurrentType(test::kArcType);
    const std::shared_ptr<DeviceHandle> old = manager.GetCurrentHandle();
    ASSERT_TRUE(old);
    EXPECT_EQ(mouse->OpenHandles(), 1);
    EXPECT_EQ(receiver->OpenHandles(), 1);

    int result = 0;
    std::thread waiter([&] {
        std::uint8_t buffer[65] = {};
        result = old->ReadTimeout(buffer, sizeof buffer, -1);
    });
    test::SimRig::Rescan();
    waiter.join();
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(old->IsOpen());
    EXPECT_EQ(mouse->OpenHandles(), 1) << "the old handle is closed, the new one open";
    EXPECT_EQ(receiver->OpenHandles(), 1);

    // The new handle talks to the mouse; the old one reaches nothing.
    mouse->ClearLog();
    Frame query = QueryFrame(0x12);
    EXPECT_FALSE(Transact(old.get(), query, kShortRequest));
    EXPECT_TRUE(mouse->Log().empty());
    EXPECT_TRUE(Transact(query, kShortRequest));
    EXPECT_EQ(mouse->Log().size(), 1u);
}

}  // namespace
}  // namespace vellomir

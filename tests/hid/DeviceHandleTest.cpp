// An open interface with its reader, on a simulated mouse: exchanges and the mouse's own reports pass
// through the reader; closing or unplugging while someone waits for a report ends the wait, the reader
// and the interface.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "SimTestFrames.h"
#include "hid/DeviceHandle.h"
#include "hid/Frame.h"
#include "sim/SimulatePresets.h"
#include "sim/SimulatedMouse.h"

namespace vellomir::sim::test {
namespace {

class DeviceHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto arc = FindPreset("arc");
        mouse_ = SimulatedMouse::Create(arc->usb, arc->mouse);
        ASSERT_TRUE(rig_.backend->Plug(mouse_));
        handle_ = std::make_unique<DeviceHandle>(rig_.OpenProtocol(mouse_));
        ASSERT_TRUE(handle_->IsOpen());
    }

    // Starts a reader of the handle that waits for ever; Result() joins it.
    void WaitForAReport() {
        waiter_ = std::thread([this] {
            std::uint8_t buffer[65] = {};
            result_ = handle_->ReadTimeout(buffer, sizeof buffer, -1);
        });
    }
    int Result() {
        waiter_.join();
        return result_;
    }

    Rig rig_;
    std::shared_ptr<SimulatedMouse> mouse_;
    std::unique_ptr<DeviceHandle> handle_;
    std::thread waiter_;
    int result_ = 0;
};

TEST_F(DeviceHandleTest, ExchangesAndTheMousesOwnReportsPassThroughTheReader) {
    const Exchange info = Send(*handle_, Query(0x10));
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.reply[0], 0x10);
    EXPECT_EQ(info.reply[4], 'A');

    mouse_->SelectDpiStage(1);
    std::uint8_t report[65] = {};
    ASSERT_EQ(handle_->TakeNotification(report, sizeof report, 1000), 64);
    EXPECT_EQ(report[0], kDpiReport);
    EXPECT_FALSE(handle_->NotificationWaiting());
    EXPECT_EQ(mouse_->OpenHandles(), 1);
}

TEST_F(DeviceHandleTest, ClosingDuringAReadEndsItTheReaderAndTheInterface) {
    mouse_->ClearLog();
    WaitForAReport();
    handle_->Close();
    EXPECT_EQ(Result(), -1);
    EXPECT_FALSE(handle_->IsOpen());
    EXPECT_EQ(mouse_->OpenHandles(), 0) << "the interface is closed once its reader has ended";

    // Nothing runs on a closed handle.
    const Bytes query = Query(0x10);
    EXPECT_EQ(handle_->Write(query.data(), 33), -1);
    std::uint8_t buffer[65] = {};
    EXPECT_EQ(handle_->ReadTimeout(buffer, sizeof buffer, 0), -1);
    EXPECT_EQ(handle_->TakeNotification(buffer, sizeof buffer, 0), -1);
    EXPECT_TRUE(mouse_->Log().empty());
    handle_->Close();  // a second close changes nothing
}

TEST_F(DeviceHandleTest, UnpluggingDuringAReadFailsTheHandleAtOnce) {
    WaitForAReport();
    ASSERT_TRUE(rig_.backend->Unplug(mouse_));
    EXPECT_EQ(Result(), -1) << "the reader saw the device go and ended";
    EXPECT_FALSE(handle_->NotificationWaiting());
    std::uint8_t buffer[65] = {};
    EXPECT_EQ(handle_->TakeNotification(buffer, sizeof buffer, 1000), -1);
    handle_->Close();
    EXPECT_EQ(mouse_->OpenHandles(), 0);
}

}  // namespace
}  // namespace vellomir::sim::test

// The simulated receiver: its own version query, requests passed to its mouse while on line, what it
// answers for an absent mouse, and the 0xC0 link reports.

#include <gtest/gtest.h>

#include "SimTestFrames.h"
#include "sim/SimulatePresets.h"
#include "sim/SimulatedReceiver.h"

namespace vellomir::sim::test {
namespace {

// Each test gets a fresh receiver built from the drift-receiver preset, plugged into the rig's
// backend and opened as a protocol handle. Tests that never call SetMouseOnline rely on the mouse
// starting on line.
class ReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto config = FindPreset("drift-receiver");
        // The preset must exist and describe a receiver, since the next line reads its
        // receiverModel and mouse.
        ASSERT_TRUE(config && config->receiver);
        receiver_ = SimulatedReceiver::Create(config->usb, config->receiverModel, config->mouse, true);
        ASSERT_TRUE(rig_.backend->Plug(receiver_));
        handle_ = rig_.OpenProtocol(receiver_);
        ASSERT_TRUE(handle_);
    }

    std::uint8_t StatusOf(const Bytes& request) {
        const Exchange ex = Send(*handle_, request, 33, 1);
        // The reply is read as a status only when exactly one report came back; otherwise 0xFF is
        // returned to mark that no answer arrived.
        return ex.reportsRead == 1 ? ex.reply[1] : 0xFF;
    }

    Rig rig_;
    std::shared_ptr<SimulatedReceiver> receiver_;
    std::unique_ptr<HidDevice> handle_;
};

TEST_F(ReceiverTest, AnswersItsVersionWhetherTheMouseIsThereOrNot) {
    for (bool online : {true, false}) {
        receiver_->SetMouseOnline(online);
        // Drain any queued reports, such as the C0 report from going off line, so the version
        // reply is not taken from one of them.
        while (!ReadReport(*handle_, 0).empty()) {
        }
        const Exchange ex = Send(*handle_, Query(0x20));
        ASSERT_TRUE(ex.ok) << online;
        EXPECT_EQ(ex.reply[0], 0x20);
        EXPECT_EQ(ex.reply[4], 0x01);
        EXPECT_EQ(ex.reply[5], 0x05);
    }
}

TEST_F(ReceiverTest, OnLineMouseAnswersThroughTheReceiver) {
    const Exchange info = Send(*handle_, Query(0x10));
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(std::string(info.reply.begin() + 4, info.reply.begin() + 8), "DRF1");
    EXPECT_EQ(info.reply[12], 0x5A);
    EXPECT_EQ(info.reply[14], 0x01);

    // Writes setting 0x02 through the receiver. The mouse's own state must change, and the rate
    // query then reads the new value back.
    ASSERT_TRUE(Send(*handle_, Setting(0x02, 1, {0x02}), 65).ok);
    EXPECT_EQ(receiver_->State().Mouse().Setting(0x02)[0], 0x02);
    const Exchange rate = Send(*handle_, Query(0x12));
    ASSERT_TRUE(rate.ok);
    EXPECT_EQ(rate.reply[4], 0x02);
    EXPECT_EQ(StatusOf(Setting(0x02, 0x02, {0x02})), kStatusBadFrame) << "the mouse still checks frames";
}

TEST_F(ReceiverTest, OffLineTheReceiverNamesItsMouseButReachesNothing) {
    // Going off line queues one link report, C0 00 00 00, which is read here before any request is
    // sent.
    receiver_->SetMouseOnline(false);
    Bytes report = ReadReport(*handle_, 100);
    ASSERT_GE(report.size(), 4u);
    EXPECT_EQ(Bytes(report.begin(), report.begin() + 4), (Bytes{0xC0, 0x00, 0x00, 0x00}));

    const Exchange info = Send(*handle_, Query(0x10));
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(std::string(info.reply.begin() + 4, info.reply.begin() + 8), "DRF1");
    EXPECT_EQ(info.reply[10], 0x11) << "sensor of the paired mouse";
    EXPECT_EQ(info.reply[12], 0x00) << "no battery reading without the mouse";
    EXPECT_EQ(info.reply[14], 0x00) << "mouse not linked";

    // Requests that need the mouse get kStatusNotLinked and change nothing, so setting 0x02 keeps
    // its earlier 0x01 instead of taking 0x08.
    EXPECT_EQ(StatusOf(Setting(0x02, 1, {0x08})), kStatusNotLinked);
    EXPECT_EQ(StatusOf(Query(0x12)), kStatusNotLinked);
    EXPECT_EQ(receiver_->State().Mouse().Setting(0x02)[0], 0x01);

    receiver_->PressDpiButton();
    receiver_->SetMouseOnline(false);
    EXPECT_TRUE(ReadReport(*handle_, 30).empty()) << "no DPI report from an absent mouse, no repeated C0";
}

TEST_F(ReceiverTest, LinkReportsCarryTheBatteryWhenTheMouseComesBack) {
    // The battery set while off line shows up in the link report sent when the mouse comes back.
    // The first C0 read below is the one queued by going off line.
    receiver_->SetMouseOnline(false);
    receiver_->SetBattery(0x40, kBatteryCharging);
    receiver_->SetMouseOnline(true);
    EXPECT_EQ(ReadReport(*handle_, 100)[0], 0xC0);
    Bytes up = ReadReport(*handle_, 100);
    ASSERT_GE(up.size(), 4u);
    // State first, level second: the info block's bytes 13 and 12.
    EXPECT_EQ(Bytes(up.begin(), up.begin() + 4), (Bytes{0xC0, 0x01, kBatteryCharging, 0x40}));
    const Exchange info = Send(*handle_, Query(0x10));
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.reply[12], 0x40);
    EXPECT_EQ(info.reply[13], kBatteryCharging);

    // SetBattery with true as its third argument, while on line, sends a fresh C0 report with the
    // new state and level. The DPI button then yields a C2 report.
    receiver_->SetBattery(0x20, kBatteryInUse, true);
    const Bytes later = ReadReport(*handle_, 100);
    ASSERT_GE(later.size(), 4u);
    EXPECT_EQ(Bytes(later.begin(), later.begin() + 4), (Bytes{0xC0, 0x01, kBatteryInUse, 0x20}));
    receiver_->PressDpiButton();
    EXPECT_EQ(ReadReport(*handle_, 100).at(0), 0xC2);
}

TEST_F(ReceiverTest, AnotherPairedModelIsWhatTheInfoQueryFindsNext) {
    // Pairing a different model while off line changes what the info query reports once the mouse
    // is back: its id and its sensor code.
    receiver_->SetMouseOnline(false);
    MouseModel other;
    other.deviceId = "DRF2";
    other.sensorCode = 0x25;
    receiver_->PairMouse(other);
    receiver_->SetMouseOnline(true);
    // C0 00 00 00 has status byte 0: a waiting host would take it for a reply, so read it first.
    EXPECT_EQ(ReadReport(*handle_, 100).at(1), 0x00);
    EXPECT_EQ(ReadReport(*handle_, 100).at(1), 0x01);
    const Exchange info = Send(*handle_, Query(0x10));
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(std::string(info.reply.begin() + 4, info.reply.begin() + 8), "DRF2");
    EXPECT_EQ(info.reply[10], 0x25);
}

}  // namespace
}  // namespace vellomir::sim::test

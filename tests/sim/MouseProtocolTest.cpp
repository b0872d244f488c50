// The simulated mouse on its cable, by bytes: what it answers to the info query, what every setting
// stores and its query gives back, which frames it refuses, the key table, macro downloads and the
// DPI button's report.

#include <gtest/gtest.h>

#include "SimTestFrames.h"
#include "sim/SimulatePresets.h"
#include "sim/SimulatedMouse.h"

namespace vellomir::sim::test {
namespace {

class MouseProtocolTest : public ::testing::Test {
protected:
    // Each test starts with the arc preset.
    void SetUp() override { Plug("arc"); }

    // Unplugs any current mouse first, so a test can switch presets mid-run; the fresh mouse
    // starts with factory state and a new protocol handle.
    void Plug(const char* preset) {
        const auto config = FindPreset(preset);
        ASSERT_TRUE(config);
        if (mouse_) rig_.backend->Unplug(mouse_);
        mouse_ = SimulatedMouse::Create(config->usb, config->mouse);
        ASSERT_TRUE(rig_.backend->Plug(mouse_));
        handle_ = rig_.OpenProtocol(mouse_);
        ASSERT_TRUE(handle_);
    }

    // Protocol frames default to 33 bytes, report id included; some settings need 65.
    Exchange Do(const Bytes& request, std::size_t writeLength = 33) {
        return Send(*handle_, request, writeLength);
    }
    // For frames the mouse refuses: its one error reply comes at once.
    std::uint8_t StatusOf(const Bytes& request) {
        // Refused frames get one error reply at once, so a single read suffices; byte 1 of the
        // reply is the status, and 0xFF is returned when no report was read.
        const Exchange ex = Send(*handle_, request, 33, 1);
        return ex.reportsRead == 1 ? ex.reply[1] : 0xFF;
    }

    Rig rig_;
    std::shared_ptr<SimulatedMouse> mouse_;
    std::unique_ptr<HidDevice> handle_;
};

// Reply layout: byte 0 echoes the command, bytes 4 to 7 hold the device id, 10 the sensor, 11 the
// rate, 12 and 13 the battery level and state, and 14 the link state.
TEST_F(MouseProtocolTest, InfoBlockCarriesIdentityAtTheOffsetsTheHostReads) {
    struct Case {
        const char* preset;
        const char* deviceId;
        std::uint8_t sensor, rate, batteryLevel, batteryState;
    } cases[] = {
        {"arc", "ARC1", 0x35, 0x00, 0x00, kBatteryNone},
        {"drift", "DRF1", 0x11, 0x00, 0x5A, kBatteryCharging},  // charging on its cable
        {"apex8k", "APX8", 0x95, 0x40, 0x00, kBatteryNone},
    };
    for (const auto& c : cases) {
        Plug(c.preset);
        const Exchange ex = Do(Query(0x10));
        ASSERT_TRUE(ex.ok) << c.preset;
        ASSERT_EQ(ex.reply.size(), 64u);  // report id removed from the 65-byte report
        EXPECT_EQ(ex.reply[0], 0x10);
        EXPECT_EQ(std::string(ex.reply.begin() + 4, ex.reply.begin() + 8), c.deviceId);
        EXPECT_EQ(ex.reply[10], c.sensor) << c.preset;
        EXPECT_EQ(ex.reply[11], c.rate) << c.preset;
        EXPECT_EQ(ex.reply[12], c.batteryLevel) << c.preset;
        EXPECT_EQ(ex.reply[13], c.batteryState) << c.preset;
        EXPECT_EQ(ex.reply[14], 0x01) << "a cabled mouse is always linked";
    }
}

// Setting command 0x0N stores its data and query 0x1N gives the same bytes back from reply byte 4
// on.
TEST_F(MouseProtocolTest, EverySettingIsAnsweredByItsQuery) {
    struct Case {
        std::uint8_t command, length;
        std::size_t writeLength;
        Bytes data;
    } cases[] = {
        {0x02, 1, 65, {0x40}},
        // Six stages, X and Y code each; the length byte is 0x25 for 25 data bytes.
        {0x03, 0x25, 33, {0x23, 0x02, 0x00, 0x02, 0x00, 0xDC, 0x00, 0xDC, 0x00, 0x37, 0x00, 0x37, 0x00,
                          0x10, 0x01, 0x10, 0x01, 0x20, 0x00, 0x20, 0x00, 0xC8, 0x00, 0xC8, 0x00}},
        // Colours whose sum exceeds 255: only the checksum's low byte is sent.
        {0x04,
         0x12,
         65,
         {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x80, 0x80, 0x12,
          0x34, 0x56}},
        {0x05, 24, 65, {0x02, 0x42, 0x07, 1,  2,  3,  4,  5,  6,  7,  8,  9,
                        10,   11,   12,   13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {0x05, 5, 65, {0x03, 0x15, 0xAA, 0xBB, 0xCC}},
        {0x05, 2, 65, {0x00, 0x30}},
        {0x06, 5, 65, {0x02, 0x01, 0x00, 0x01, 0x00}},
        {0x07, 4, 65, {0x05, 0x00, 0x01, 0x08}},
    };
    for (const auto& c : cases) {
        const Exchange set = Do(Request(c.command, 0x01, c.length, c.data), c.writeLength);
        ASSERT_TRUE(set.ok) << std::hex << int(c.command);
        const Exchange get = Do(Query(static_cast<std::uint8_t>(c.command + 0x10)));
        ASSERT_TRUE(get.ok);
        EXPECT_EQ(get.reply[0], c.command + 0x10);
        EXPECT_EQ(Bytes(get.reply.begin() + 4, get.reply.begin() + 4 + static_cast<long>(c.data.size())),
                  c.data)
            << "query 0x" << std::hex << int(c.command + 0x10);
    }
    // The DPI data began with 0x23: stage index 2 in the high nibble and three stages in the low
    // nibble; codes are little-endian pairs, so stage 1 is 0x00DC = 220 and stage 3 is 0x0110.
    const VirtualMouse state = mouse_->Mouse();
    EXPECT_EQ(state.DpiIndex(), 2);
    EXPECT_EQ(state.DpiCount(), 3);
    EXPECT_EQ(state.DpiCode(0), 2);
    EXPECT_EQ(state.DpiCode(1), 220);
    EXPECT_EQ(state.DpiCode(3), 0x110);
}

TEST_F(MouseProtocolTest, RefusedFramesGetAnErrorStatusAndChangeNothing) {
    Bytes badChecksum = Setting(0x02, 1, {0x08});
    // For a 33-byte frame the checksum sits in byte 32, so flipping its low bit makes it off by
    // one.
    badChecksum[32] ^= 0x01;
    Bytes checksumOverHeader = Setting(0x02, 1, {0x08});
    checksumOverHeader[32] = 0x08 + 0x02 + 0x01 + 0x01;  // bytes 1..4 must not count
    struct Case {
        const char* what;
        Bytes frame;
        std::uint8_t status;
    } cases[] = {
        {"checksum off by one", badChecksum, kStatusBadChecksum},
        {"checksum including the header", checksumOverHeader, kStatusBadChecksum},
        {"setting with packet byte 0", Request(0x02, 0x00, 1, {0x08}), kStatusBadFrame},
        {"DPI with length 25 instead of 0x25", Request(0x03, 0x01, 25, {0x11}), kStatusBadFrame},
        {"light mode 2 with the length of mode 1", Setting(0x05, 3, {0x02, 0x30}), kStatusBadFrame},
        {"query with a length byte", Request(0x12, 0x00, 1), kStatusBadFrame},
        {"query with packet byte 1", Request(0x12, 0x01, 0), kStatusBadFrame},
        {"factory reset without 0xFF", Setting(0x0F, 1, {0x01}), kStatusBadFrame},
        {"unknown command", Setting(0x01, 1, {0x00}), kStatusUnknownCommand},
        {"receiver version on a cable", Query(0x20), kStatusUnknownCommand},
    };
    for (const auto& c : cases) {
        const Exchange ex = Send(*handle_, c.frame, 33, 1);
        EXPECT_FALSE(ex.ok) << c.what;
        ASSERT_EQ(ex.reportsRead, 1) << c.what;
        EXPECT_EQ(ex.reply[1], c.status) << c.what;
    }
    const VirtualMouse state = mouse_->Mouse();
    EXPECT_EQ(state.Setting(0x02)[0], 0x01) << "report rate untouched";
    // Every frame was refused, so the factory four DPI stages, the rate and the zero reset count
    // all remain.
    EXPECT_EQ(state.DpiCount(), 4);
    EXPECT_EQ(state.FactoryResets(), 0);
}

// Nine keys of three bytes each make 27 bytes; a table write replaces those and leaves every later
// byte of the key table zero.
TEST_F(MouseProtocolTest, KeyTableReplacesKeysZeroToEightOnly) {
    const KeyTable defaults = mouse_->Mouse().Keys();
    EXPECT_EQ(Bytes(defaults.begin(), defaults.begin() + 18),
              (Bytes{0x10, 0x01, 0x00, 0x10, 0x02, 0x00, 0x10, 0x04, 0x00, 0x10, 0x08, 0x00, 0x10, 0x10, 0x00,
                     0x40, 0x01, 0x00}));
    Bytes table;
    for (std::uint8_t i = 0; i < 27; ++i)
        table.push_back(static_cast<std::uint8_t>(0x70 + i));
    ASSERT_TRUE(Do(Request(0x09, 0x01, 0x0F, table)).ok);
    const KeyTable keys = mouse_->Mouse().Keys();
    EXPECT_EQ(Bytes(keys.begin(), keys.begin() + 27), table);
    EXPECT_TRUE(std::all_of(keys.begin() + 27, keys.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(MouseProtocolTest, FactoryResetRestoresSettingsKeysAndMacros) {
    ASSERT_TRUE(Do(Setting(0x02, 1, {0x08})).ok);
    ASSERT_TRUE(Do(Setting(0x09, 0x0F, {0x90, 0x00, 0x00})).ok);
    // A one-packet macro download for key 4 with one four-byte event, so there is a macro for the
    // reset to delete.
    ASSERT_TRUE(Do(Request(0x08, 0x01, 5, {0x04, 0x30, 0x01, 0x00, 0x04})).ok);
    ASSERT_TRUE(mouse_->Mouse().Macro(4));

    // Factory reset needs the data byte 0xFF; it restores the report rate to 0x01, the key table
    // to its defaults and removes macros.
    ASSERT_TRUE(Do(Setting(0x0F, 1, {0xFF})).ok);
    const VirtualMouse state = mouse_->Mouse();
    EXPECT_EQ(state.FactoryResets(), 1);
    EXPECT_EQ(state.Keys(), DefaultKeyTable());
    EXPECT_FALSE(state.Macro(4));
    const Exchange rate = Do(Query(0x12));
    ASSERT_TRUE(rate.ok);
    EXPECT_EQ(rate.reply[4], 0x01);
}

TEST_F(MouseProtocolTest, LightResetBringsBackTheFactoryEffect) {
    ASSERT_TRUE(Do(Setting(0x05, 5, {0x03, 0x44, 0x10, 0x20, 0x30}), 65).ok);
    // Command 0x0E resets only the lighting to the factory effect; other queries still work
    // afterwards.
    ASSERT_TRUE(Do(Setting(0x0E, 1, {0x01})).ok);
    const Exchange light = Do(Query(0x15));
    ASSERT_TRUE(light.ok);
    EXPECT_EQ(light.reply[4], 0x01) << "factory mode";
    EXPECT_EQ(light.reply[5], 0x32) << "factory brightness 3, speed 2";
    EXPECT_EQ(light.reply[6], 0x00);
    EXPECT_EQ(mouse_->Mouse().LightCommands(), 1);
    EXPECT_TRUE(Do(Query(0x11)).ok);
}

// A macro payload: key value, then `events` events of four bytes.
Bytes MacroPayload(std::uint8_t key, int events) {
    Bytes payload{key};
    for (int i = 0; i < events; ++i) {
        payload.insert(payload.end(),
                       {0x30, static_cast<std::uint8_t>(i), 0x00, static_cast<std::uint8_t>(4 + i)});
    }
    return payload;
}

// The packet byte's low nibble is the packet count and its high nibble the packet index, so 0x13
// is the second of three; 21 events give 85 bytes, which is 27 + 27 + 27 + 4.
TEST_F(MouseProtocolTest, MacroDownloadsAreReassembledFromTheirPackets) {
    struct Packet {
        std::uint8_t packetByte, length;
    };
    struct Case {
        int events;
        std::vector<Packet> packets;
    } cases[] = {
        {2, {{0x01, 9}}},
        {6, {{0x01, 25}}},
        {20, {{0x03, 27}, {0x13, 27}, {0x23, 27}}},
        {21, {{0x04, 27}, {0x14, 27}, {0x24, 27}, {0x34, 4}}},
    };
    std::uint8_t key = 5;
    for (const auto& c : cases) {
        const Bytes payload = MacroPayload(key, c.events);
        std::size_t at = 0;
        for (const auto& p : c.packets) {
            const Bytes chunk(payload.begin() + static_cast<long>(at),
                              payload.begin() + static_cast<long>(at + p.length));
            at += p.length;
            ASSERT_TRUE(Do(Request(0x08, p.packetByte, p.length, chunk)).ok) << c.events << " events";
        }
        ASSERT_EQ(at, payload.size());
        const auto stored = mouse_->Mouse().Macro(key);
        ASSERT_TRUE(stored) << c.events << " events";
        // The stored macro holds the events only, without the leading key byte.
        EXPECT_EQ(*stored, Bytes(payload.begin() + 1, payload.end()));
        ++key;
    }
}

TEST_F(MouseProtocolTest, MacroPacketsOutOfOrderAreRefusedAndDropTheTransfer) {
    const Bytes payload = MacroPayload(7, 20);
    auto packet = [&](int index, std::uint8_t packetByte) {
        return Request(0x08, packetByte, 27,
                       Bytes(payload.begin() + 27 * index, payload.begin() + 27 * (index + 1)));
    };
    // A later packet with no first packet is refused.
    EXPECT_EQ(StatusOf(packet(1, 0x13)), kStatusBadFrame) << "no first packet";
    ASSERT_TRUE(Do(packet(0, 0x03)).ok);
    // Skipping a packet is refused and also drops the transfer, so even the correct next packet is
    // then refused and no macro is stored.
    EXPECT_EQ(StatusOf(packet(2, 0x23)), kStatusBadFrame) << "packet 1 skipped";
    EXPECT_EQ(StatusOf(packet(1, 0x13)), kStatusBadFrame) << "the transfer was dropped";
    EXPECT_FALSE(mouse_->Mouse().Macro(7));
    // Events must be whole and the key value must fit the key table.
    EXPECT_EQ(StatusOf(Request(0x08, 0x01, 3, {0x07, 0x30, 0x01})), kStatusBadFrame);
    EXPECT_EQ(StatusOf(Request(0x08, 0x01, 5, {21, 0x30, 0x01, 0x00, 0x04})), kStatusBadFrame);
    // A fresh transfer after the errors goes through.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Do(packet(i, static_cast<std::uint8_t>((i << 4) | 3))).ok);
    // Packets 0x03, 0x13 and 0x23 send all 81 bytes, and the macro for key 7 is stored.
    EXPECT_TRUE(mouse_->Mouse().Macro(7));
}

TEST_F(MouseProtocolTest, DpiButtonSendsTheNewStageAndCount) {
    mouse_->PressDpiButton();  // factory: stage 1 of 4
    Bytes report = ReadReport(*handle_, 100);
    ASSERT_GE(report.size(), 2u);
    // The DPI report's byte 1 holds the new stage in its high nibble and the stage count in its
    // low nibble: 0x24 is stage 2 of 4.
    EXPECT_EQ(report[0], 0xC2);
    EXPECT_EQ(report[1], 0x24);
    mouse_->PressDpiButton();
    mouse_->PressDpiButton();  // wraps to stage 0
    EXPECT_EQ(ReadReport(*handle_, 100)[1], 0x34);
    EXPECT_EQ(ReadReport(*handle_, 100)[1], 0x04);

    ASSERT_TRUE(Do(Request(0x03, 0x01, 0x25, {0x03})).ok);  // three stages, stage 0
    // Choosing a stage on the mouse sends the same kind of report, and query 0x13 then answers
    // that byte.
    mouse_->SelectDpiStage(2);
    EXPECT_EQ(ReadReport(*handle_, 100)[1], 0x23);
    const Exchange dpi = Do(Query(0x13));
    ASSERT_TRUE(dpi.ok);
    EXPECT_EQ(dpi.reply[4], 0x23) << "the query answers the stage chosen on the mouse";
}

}  // namespace
}  // namespace vellomir::sim::test

/*
 * Tests WriteKeys, which first sends the macro of each key marked pending and then the key table
 * in one 0x09 write, returning one result per pending key and the table's WriteResult. The fixture
 * helpers store bindings and macros for the test profile, read the first 27 key bytes the mouse
 * holds and list the packet bytes of logged writes. A key marked twice is sent once, and the marks
 * are cleared whether its macro was sent or refused. A refused macro still lets the key table go
 * out, and a failed table write runs the failure handler and keeps the stored bindings.
 */
#include <vector>

#include "ProtocolRig.h"
#include "protocol/KeyWrites.h"
#include "storage/KeyBindingStore.h"
#include "storage/MacroStore.h"

namespace vellomir::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class WriteKeysTest : public ProtocolTest {
protected:
    // The ASSERT inside this helper returns only from the helper, so a failed save does not end
    // the calling test.
    void Bind(int key, int type, int value, int value2 = 0) {
        KeyBinding binding;
        binding.profile = profile_;
        binding.key_code = key;
        binding.macro_type = type;
        binding.macro_value = value;
        binding.macro_value2 = value2;
        ASSERT_GT(SaveKeyBinding(binding), 0);
    }
    // A macro with the given events (type, value) and play settings; its id.
    int Macro(const std::vector<std::pair<int, int>>& events, int playType = 0, int playTimes = 1) {
        MacroInfo info;
        info.name = "Custom";
        info.play_type = playType;
        info.play_times = playTimes;
        info.delay_type = 1;
        const int id = InsertMacro(info);
        EXPECT_GT(id, 0);
        std::vector<MacroEvent> rows;
        for (std::size_t i = 0; i < events.size(); ++i) {
            MacroEvent row;
            row.macro_id = id;
            row.type = events[i].first;
            row.value = events[i].second;
            // record_index follows the list order, which fixes the order of the stored events.
            row.record_index = static_cast<int>(i);
            rows.push_back(row);
        }
        EXPECT_TRUE(InsertMacroEvents(rows));
        return id;
    }
    static Bytes SentKeys(const sim::SimulatedMouse& mouse) {
        const sim::VirtualMouse held = mouse.Mouse();  // a copy: keep it while reading from it
        const auto& keys = held.Keys();
        // 27 bytes are three per key for keys 0 to 8, so the bindings of keys 9 and 30 do not show
        // here.
        return Bytes(keys.begin(), keys.begin() + 27);
    }
    static std::vector<int> PacketBytes(const sim::SimulatedDevice& device, int command) {
        std::vector<int> packets;
        for (const auto& write : ProtocolWrites(device))
            if (write[1] == command) packets.push_back(write[3]);
        return packets;
    }
};

TEST_F(WriteKeysTest, PendingMacroAndKeyTableReachTheMouse) {
    auto mouse = PlugMouse({});
    Rescan();
    const int macro = Macro({{2, 65}, {1, 30}, {1, 20}, {2, 66}}, 0, 3);
    Bind(0, 9, 1);      // disabled
    Bind(1, 4, macro);  // the macro, three times
    Bind(2, 4, 9999);   // a macro that no longer exists
    Bind(8, 2, 0xE1);   // left Shift alone
    Bind(9, 5, 1);      // beyond the bytes sent
    Bind(30, 9, 1);     // beyond the table
    state_.AddPendingMacro(1);
    mouse->ClearLog();

    const WriteKeysResult result = WriteKeys(context_);
    // Four events become two entries: the type-1 events 30 and 20 add up to a delay of 50 after
    // the first key event, and the last entry gets a delay of 1. Each entry is 0x30, the delay's
    // low and high bytes, then the key code, with 65 sent as 4 and 66 as 5.
    EXPECT_EQ(result.macros, (std::vector<PendingMacroResult>{{1, MacroDownload::kSent, 2}}));
    EXPECT_EQ(result.keyTable, WriteResult::kSent);
    EXPECT_EQ(mouse->Mouse().Macro(1), (Bytes{0x30, 50, 0, 4, 0x30, 1, 0, 5}));
    // Key 1 carries 0x90, 0x21 and play count 3; key 2, bound to a macro id with no row, gets an
    // 0x10 entry like the unbound keys 3 and 4; keys 6 and 7 stay zero.
    EXPECT_EQ(SentKeys(*mouse),
              (Bytes{0x60, 0x00, 0,    0x90, 0x21, 3, 0x10, 0x04, 0, 0x10, 0x08, 0,    0x10, 0x10,
                     0,    0x40, 0x01, 0,    0,    0, 0,    0,    0, 0,    0x70, 0x02, 0x00}));
    EXPECT_FALSE(state_.HasPendingMacros());
    // Macro writes (0x08) go out before the key table.
    EXPECT_EQ(ProtocolCommands(*mouse).front(), 0x08);

    // Without a pending macro only the key table goes out.
    mouse->ClearLog();
    // The first call cleared the pending mark, so no macro is sent.
    EXPECT_TRUE(WriteKeys(context_).macros.empty());
    EXPECT_EQ(ProtocolCommands(*mouse), (std::vector<int>{0x09}));
}

TEST_F(WriteKeysTest, LongMacrosAreSentInPacketsOrRefused) {
    auto mouse = PlugMouse({});
    Rescan();
    std::vector<std::pair<int, int>> twentyOne;
    for (int i = 0; i < 21; ++i)
        twentyOne.push_back({i % 2 ? 3 : 2, 65});
    Bind(3, 4, Macro(twentyOne));
    state_.AddPendingMacro(3);
    mouse->ClearLog();
    // 21 events of 4 bytes, 84 bytes in all, go out in four 0x08 packets whose packet bytes count
    // up in the high nibble, 0x04 to 0x34.
    EXPECT_EQ(WriteKeys(context_).macros, (std::vector<PendingMacroResult>{{3, MacroDownload::kSent, 21}}));
    EXPECT_EQ(PacketBytes(*mouse, 0x08), (std::vector<int>{0x04, 0x14, 0x24, 0x34}));
    ASSERT_TRUE(mouse->Mouse().Macro(3).has_value());
    EXPECT_EQ(mouse->Mouse().Macro(3)->size(), 84u);

    std::vector<std::pair<int, int>> tooMany;
    for (int i = 0; i < 102; ++i)
        tooMany.push_back({i % 2 ? 3 : 2, 66});
    Bind(4, 4, Macro(tooMany));
    state_.AddPendingMacro(4);
    mouse->ClearLog();
    const WriteKeysResult result = WriteKeys(context_);
    // 102 events are refused without any 0x08 write; the macro is absent from the mouse and its
    // mark is still cleared.
    EXPECT_EQ(result.macros, (std::vector<PendingMacroResult>{{4, MacroDownload::kRefused, 102}}));
    EXPECT_EQ(ProtocolCommands(*mouse), (std::vector<int>{0x09}));  // the key table still goes out
    EXPECT_FALSE(mouse->Mouse().Macro(4).has_value());
    EXPECT_FALSE(state_.HasPendingMacros());

    // A pending key without a macro binding sends no macro.
    state_.AddPendingMacro(7);
    // Key 7 has no macro binding, so the result is kMissing with 0 events.
    EXPECT_EQ(WriteKeys(context_).macros, (std::vector<PendingMacroResult>{{7, MacroDownload::kMissing, 0}}));
}

// Two macros bound before the key job runs (the worker was busy): both are sent, neither replaces the
// other; a key marked twice is sent once.
TEST_F(WriteKeysTest, EveryMacroBoundBeforeTheJobIsSent) {
    auto mouse = PlugMouse({});
    Rescan();
    Bind(1, 4, Macro({{2, 65}, {3, 65}}));
    Bind(3, 4, Macro({{2, 66}, {3, 66}}));
    state_.AddPendingMacro(1);
    state_.AddPendingMacro(3);
    state_.AddPendingMacro(1);
    mouse->ClearLog();

    // Marks 1, 3, 1 yield one result each for keys 1 and 3, and both macros are stored side by
    // side.
    EXPECT_EQ(WriteKeys(context_).macros,
              (std::vector<PendingMacroResult>{{1, MacroDownload::kSent, 2}, {3, MacroDownload::kSent, 2}}));
    EXPECT_EQ(ProtocolCommands(*mouse), (std::vector<int>{0x08, 0x08, 0x09}));
    // Type 2 and type 3 events give 0x30 and 0xB0 entries, each with the delay 1 used when no
    // delay event follows.
    EXPECT_EQ(mouse->Mouse().Macro(1), (Bytes{0x30, 1, 0, 4, 0xB0, 1, 0, 4}));
    EXPECT_EQ(mouse->Mouse().Macro(3), (Bytes{0x30, 1, 0, 5, 0xB0, 1, 0, 5}));
}

TEST_F(WriteKeysTest, FailedKeyTableRunsTheFailureHandling) {
    auto mouse = PlugMouse({});
    Rescan();
    Bind(0, 9, 1);
    mouse->FailWrites(1);
    // The table write fails, so the result is kFailed and the failure handler runs once.
    EXPECT_EQ(WriteKeys(context_).keyTable, WriteResult::kFailed);
    EXPECT_EQ(failures_, 1);
    KeyBinding kept;
    EXPECT_TRUE(GetKeyBinding(profile_, 0, kept));
    // The mouse keeps its previous first key byte 0x10 instead of the disabled entry, and the
    // store still holds the binding.
    EXPECT_EQ(mouse->Mouse().Keys()[0], 0x10);
}

}  // namespace
}  // namespace vellomir::test

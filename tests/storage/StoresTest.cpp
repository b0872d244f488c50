// The store operations against a real database file: single-row and list rules, insert ids, the
// two-statement operations, text round trips, and behaviour without a connection.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "DatabaseFixture.h"
#include "storage/ConfigStore.h"
#include "storage/KeyBindingStore.h"
#include "storage/LightStore.h"
#include "storage/MacroStore.h"
#include "storage/ProfileStore.h"

namespace vellomir {
namespace {

using test::DatabaseTest;
using test::RawConnection;

// Text outside ASCII in several scripts, with an emoji outside the BMP and an apostrophe.
const std::string kWideText = "Büro – 配置 ✓ l'été 🎮";

// Builds a binding whose layout and macro type fields are fixed, so tests vary only the profile,
// key code and two macro values; the description follows the key code, e.g. key 0x20 gives "desc
// 32".
KeyBinding Binding(int profile, int keyCode, int value, int value2 = 0) {
    return KeyBinding{.profile = profile,
                      .key_code = keyCode,
                      .layout_value = 7,
                      .layout_desc = "layout",
                      .macro_type = 2,
                      .macro_value = value,
                      .macro_value2 = value2,
                      .macro_value3 = 9,
                      .macro_desc = "desc " + std::to_string(keyCode)};
}

// Derives every numeric field from `seed`, so two lights with different seeds differ in each
// field; seed 2 gives brightness 3, speed 4, config_func 15 and reserved 16, with status always 0.
LightSetting Light(int profile, int mode, int seed) {
    LightSetting light{.profile = profile,
                       .name = "mode " + std::to_string(mode),
                       .mode = mode,
                       .brightness = seed + 1,
                       .speed = seed + 2,
                       .direction = seed + 3,
                       .colorful = seed + 4,
                       .colorindex = seed + 5,
                       .config_func = seed + 13,
                       .reserved = seed + 14,
                       .status = 0};
    // Each colour slot gets its own value (seed 1 gives 0x10000, 0x10001, ...), so a swapped,
    // shifted or cut-short colour array fails the whole-record comparison.
    for (int i = 0; i < kLightColorValues; ++i)
        light.color_value[i] = 0x10000 * seed + i;
    return light;
}

TEST_F(DatabaseTest, ConfigValuesUpdateOnlyExistingRows) {
    const ConfigEntry rows[] = {{"dpi_index", "1"}, {"name", ""}};
    ASSERT_TRUE(InsertConfigRows(3, rows));

    // Seeded with text so the check below proves that a failed read clears the output instead of
    // leaving it as it was.
    std::string value = "left over";
    EXPECT_FALSE(GetConfigValue(3, "report_rate", value));
    EXPECT_EQ(value, "");
    // Profile 4 has no rows at all: a key that exists in profile 3 is not found through another
    // profile.
    EXPECT_FALSE(GetConfigValue(4, "dpi_index", value));

    // A key without a row: success, nothing stored.
    EXPECT_TRUE(SetConfigValue(3, "report_rate", "8"));
    // The earlier set returned true yet created nothing, so the read still fails.
    EXPECT_FALSE(GetConfigValue(3, "report_rate", value));

    EXPECT_TRUE(SetConfigValue(3, "dpi_index", kWideText));
    ASSERT_TRUE(GetConfigValue(3, "dpi_index", value));
    EXPECT_EQ(value, kWideText);
    // An empty value is stored as empty text, not NULL.
    ASSERT_TRUE(GetConfigValue(3, "name", value));
    EXPECT_EQ(value, "");
    // Looks at the file through a second connection, since the store's own read would give "" for
    // NULL as well.
    EXPECT_EQ(RawConnection(File()).Int("SELECT count(*) FROM t_configdata WHERE value IS NULL"), 0);
}

TEST_F(DatabaseTest, ProfilesAreCreatedWithTheirRowsAndActivatedOneAtATime) {
    const ConfigEntry rows[] = {{"a", "1"}, {"b", "2"}};
    // Both profiles get the same two config rows; the first passes id 99 and status 1 to show the
    // table picks the id and the status starts cleared.
    const int first = InsertProfile(ProfileInfo{.profile = 99, .name = "one", .status = 1}, rows);
    const int second = InsertProfile(ProfileInfo{.name = kWideText}, rows);
    EXPECT_EQ(first, 1);  // the record's own id and status are not used
    EXPECT_EQ(second, 2);

    // Given three slots up front; the count comes from the return value, which is 2 here.
    std::vector<ProfileInfo> profiles(3);
    ASSERT_EQ(ListProfiles(profiles), 2);
    EXPECT_EQ(profiles[0], (ProfileInfo{.profile = 1, .name = "one", .app = "", .type = 0, .status = 0}));
    EXPECT_EQ(profiles[1].name, kWideText);
    // The rows are copied for every new profile, so profile 2 holds its own "a" and "b".
    EXPECT_EQ(RawConnection(File()).Int("SELECT count(*) FROM t_configdata WHERE profile = 2"), 2);

    // 0 means no active profile: neither insert activated one.
    EXPECT_EQ(GetActiveProfile(), 0);
    EXPECT_TRUE(ActivateProfile(2));
    EXPECT_TRUE(ActivateProfile(1));
    EXPECT_EQ(GetActiveProfile(), 1);
    // After two activations exactly one row carries status 1, so activating a profile clears the
    // previous one.
    EXPECT_EQ(RawConnection(File()).Int("SELECT count(*) FROM t_profile_data WHERE status = 1"), 1);
    // A profile that does not exist: the statement succeeds and no profile is active.
    EXPECT_TRUE(ActivateProfile(7));
    EXPECT_EQ(GetActiveProfile(), 0);

    std::string name = "stale";
    EXPECT_TRUE(RenameProfile(1, "Work"));
    ASSERT_TRUE(GetProfileName(1, name));
    EXPECT_EQ(name, "Work");
    // Like GetConfigValue, a missing profile clears the output name.
    EXPECT_FALSE(GetProfileName(5, name));
    EXPECT_EQ(name, "");
}

TEST_F(DatabaseTest, ProfileIsNotCreatedWhenOneOfItsRowsFails) {
    // The trigger aborts the insert of the second row "b"; the profile row and row "a" must then
    // be absent as well.
    RawConnection(File()).FailInsertsWhere("t_configdata", "NEW.key = 'b'");
    const ConfigEntry rows[] = {{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(InsertProfile(ProfileInfo{.name = "half"}, rows), 0);
    RawConnection raw(File());
    EXPECT_EQ(raw.Int("SELECT count(*) FROM t_profile_data"), 0);
    EXPECT_EQ(raw.Int("SELECT count(*) FROM t_configdata"), 0);
}

TEST_F(DatabaseTest, SaveKeyBindingKeepsAtMostOneRowPerButton) {
    struct Case {
        int value, value2;
        int rowsAfter;
    };
    // Each save replaces the previous one of the same button; 0/0 removes it.
    const Case steps[] = {{5, 0, 1}, {6, 0, 1}, {0, 3, 1}, {0, 0, 0}, {0, 0, 0}, {8, 8, 1}};
    // Every step saves the same button 0x10 of profile 1: 5/0 and 6/0 leave one row, 0/3 still
    // keeps one because value2 is non-zero, 0/0 removes it (twice, the second on an empty button),
    // and 8/8 adds it back.
    for (const Case& step : steps) {
        SCOPED_TRACE(testing::Message() << step.value << "/" << step.value2);
        const int id = SaveKeyBinding(Binding(1, 0x10, step.value, step.value2));
        // A save that leaves a row returns its id; one that removes the button returns 0.
        EXPECT_EQ(id != 0, step.rowsAfter == 1);
        std::vector<KeyBinding> list;
        ASSERT_EQ(ListKeyBindings(1, list), step.rowsAfter);
        if (step.rowsAfter == 1) {
            // The listed row carries the id SaveKeyBinding returned, so the save replaced the row
            // rather than adding one beside it.
            EXPECT_EQ(list[0].key_id, id);
            EXPECT_EQ(list[0].macro_value, step.value);
            EXPECT_EQ(list[0].macro_value2, step.value2);
        }
    }
}

TEST_F(DatabaseTest, KeyBindingsReadBackWholeAndStayInTheirProfileAndLayer) {
    KeyBinding stored = Binding(1, 0x20, 4);
    stored.macro_desc = kWideText;
    // The returned id is kept in the record, so the whole-record comparison below covers key_id as
    // well.
    stored.key_id = SaveKeyBinding(stored);
    ASSERT_GT(stored.key_id, 0);
    ASSERT_GT(SaveKeyBinding(Binding(2, 0x20, 5)), 0);
    // Same profile, another key, but on fn_layer 1, which the reads below do not see.
    KeyBinding otherLayer = Binding(1, 0x21, 6);
    otherLayer.fn_layer = 1;
    ASSERT_GT(SaveKeyBinding(otherLayer), 0);

    KeyBinding read;
    ASSERT_TRUE(GetKeyBinding(1, 0x20, read));
    EXPECT_EQ(read, stored);
    // A sentinel record: the failed reads must leave the output as it was, unlike GetConfigValue,
    // which clears its output.
    const KeyBinding untouched = Binding(9, 9, 9);
    read = untouched;
    EXPECT_FALSE(GetKeyBinding(1, 0x21, read));  // fn_layer 1 is not read
    EXPECT_FALSE(GetKeyBinding(1, 0x30, read));
    EXPECT_EQ(read, untouched);

    // Renames only profile 1's key 0x20; profile 2's key 0x20 keeps the description Binding gave
    // it, "desc 32".
    EXPECT_TRUE(UpdateKeyBindingDesc(1, 0x20, "Renamed"));
    ASSERT_TRUE(GetKeyBinding(1, 0x20, read));
    EXPECT_EQ(read.macro_desc, "Renamed");
    ASSERT_TRUE(GetKeyBinding(2, 0x20, read));
    EXPECT_EQ(read.macro_desc, "desc 32");

    // Profile 1 holds keys 0x20 (layer 0) and 0x21 (layer 1), yet the list has one row: only layer
    // 0 is listed.
    std::vector<KeyBinding> list(4);
    EXPECT_EQ(ListKeyBindings(1, list), 1);
    EXPECT_TRUE(DeleteKeyBindings(1));
    EXPECT_EQ(ListKeyBindings(1, list), 0);
    // An empty result also empties the caller's vector, which held four slots before.
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ListKeyBindings(2, list), 1);
    // DeleteKeyBindings takes every layer of the profile.
    EXPECT_EQ(RawConnection(File()).Int("SELECT count(*) FROM t_key_macro_data WHERE profile = 1"), 0);
}

TEST_F(DatabaseTest, FailedInsertKeepsTheButtonsPreviousBinding) {
    ASSERT_GT(SaveKeyBinding(Binding(1, 0x10, 5)), 0);
    RawConnection(File()).FailInsertsWhere("t_key_macro_data", "NEW.macro_value = 6");
    EXPECT_EQ(SaveKeyBinding(Binding(1, 0x10, 6)), 0);
    KeyBinding read;
    ASSERT_TRUE(GetKeyBinding(1, 0x10, read));
    EXPECT_EQ(read.macro_value, 5);
}

TEST_F(DatabaseTest, ARenamedMacroRenamesItsBindingsOfOneProfileOnly) {
    // Bindings of type 4 whose macro value is the macro id, all labelled "Custom 1" before the
    // rename.
    auto macroBinding = [](int profile, int keyCode, int macroId, int layer = 0) {
        KeyBinding binding = Binding(profile, keyCode, macroId);
        binding.macro_type = 4;
        binding.fn_layer = layer;
        binding.macro_desc = "Custom 1";
        return binding;
    };
    ASSERT_GT(SaveKeyBinding(macroBinding(1, 1, 7)), 0);
    ASSERT_GT(SaveKeyBinding(macroBinding(1, 3, 7)), 0);
    ASSERT_GT(SaveKeyBinding(macroBinding(1, 4, 8)), 0);     // another macro
    ASSERT_GT(SaveKeyBinding(macroBinding(2, 1, 7)), 0);     // another profile
    ASSERT_GT(SaveKeyBinding(macroBinding(1, 5, 7, 1)), 0);  // another layer
    // Type 2 from Binding with value 7: same value as the macro id, but not a macro binding, so it
    // must keep its label.
    KeyBinding keyboard = Binding(1, 2, 7);                  // a key combination whose value is 7
    keyboard.macro_desc = "Custom 1";
    ASSERT_GT(SaveKeyBinding(keyboard), 0);

    // Only keys 1 and 3 match profile 1, macro id 7, type 4 and layer 0.
    EXPECT_TRUE(RenameMacroBindings(1, 7, kWideText));
    std::vector<KeyBinding> list;
    // Keys 1, 2, 3 and 4 of layer 0; key 5 is on layer 1 and is checked through the raw query
    // below.
    ASSERT_EQ(ListKeyBindings(1, list), 4);
    for (const KeyBinding& binding : list)
        EXPECT_EQ(binding.macro_desc, binding.key_code == 1 || binding.key_code == 3 ? kWideText : "Custom 1")
            << binding.key_code;
    ASSERT_EQ(ListKeyBindings(2, list), 1);
    EXPECT_EQ(list[0].macro_desc, "Custom 1");
    EXPECT_EQ(RawConnection(File()).Texts("SELECT macro_desc FROM t_key_macro_data WHERE fn_layer = 1"),
              std::vector<std::string>{"Custom 1"});
}

TEST_F(DatabaseTest, LightRowsUpdateByModeAndKeepNameAndStatus) {
    LightSetting a = Light(1, 1, 1);
    a.name = kWideText;
    // Ids are kept in the records so later whole-record comparisons include them.
    a.light_id = InsertLight(a);
    ASSERT_GT(a.light_id, 0);
    LightSetting b = Light(1, 2, 2);
    b.light_id = InsertLight(b);
    LightSetting other = Light(2, 1, 3);
    other.light_id = InsertLight(other);
    // Profile 1 has modes 1 and 2; profile 2's row is not counted, and an unknown profile counts
    // 0.
    EXPECT_EQ(CountLights(1), 2);
    EXPECT_EQ(CountLights(3), 0);

    LightSetting read;
    ASSERT_TRUE(GetLight(1, 1, read));
    EXPECT_EQ(read, a);
    // Preset to another record to show that a failed read leaves the output as it was.
    read = b;
    EXPECT_FALSE(GetLight(1, 9, read));
    EXPECT_EQ(read, b);

    // UpdateLight's first argument selects the mode (1); the record's mode 99, name and status
    // stay out of the row, while the profile comes from the record.
    LightSetting change = Light(1, 99, 7);  // mode, name and status of the record are not used
    change.name = "ignored";
    change.status = 1;
    ASSERT_TRUE(UpdateLight(1, change));
    ASSERT_TRUE(GetLight(1, 1, read));
    // Expected row: the new values of seed 7, with the stored row's id, mode, name and status.
    LightSetting expected = change;
    expected.light_id = a.light_id;
    expected.mode = 1;
    expected.name = kWideText;
    expected.status = 0;
    EXPECT_EQ(read, expected);
    ASSERT_TRUE(GetLight(2, 1, read));
    EXPECT_EQ(read, other);  // another profile's row of the same mode is left alone

    // 0 when no light row of the profile has status 1.
    EXPECT_EQ(GetActiveLightMode(1), 0);
    // Modes are activated per profile: profile 2's activation does not touch profile 1, and
    // switching profile 1 from 2 to 1 leaves only mode 1 active.
    EXPECT_TRUE(SetActiveLightMode(1, 2));
    EXPECT_TRUE(SetActiveLightMode(2, 1));
    EXPECT_TRUE(SetActiveLightMode(1, 1));
    EXPECT_EQ(GetActiveLightMode(1), 1);
    EXPECT_EQ(GetActiveLightMode(2), 1);
    std::vector<LightSetting> lights;
    ASSERT_EQ(ListLights(1, lights), 2);
    // Exactly one of profile 1's two rows has status 1.
    EXPECT_EQ(lights[0].status + lights[1].status, 1);
}

TEST_F(DatabaseTest, MacrosKeepTheirSettingsAndIdsAreNeverReused) {
    // CreateMacro takes only a name; the expected record shows the default play and delay settings
    // it stores.
    const int created = CreateMacro(kWideText);
    MacroInfo read;
    ASSERT_TRUE(GetMacro(created, read));
    EXPECT_EQ(read, (MacroInfo{.macro_id = created,
                               .name = kWideText,
                               .play_type = 0,
                               .play_times = 1,
                               .delay_type = 1,
                               .delay_time = 0}));

    // InsertMacro, unlike CreateMacro, stores every setting passed in.
    MacroInfo custom{.name = "custom", .play_type = 2, .play_times = 5, .delay_type = 2, .delay_time = 40};
    custom.macro_id = InsertMacro(custom);
    ASSERT_TRUE(GetMacro(custom.macro_id, read));
    EXPECT_EQ(read, custom);

    custom.name = "changed";
    custom.play_times = 999;
    EXPECT_TRUE(UpdateMacro(custom));
    EXPECT_TRUE(RenameMacro(created, "Custom 1"));
    std::vector<MacroInfo> macros;
    // Listed in creation order, the renamed macro first, the updated custom one second and whole.
    ASSERT_EQ(ListMacros(macros), 2);
    EXPECT_EQ(macros[0].name, "Custom 1");
    EXPECT_EQ(macros[1], custom);

    ASSERT_TRUE(DeleteMacro(custom.macro_id));
    // Sentinel name to show the failed read after deletion leaves the output alone.
    read = MacroInfo{.name = "untouched"};
    EXPECT_FALSE(GetMacro(custom.macro_id, read));
    EXPECT_EQ(read.name, "untouched");
    // A macro created after the deletion gets a higher id than the deleted one.
    EXPECT_GT(CreateMacro("next"), custom.macro_id);
}

// Events alternate type 2 and 3, carry the generation in `value` so each row shows which list it
// came from, and pair up delays; e.g. i = 5 gives type 3 and delay 1002.
std::vector<MacroEvent> Events(int macroId, int count, int generation) {
    std::vector<MacroEvent> events;
    for (int i = 0; i < count; ++i)
        events.push_back(MacroEvent{.macro_id = macroId,
                                    .type = 2 + i % 2,
                                    .record_index = i,
                                    .value = generation,
                                    .delay_time = 1000 + i / 2,
                                    .desc = "↓  " + std::to_string(i)});
    return events;
}

TEST_F(DatabaseTest, MacroEventsComeBackInIndexOrderAndGoWithTheirMacro) {
    const int keep = CreateMacro("keep");
    const int drop = CreateMacro("drop");
    std::vector<MacroEvent> events = Events(keep, 6, 1);
    // Inserted out of index order; the list must still come back ordered by record_index.
    std::vector<MacroEvent> shuffled = {events[3], events[0], events[5], events[1], events[4], events[2]};
    EXPECT_TRUE(InsertMacroEvents(shuffled));
    EXPECT_GT(InsertMacroEvent(Events(drop, 1, 2)[0]), 0);

    std::vector<MacroEvent> read;
    ASSERT_EQ(ListMacroEvents(keep, read), 6);
    for (int i = 0; i < 6; ++i) {
        // record_id is assigned by the database, so it is copied over before comparing whole
        // events.
        events[i].record_id = read[i].record_id;
        EXPECT_EQ(read[i], events[i]) << i;
    }

    // Deleting the macro also removes its single event, while the other macro's six stay.
    EXPECT_TRUE(DeleteMacro(drop));
    EXPECT_EQ(ListMacroEvents(drop, read), 0);
    EXPECT_EQ(ListMacroEvents(keep, read), 6);
    EXPECT_TRUE(DeleteMacroEvents(keep));
    EXPECT_EQ(ListMacroEvents(keep, read), 0);
}

TEST_F(DatabaseTest, ReplacingMacroEventsIsAllOrNothing) {
    const int macro = CreateMacro("m");
    // Replacing 200 events with 10 must drop all the old rows, not only the first ten.
    ASSERT_TRUE(ReplaceMacroEvents(macro, Events(macro, 200, 1)));
    ASSERT_TRUE(ReplaceMacroEvents(macro, Events(macro, 10, 2)));
    std::vector<MacroEvent> read;
    ASSERT_EQ(ListMacroEvents(macro, read), 10);

    // The insert of the 8th event fails: the previous list stays whole.
    RawConnection(File()).FailInsertsWhere("t_macrorecord", "NEW.record_index = 7 AND NEW.value = 3");
    // The 50-event replacement fails at index 7 of generation 3; the call reports false and the
    // ten events of generation 2 remain.
    EXPECT_FALSE(ReplaceMacroEvents(macro, Events(macro, 50, 3)));
    ASSERT_EQ(ListMacroEvents(macro, read), 10);
    EXPECT_TRUE(std::all_of(read.begin(), read.end(), [](const MacroEvent& e) { return e.value == 2; }));
}

TEST_F(DatabaseTest, EveryStoreFailsCleanlyWithoutAConnection) {
    // The profile is made while the database is open, so the calls below fail for want of a
    // connection, not for a missing profile.
    const int profile = InsertProfile(ProfileInfo{.name = "p"}, {});
    ASSERT_GT(profile, 0);
    ConfigDatabase::Instance().CloseIfOpen();

    EXPECT_FALSE(SetConfigValue(profile, "k", "v"));
    std::string text = "x";
    EXPECT_FALSE(GetConfigValue(profile, "k", text));
    // The output is cleared even when there is no connection.
    EXPECT_EQ(text, "");
    EXPECT_EQ(InsertProfile(ProfileInfo{.name = "q"}, {}), 0);
    EXPECT_FALSE(RenameProfile(profile, "n"));
    // A list that cannot be read says so (-1), so that nobody takes it for an empty table.
    std::vector<ProfileInfo> profiles(1);
    // -1, not 0, and the vector is emptied as well.
    EXPECT_EQ(ListProfiles(profiles), -1);
    EXPECT_TRUE(profiles.empty());
    std::vector<MacroEvent> events(1);
    EXPECT_EQ(ListMacroEvents(1, events), -1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ActivateProfile(profile));
    // Returns 0 here, the same value as "no profile active".
    EXPECT_EQ(GetActiveProfile(), 0);
    EXPECT_EQ(SaveKeyBinding(Binding(profile, 1, 1)), 0);
    EXPECT_FALSE(DeleteKeyBindings(profile));
    EXPECT_EQ(InsertLight(Light(profile, 1, 1)), 0);
    // Returns 0, the same as a profile without lights.
    EXPECT_EQ(CountLights(profile), 0);
    EXPECT_FALSE(SetActiveLightMode(profile, 1));
    EXPECT_EQ(CreateMacro("m"), 0);
    EXPECT_EQ(InsertMacro(MacroInfo{.name = "m"}), 0);
    EXPECT_EQ(InsertMacroEvent(MacroEvent{.macro_id = 1}), 0);
    EXPECT_FALSE(InsertMacroEvents(Events(1, 3, 1)));
    EXPECT_FALSE(ReplaceMacroEvents(1, Events(1, 3, 1)));
    EXPECT_FALSE(DeleteMacro(1));
}

// A table that cannot be read is a failed read, not an empty list: an editor that took it for an
// empty macro would store the empty list over the events.
TEST_F(DatabaseTest, AnUnreadableTableIsAFailedReadNotAnEmptyList) {
    const int macro = CreateMacro("kept");
    ASSERT_TRUE(ReplaceMacroEvents(macro, Events(macro, 3, 0)));
    std::vector<MacroEvent> events;
    ASSERT_EQ(ListMacroEvents(macro, events), 3);
    // Another program drops the table under the open database.
    ASSERT_TRUE(RawConnection(File()).Exec("DROP TABLE t_macrorecord"));
    // Given two slots so the check below shows that a failed read empties the vector.
    events.resize(2);
    EXPECT_EQ(ListMacroEvents(macro, events), -1);
    EXPECT_TRUE(events.empty());
}

// The UI thread and the device worker use the stores at the same time. Each must see the other's
// changes whole: a macro list being replaced is never seen half-way, a button never has two rows.
TEST_F(DatabaseTest, TwoThreadsSeeOnlyWholeChanges) {
    const int macro = CreateMacro("shared");
    ASSERT_TRUE(ReplaceMacroEvents(macro, Events(macro, 10, 0)));
    const ConfigEntry rows[] = {{"dpi_index", "0"}};
    const int profile = InsertProfile(ProfileInfo{.name = "p"}, rows);
    ASSERT_GT(profile, 0);
    // Active from the start, so a reader may only ever see it active: re-activating clears every
    // status before setting it again, and a reader that saw the step between would find none.
    ASSERT_TRUE(ActivateProfile(profile));
    // Each thread runs this many rounds; the reader's light inserts make the final count equal to
    // it.
    constexpr int kRounds = 300;
    std::atomic<int> failures{0};
    // Both threads report through one atomic counter, checked once after both have joined.
    auto check = [&](bool ok) {
        if (!ok) failures.fetch_add(1);
    };

    std::thread writer([&] {
        for (int g = 1; g <= kRounds; ++g) {
            // Odd generations write 20 events and even ones 10, all with value g, so a reader can
            // tell a mixed list: generation 7 must come with exactly 20 events.
            check(ReplaceMacroEvents(macro, Events(macro, g % 2 == 1 ? 20 : 10, g)));
            check(SetConfigValue(profile, "dpi_index", std::to_string(g)));
            // Key codes cycle through 0..3, so profile `profile` can hold at most four bindings,
            // one per key.
            check(SaveKeyBinding(Binding(profile, g % 4, g)) > 0);
            check(ActivateProfile(profile));
        }
    });
    std::thread reader([&] {
        std::vector<MacroEvent> events;
        std::vector<KeyBinding> bindings;
        std::string value;
        for (int i = 0; i < kRounds; ++i) {
            const int count = ListMacroEvents(macro, events);
            check(count == 10 || count == 20);
            // The generation of the first event decides how many events the list must hold.
            const int generation = count > 0 ? events[0].value : -1;
            check(count == (generation % 2 == 1 ? 20 : 10));
            for (const MacroEvent& e : events)
                check(e.value == generation);

            // More than four rows, or two rows with one key code, would mean a replacement was
            // seen half done.
            check(ListKeyBindings(profile, bindings) <= 4);
            for (size_t a = 0; a < bindings.size(); ++a)
                for (size_t b = a + 1; b < bindings.size(); ++b)
                    check(bindings[a].key_code != bindings[b].key_code);

            check(GetConfigValue(profile, "dpi_index", value));
            check(GetActiveProfile() == profile);
            // The reader writes too: one light per round with mode i, kRounds lights in all.
            check(InsertLight(Light(profile, i, i)) > 0);
        }
    });
    writer.join();
    reader.join();
    EXPECT_EQ(failures.load(), 0);

    std::string value;
    ASSERT_TRUE(GetConfigValue(profile, "dpi_index", value));
    // The writer's last round sets "300", and that value must be the one left stored.
    EXPECT_EQ(value, std::to_string(kRounds));
    EXPECT_EQ(CountLights(profile), kRounds);
    EXPECT_EQ(GetActiveProfile(), profile);
}

}  // namespace
}  // namespace vellomir

/*
 * Moves button bindings between rows of t_key_macro_data and KeyBinding records through the
 * ConfigDatabase singleton's connection and the store helpers. Reads, the description update, the
 * profile delete and the macro rename each take the database lock for the call; SaveKeyBinding
 * instead groups its delete and insert in one StoreTransaction. Every query except the save and
 * the profile-wide delete binds 0 for fn_layer.
 */
#include "storage/KeyBindingStore.h"

#include "storage/ConfigDatabase.h"
#include "storage/StoreSupport.h"
#include "storage/StoreTransaction.h"

namespace vellomir {

namespace {

// macro_type of a binding to a stored macro (the protocol's BindingType::kMacro).
constexpr int kMacroBindingType = 4;

// Relies on SELECT * returning the columns in the schema order, key_id at index 0 through
// macro_desc at 10; a table with its columns in another order would fill the wrong fields.
KeyBinding ReadBinding(const SQLiteStatement& row) {
    KeyBinding binding;
    binding.key_id = row.ColumnInt(0);
    binding.profile = row.ColumnInt(1);
    binding.fn_layer = row.ColumnInt(2);
    binding.key_code = row.ColumnInt(3);
    binding.layout_value = row.ColumnInt(4);
    binding.layout_desc = store::ColumnString(row, 5);
    binding.macro_type = row.ColumnInt(6);
    binding.macro_value = row.ColumnInt(7);
    binding.macro_value2 = row.ColumnInt(8);
    binding.macro_value3 = row.ColumnInt(9);
    binding.macro_desc = store::ColumnString(row, 10);
    return binding;
}

}  // namespace

int SaveKeyBinding(const KeyBinding& b) {
    ConfigDatabase& db = ConfigDatabase::Instance();
    // The removal of the old row and the insert of the new one land together or not at all.
    StoreTransaction change(db);
    {
        // The inner block finalizes the delete statement before the insert and the commit run.
        SQLiteStatement statement;
        store::Write(db.Connection(), statement,
                     "DELETE FROM t_key_macro_data WHERE profile = ? and fn_layer = ? and key_code = ?",
                     b.profile, b.fn_layer, b.key_code);
    }
    // Only macro_value and macro_value2 decide: a record with macro_type 4 but both values 0 still
    // only removes the row, and macro_value3 is not looked at.
    if (b.macro_value == 0 && b.macro_value2 == 0) {
        // Only a removal: 0 whether or not it committed; a caller that must know reads the row back.
        static_cast<void>(change.Commit());
        return 0;
    }
    const int id = store::Insert(
        db.Connection(),
        "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, layout_desc, macro_type, "
        "macro_value, macro_value2, macro_value3, macro_desc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
        b.profile, b.fn_layer, b.key_code, b.layout_value, std::string_view(b.layout_desc), b.macro_type,
        b.macro_value, b.macro_value2, b.macro_value3, std::string_view(b.macro_desc));
    // A nonzero result therefore means the insert and the commit both succeeded; a failed insert
    // returns 0 without calling Commit.
    if (id == 0 || !change.Commit()) return 0;
    return id;
}

// Binds 0 for fn_layer, so a binding of the button on another layer is not found.
bool GetKeyBinding(int profile, int keyCode, KeyBinding& binding) {
    ConfigDatabase& db = ConfigDatabase::Instance();
    auto lock = db.Lock();
    SQLiteStatement statement;
    if (!store::ReadRow(
            store::Prepare(db.Connection(), statement,
                           "SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ? and "
                           "key_code = ?",
                           profile, 0, keyCode),
            statement))
        return false;
    binding = ReadBinding(statement);
    return true;
}

bool UpdateKeyBindingDesc(int profile, int keyCode, std::string_view desc) {
    ConfigDatabase& db = ConfigDatabase::Instance();
    auto lock = db.Lock();
    SQLiteStatement statement;
    // Changes only the description of the button's fn_layer 0 row; the other fields and layers
    // stay.
    return store::Write(db.Connection(), statement,
                        "UPDATE t_key_macro_data SET macro_desc = ? WHERE profile = ? and fn_layer = ? and "
                        "key_code = ?",
                        desc, profile, 0, keyCode);
}

int ListKeyBindings(int profile, std::vector<KeyBinding>& bindings) {
    ConfigDatabase& db = ConfigDatabase::Instance();
    auto lock = db.Lock();
    SQLiteStatement statement;
    // Each row is turned into a KeyBinding by ReadBinding, so the column order rule above holds
    // here too.
    return store::ReadAll(
        store::Prepare(db.Connection(), statement,
                       "SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ?", profile, 0),
        statement, bindings, ReadBinding);
}

// Has no fn_layer condition, unlike the reads: the profile's bindings on every layer go.
bool DeleteKeyBindings(int profile) {
    ConfigDatabase& db = ConfigDatabase::Instance();
    auto lock = db.Lock();
    SQLiteStatement statement;
    return store::Write(db.Connection(), statement, "DELETE FROM t_key_macro_data WHERE profile = ?",
                        profile);
}

bool RenameMacroBindings(int profile, int macroId, std::string_view name) {
    ConfigDatabase& db = ConfigDatabase::Instance();
    auto lock = db.Lock();
    SQLiteStatement statement;
    // Matches by macro_type kMacroBindingType and macro_value, so bindings of other types whose
    // macro_value happens to equal macroId keep their description.
    return store::Write(db.Connection(), statement,
                        "UPDATE t_key_macro_data SET macro_desc = ? WHERE profile = ? and fn_layer = ? and "
                        "macro_type = ? and macro_value = ?",
                        name, profile, 0, kMacroBindingType, macroId);
}

}  // namespace vellomir

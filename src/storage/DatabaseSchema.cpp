#include "storage/DatabaseSchema.h"

#include <algorithm>
#include <array>
#include <set>

#include "storage/SQLiteDB.h"

namespace vellomir {

namespace {

// The first column of each array has an empty type because CreateTableStatement declares it as the
// row key instead; the array order is also the column order that CompareColumns treats as Same.
constexpr ColumnSchema kConfigData[] = {
    {"config_id", ""}, {"profile", "INTEGER"}, {"key", "TEXT"}, {"value", "TEXT"}};
constexpr ColumnSchema kProfileData[] = {
    {"profile", ""}, {"name", "TEXT"}, {"status", "INTEGER"}, {"app", "TEXT"}, {"type", "INTEGER"}};
constexpr ColumnSchema kKeyMacroData[] = {{"key_id", ""},
                                          {"profile", "INTEGER"},
                                          {"fn_layer", "INTEGER"},
                                          {"key_code", "INTEGER"},
                                          {"layout_value", "INTEGER"},
                                          {"layout_desc", "TEXT"},
                                          {"macro_type", "INTEGER"},
                                          {"macro_value", "INTEGER"},
                                          {"macro_value2", "INTEGER"},
                                          {"macro_value3", "INTEGER"},
                                          {"macro_desc", "TEXT"}};
constexpr ColumnSchema kKeyOtherData[] = {
    {"macro_value", ""}, {"macro_desc", "TEXT"}, {"param", "TEXT"}, {"type", "INTEGER"}};
constexpr ColumnSchema kMacroData[] = {{"macro_id", ""},          {"name", "TEXT"},
                                       {"play_type", "INTEGER"},  {"play_times", "INTEGER"},
                                       {"delay_type", "INTEGER"}, {"delay_time", "INTEGER"}};
constexpr ColumnSchema kMacroRecord[] = {
    {"record_id", ""}, {"macro_id", "INTEGER"}, {"type", "INTEGER"},      {"record_index", "INTEGER"},
    {"desc", "TEXT"},  {"value", "INTEGER"},    {"delay_time", "INTEGER"}};
constexpr ColumnSchema kLightData[] = {{"light_id", ""},
                                       {"profile", "INTEGER"},
                                       {"name", "TEXT"},
                                       {"mode", "INTEGER"},
                                       {"brightness", "INTEGER"},
                                       {"speed", "INTEGER"},
                                       {"direction", "INTEGER"},
                                       {"colorful", "INTEGER"},
                                       {"colorindex", "INTEGER"},
                                       {"color_value1", "INTEGER"},
                                       {"color_value2", "INTEGER"},
                                       {"color_value3", "INTEGER"},
                                       {"color_value4", "INTEGER"},
                                       {"color_value5", "INTEGER"},
                                       {"color_value6", "INTEGER"},
                                       {"color_value7", "INTEGER"},
                                       {"config_func", "INTEGER"},
                                       {"reserved", "INTEGER"},
                                       {"status", "INTEGER"}};
constexpr ColumnSchema kKeyLightData[] = {{"keylight_id", ""},
                                          {"profile", "INTEGER"},
                                          {"light_id", "INTEGER"},
                                          {"key_code", "INTEGER"},
                                          {"key_rgb", "INTEGER"}};

// A table's position here is its creation order and must match its entry in kIndexes; the
// static_assert below only checks that both arrays have the same length.
constexpr TableSchema kTables[] = {{"t_configdata", kConfigData},       {"t_profile_data", kProfileData},
                                   {"t_key_macro_data", kKeyMacroData}, {"t_key_otherdata", kKeyOtherData},
                                   {"t_macro_data", kMacroData},        {"t_macrorecord", kMacroRecord},
                                   {"t_light_data", kLightData},        {"t_key_light_data", kKeyLightData}};

// The index that follows each table, by table position; empty for none.
constexpr std::string_view kIndexes[] = {
    "",
    "CREATE INDEX IF NOT EXISTS profileindex ON t_profile_data(profile)",
    "CREATE INDEX IF NOT EXISTS keyindex ON t_key_macro_data(key_id)",
    "CREATE INDEX IF NOT EXISTS otheridindex ON t_key_otherdata(macro_value)",
    "CREATE INDEX IF NOT EXISTS macroidindex ON t_macro_data(macro_id)",
    "CREATE INDEX IF NOT EXISTS macrorecordindex ON t_macrorecord(record_id)",
    "CREATE INDEX IF NOT EXISTS lightindex ON t_light_data(light_id)",
    "CREATE INDEX IF NOT EXISTS keylightindex ON t_key_light_data(keylight_id)",
};
static_assert(std::size(kIndexes) == std::size(kTables));

// Extended result codes keep the primary code in their low byte, so masking with 0xff lets an
// extended corrupt or not-a-database code count as damage too.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == kSqliteNotADatabase || primary == kSqliteCorrupt;
}

enum class ReadResult { Ok, Damaged, Failed };

// Steps `statement` to its end, handing each row's first text column to `row`.
template <typename RowFn>
ReadResult ReadRows(SQLiteStatement& statement, int prepareResult, RowFn row) {
    // A failed prepare yields no rows, so its code alone decides between Damaged and Failed.
    if (prepareResult != kSqliteOk) return IsDamage(prepareResult) ? ReadResult::Damaged : ReadResult::Failed;
    int rc;
    while ((rc = statement.Step()) == kSqliteRow)
        row(statement);
    // After the loop, any code other than done, for example busy or an I/O error, is Failed unless
    // it is a damage code.
    if (rc == kSqliteDone) return ReadResult::Ok;
    return IsDamage(rc) ? ReadResult::Damaged : ReadResult::Failed;
}

// Only called with results other than Ok, so everything that is not Damaged maps to Unreadable.
SchemaState ToState(ReadResult result) {
    return result == ReadResult::Damaged ? SchemaState::Damaged : SchemaState::Unreadable;
}

// The state of one existing table from its column names.
enum class TableLayout { Same, Completable, Foreign };

// One unknown column makes the table Foreign before order is looked at. For t_configdata,
// {config_id, profile, key} is Completable (shorter), {config_id, key, profile, value} is
// Completable (other order), and {config_id, extra} is Foreign; an empty list is Completable.
TableLayout CompareColumns(const std::vector<std::string>& have, const TableSchema& want) {
    const auto known = [&](const std::string& name) {
        return std::any_of(want.columns.begin(), want.columns.end(),
                           [&](const ColumnSchema& column) { return column.name == name; });
    };
    if (!std::all_of(have.begin(), have.end(), known)) return TableLayout::Foreign;
    const bool same = std::equal(have.begin(), have.end(), want.columns.begin(), want.columns.end(),
                                 [](const std::string& h, const ColumnSchema& w) { return h == w.name; });
    return same ? TableLayout::Same : TableLayout::Completable;
}

}  // namespace

std::span<const TableSchema> SchemaTables() {
    return kTables;
}

// The column list always comes from `table`, whatever `name` is passed. For kConfigData and
// "t_configdata" the result is "CREATE TABLE IF NOT EXISTS t_configdata(config_id INTEGER PRIMARY
// KEY AUTOINCREMENT, profile INTEGER, key TEXT, value TEXT)".
std::string CreateTableStatement(const TableSchema& table, std::string_view name) {
    std::string sql = "CREATE TABLE IF NOT EXISTS ";
    sql += name;
    sql += '(';
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += table.columns[i].name;
        sql += ' ';
        sql += i == 0 ? std::string_view("INTEGER PRIMARY KEY AUTOINCREMENT") : table.columns[i].type;
    }
    sql += ')';
    return sql;
}

const std::vector<std::string>& SchemaStatements() {
    // The function-local static is built on the first call only; eight tables plus the seven
    // non-empty index entries give fifteen statements, and t_configdata's empty entry adds none.
    static const std::vector<std::string> statements = [] {
        std::vector<std::string> list;
        for (std::size_t i = 0; i < std::size(kTables); ++i) {
            list.push_back(CreateTableStatement(kTables[i], kTables[i].name));
            if (!kIndexes[i].empty()) list.emplace_back(kIndexes[i]);
        }
        return list;
    }();
    return statements;
}

SchemaCheck CheckSchema(SQLiteDB& database) {
    // The same statement serves every query below; Prepare finalizes whatever it held before.
    SQLiteStatement statement;
    int objects = 0;
    std::set<std::string, std::less<>> tables;
    ReadResult listed =
        ReadRows(statement, database.Prepare(statement, "SELECT type, name FROM sqlite_master"),
                 [&](SQLiteStatement& row) {
                     // Every object is counted, indexes and triggers included, so a file that
                     // holds only non-table objects is not Empty: it finds none of our tables in
                     // the loop and ends as Damaged.
                     ++objects;
                     const char* type = row.ColumnText(0);
                     const char* name = row.ColumnText(1);
                     if (type != nullptr && name != nullptr && std::string_view(type) == "table")
                         tables.insert(name);
                 });
    if (listed != ReadResult::Ok) return {ToState(listed)};
    if (objects == 0) return {SchemaState::Empty};

    // The state starts Valid and can only move to Incomplete here; a read failure or a Foreign
    // table returns at once and drops any rebuild list gathered so far.
    SchemaCheck check{SchemaState::Valid};
    bool ours = false;
    for (const TableSchema& table : kTables) {
        // A missing table makes the file Incomplete but is not added to `rebuild`, since the IF
        // NOT EXISTS statements create it.
        if (!tables.contains(table.name)) {
            check.state = SchemaState::Incomplete;
            continue;
        }
        ours = true;
        std::vector<std::string> columns;
        std::string sql = "PRAGMA table_info(" + std::string(table.name) + ")";
        ReadResult read =
            ReadRows(statement, database.Prepare(statement, sql.c_str()), [&](SQLiteStatement& row) {
                const char* name = row.ColumnText(1);
                // A null column name becomes "", which matches no schema column and so makes the
                // table Foreign.
                columns.emplace_back(name != nullptr ? name : "");
            });
        if (read != ReadResult::Ok) return {ToState(read)};
        switch (CompareColumns(columns, table)) {
            case TableLayout::Same:
                break;
            case TableLayout::Completable:
                check.state = SchemaState::Incomplete;
                check.rebuild.push_back(table.name);
                break;
            case TableLayout::Foreign:
                return {SchemaState::Damaged};
        }
    }
    // A database without a single table of ours is some other program's file, not an old one of ours.
    if (!ours) return {SchemaState::Damaged};
    return check;
}

SchemaState CheckIntegrity(SQLiteDB& database) {
    SQLiteStatement statement;
    bool passed = false;
    // One message is enough to know the file is damaged; "ok" is the only row of a sound file.
    ReadResult read =
        ReadRows(statement, database.Prepare(statement, "PRAGMA quick_check(1)"), [&](SQLiteStatement& row) {
            const char* text = row.ColumnText(0);
            // A sound file gives the single row "ok"; with no row at all `passed` stays false and
            // the file counts as Damaged.
            passed = text != nullptr && std::string_view(text) == "ok";
        });
    if (read != ReadResult::Ok) return ToState(read);
    return passed ? SchemaState::Valid : SchemaState::Damaged;
}

}  // namespace vellomir

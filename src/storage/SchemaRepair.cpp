#include "storage/SchemaRepair.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/Trace.h"
#include "storage/SQLiteDB.h"

namespace vellomir {

namespace {

const TableSchema* FindTable(std::string_view name) {
    for (const TableSchema& table : SchemaTables())
        if (table.name == name) return &table;
    return nullptr;
}

std::vector<std::string> ColumnNames(SQLiteDB& database, std::string_view table) {
    std::vector<std::string> names;
    SQLiteStatement statement;
    const std::string sql = "PRAGMA table_info(" + std::string(table) + ")";
    if (database.Prepare(statement, sql.c_str()) != kSqliteOk) return names;
    while (statement.Step() == kSqliteRow) {
        const char* name = statement.ColumnText(1);
        names.emplace_back(name != nullptr ? name : "");
    }
    return names;
}

// The highest key the table's AUTOINCREMENT handed out so far; 0 when it has none.
int LastKey(SQLiteDB& database, std::string_view table) {
    SQLiteStatement statement;
    const std::string sql = "SELECT seq FROM sqlite_sequence WHERE name = '" + std::string(table) + "'";
    if (database.Prepare(statement, sql.c_str()) != kSqliteOk || statement.Step() != kSqliteRow) return 0;
    return statement.ColumnInt(0);
}

bool Run(SQLiteDB& database, const std::string& sql) {
    if (database.Exec(sql.c_str()) == kSqliteOk) return true;
    Trace("ConfigDatabase: \"%s\" failed: %s", sql.c_str(), database.LastError().c_str());
    return false;
}

// Creates the table anew in its full layout under a scratch name, copies the columns the old table
// has, puts the new one in its place and carries the key sequence over, so that keys of rows deleted
// earlier are not handed out again.
bool RebuildTable(SQLiteDB& database, const TableSchema& table) {
    const std::string name(table.name);
    const std::string scratch = "vm_rebuild_" + name;
    const std::vector<std::string> have = ColumnNames(database, name);
    std::string shared;
    for (const ColumnSchema& column : table.columns) {
        if (std::find(have.begin(), have.end(), column.name) == have.end()) continue;
        if (!shared.empty()) shared += ", ";
        shared += column.name;
    }
    const int lastKey = LastKey(database, name);
    const std::string key(table.columns.front().name);
    return Run(database, "DROP TABLE IF EXISTS " + scratch) &&
           Run(database, CreateTableStatement(table, scratch)) &&
           Run(database, "INSERT INTO " + scratch + "(" + shared + ") SELECT " + shared + " FROM " + name) &&
           Run(database, "DROP TABLE " + name) &&
           Run(database, "ALTER TABLE " + scratch + " RENAME TO " + name) &&
           Run(database, "DELETE FROM sqlite_sequence WHERE name = '" + name + "'") &&
           Run(database, "INSERT INTO sqlite_sequence(name, seq) SELECT '" + name + "', max(" +
                             std::to_string(lastKey) + ", coalesce(max(" + key + "), 0)) FROM " + name);
}

}  // namespace

bool CompleteSchema(SQLiteDB& database, const SchemaCheck& check) {
    if (!Run(database, "BEGIN")) return false;
    bool ok = true;
    for (std::string_view name : check.rebuild) {
        const TableSchema* table = FindTable(name);
        ok = ok && table != nullptr && RebuildTable(database, *table);
    }
    // Tables missing altogether, and the indexes of the rebuilt ones.
    for (const std::string& statement : SchemaStatements())
        ok = ok && Run(database, statement);
    if (ok && Run(database, "COMMIT")) return true;
    database.Exec("ROLLBACK");
    return false;
}

}  // namespace vellomir

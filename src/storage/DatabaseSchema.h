#pragma once
// The layout of a configuration database file: eight tables and seven indexes, created in one fixed
// order when a new file is made, and the checks that an existing file is sound and has the tables
// and columns the stores use.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellomir {

class SQLiteDB;

struct ColumnSchema {
    std::string_view name;
    std::string_view type;  // declared type; the first column of every table is the row key
};

struct TableSchema {
    std::string_view name;
    std::span<const ColumnSchema> columns;
};

// The eight tables in creation order.
std::span<const TableSchema> SchemaTables();

// "CREATE TABLE IF NOT EXISTS <name>(...)" with the columns of `table`, the first one the row key.
std::string CreateTableStatement(const TableSchema& table, std::string_view name);

// The fifteen statements that create a new file: each table followed by its index (the otheridindex
// of t_key_otherdata included; t_configdata has none).
const std::vector<std::string>& SchemaStatements();

enum class SchemaState {
    Valid,       // every table is there with its columns in order
    Empty,       // a database without any table: its creation never got as far as the schema
    Incomplete,  // a settings file with tables missing, or tables lacking columns or holding them in
                 // another order (an older or hand-edited file): it can be completed in place
    Damaged,     // not a database, corrupt, or not laid out as a settings file (none of its tables,
                 // or a table with columns this program does not know)
    Unreadable,  // could not be read for another reason (locked, no rights, I/O error)
};

struct SchemaCheck {
    SchemaState state = SchemaState::Unreadable;
    // Incomplete: the tables that exist but must be rebuilt in their full layout; tables that are
    // missing altogether are not listed (the schema statements create them).
    std::vector<std::string_view> rebuild;
};

// Looks at the tables and columns of the file behind an open connection without changing it.
SchemaCheck CheckSchema(SQLiteDB& database);

// SQLite's own quick check of every page of the file behind an open connection (it finds damage that
// the table list does not show). Valid when the file passed, Damaged when it did not, Unreadable when
// the check could not run.
SchemaState CheckIntegrity(SQLiteDB& database);

}  // namespace vellomir

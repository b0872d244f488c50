#pragma once
// Completing a settings file that an older version or a hand edit left short of the layout the stores
// use: missing tables and indexes are created, and a table that lacks columns (or holds them in
// another order) is rebuilt in the full layout with every row it held. The user's rows are kept.

#include "storage/DatabaseSchema.h"

namespace vellomir {

class SQLiteDB;

// Completes the file behind an open connection as `check` (an Incomplete or Empty result of
// CheckSchema) describes, in one transaction: all of it or, when a step fails, nothing. A rebuilt
// table keeps its row keys and never hands out a key it handed out before.
[[nodiscard]] bool CompleteSchema(SQLiteDB& database, const SchemaCheck& check);

}  // namespace vellomir

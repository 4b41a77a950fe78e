#pragma once

#include <optional>
#include <string>

#include <sqlite3.h>

namespace wm {

/// Why the open file behind db cannot serve as the store (not a database, damaged, a
/// "prefs" table of another shape), or nothing if it can. A missing table is fine: it is
/// created. Throws StoreError for failures that say nothing about the file itself (locked
/// by another process, out of memory, disk full, an I/O error, no permission), so a
/// healthy file is never put aside.
std::optional<std::string> FindStoreFileProblem(sqlite3* db);

/// Statement that creates the store table when missing.
inline constexpr const char* kCreateStoreTableSql =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";

}  // namespace wm

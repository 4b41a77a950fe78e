/*
 * Ties SQLite connections and statements to owning pointers. A statement is prepared once, then
 * bound, stepped and reset for each use; Prepare and Step return SQLite's codes, while the
 * preparing constructor throws.
 */
#include "platform/store/sqlite_handle.h"

#include "platform/store/store_error.h"

namespace wm {

void CloseSqlite(sqlite3* db, bool keepFileAsIs) {
  if (db == nullptr) return;
  // Has to precede the close: the last connection would otherwise copy the WAL into the database
  // and delete it.
  if (keepFileAsIs) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);
}

std::string SqliteFailure(sqlite3* db, std::string_view what) {
  std::string message(what);
  message += ": ";
  message += db != nullptr ? sqlite3_errmsg(db) : "out of memory";
  return message;
}

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
  if (Prepare(db, sql) != SQLITE_OK) {
    throw StoreError(SqliteFailure(db, std::string("preparing \"") + sql + "\""));
  }
}

int SqliteStatement::Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  // Finalizes any statement held before; after a failed prepare stmt is null, so nothing stale
  // remains.
  stmt_.reset(stmt);
  return rc;
}

// SQLITE_STATIC is safe: every caller keeps the bound text alive until Reset.
void SqliteStatement::BindText(int index, std::string_view text) {
  sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, int64_t value) { sqlite3_bind_int64(stmt_.get(), index, value); }

void SqliteStatement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_.get(), index, value); }

int SqliteStatement::Step() { return sqlite3_step(stmt_.get()); }

void SqliteStatement::Reset() {
  sqlite3_reset(stmt_.get());
  // sqlite3_reset alone keeps the bindings, which would still point at the caller's text.
  sqlite3_clear_bindings(stmt_.get());
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  // Asked after the text, since fetching that may convert the value and change its byte count.
  const int size = sqlite3_column_bytes(stmt, col);
  return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

}  // namespace wm

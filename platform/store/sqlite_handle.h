#pragma once

// Thin RAII over the SQLite C API for the store: one connection, prepared statements that
// reset themselves after each use. Values only ever reach SQL through bound parameters.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace wm {

/// Closes a connection; with `keepFileAsIs` set no WAL checkpoint runs on close, so a file
/// about to be kept aside is not written to.
void CloseSqlite(sqlite3* db, bool keepFileAsIs = false);

struct SqliteCloser {
  void operator()(sqlite3* db) const { CloseSqlite(db); }
};

/// An open connection; closed (with a checkpoint) when it goes.
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;

/// "what: <sqlite message>" for the last error on db.
std::string SqliteFailure(sqlite3* db, std::string_view what);

/// A prepared statement. Bind, then Step until it returns SQLITE_DONE; Reset makes it
/// ready for the next use and drops the bindings.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  /// Prepares sql on db; throws StoreError if it does not compile.
  SqliteStatement(sqlite3* db, const char* sql);

  /// Result code of preparing sql on db (SQLITE_OK or the error), for callers that
  /// classify failures instead of throwing.
  int Prepare(sqlite3* db, const char* sql);

  void BindText(int index, std::string_view text);
  void BindInt(int index, int64_t value);
  void BindDouble(int index, double value);

  /// SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  void Reset();

  sqlite3_stmt* Get() const { return stmt_.get(); }

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

/// Text of column `col` of the current row, embedded NULs included.
std::string ColumnText(sqlite3_stmt* stmt, int col);

}  // namespace wm

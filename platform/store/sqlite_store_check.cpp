#include "platform/store/sqlite_store_check.h"

#include <vector>

#include "platform/store/sqlite_handle.h"
#include "platform/store/store_error.h"

namespace wm {

namespace {

const std::vector<std::string> kExpectedColumns = {"key", "kind", "value"};

// A failed query says the file is bad only when SQLite itself calls it damaged or not a
// database; anything else (busy, locked, full, an I/O error, no permission, no memory)
// says we could not look at it now, and a healthy file must never be put aside for that.
std::optional<std::string> Classify(sqlite3* db, int rc, const char* what) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return SqliteFailure(db, what);
    default: throw StoreError(SqliteFailure(db, what), rc);
  }
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return "(" + text + ")";
}

}  // namespace

std::optional<std::string> FindStoreFileProblem(sqlite3* db) {
  SqliteStatement check;
  if (int rc = check.Prepare(db, "PRAGMA integrity_check"); rc != SQLITE_OK) {
    return Classify(db, rc, "reading the file");
  }
  const int rc = check.Step();
  if (rc != SQLITE_ROW) return Classify(db, rc, "checking integrity");
  const std::string verdict = ColumnText(check.Get(), 0);
  if (verdict != "ok") return "integrity check failed: " + verdict;

  SqliteStatement columns;
  if (int prc = columns.Prepare(db, "PRAGMA table_info(prefs)"); prc != SQLITE_OK) {
    return Classify(db, prc, "reading the table shape");
  }
  std::vector<std::string> names;
  int step = SQLITE_OK;
  while ((step = columns.Step()) == SQLITE_ROW) names.push_back(ColumnText(columns.Get(), 1));
  if (step != SQLITE_DONE) return Classify(db, step, "reading the table shape");
  if (!names.empty() && names != kExpectedColumns) {
    return "table prefs has columns " + Joined(names) + ", expected " + Joined(kExpectedColumns);
  }
  return std::nullopt;
}

}  // namespace wm

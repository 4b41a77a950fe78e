#include "platform/store/sqlite_store.h"

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/store/sqlite_store_check.h"
#include "platform/store/store_error.h"
#include "platform/store/store_file_aside.h"

namespace wm {

namespace fs = std::filesystem;

namespace {

// Another process (a second instance, a tool) may hold the file briefly; wait rather than
// fail, but not so long that a stuck lock freezes the game.
constexpr int kBusyTimeoutMs = 500;

// Type tags in the kind column; readable when someone opens the file by hand.
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

bool FileExists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

SqliteDb OpenConnection(const fs::path& file, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDb db(raw);
  if (rc == SQLITE_OK) sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return db;
}

}  // namespace

SqliteStore::SqliteStore(fs::path file, StoreErrorSink onError) : file_(std::move(file)), onError_(std::move(onError)) {
  SayIfReplaced(onError_);
  Open(onError_);
  Configure();
}

// SQLite takes an empty file, or a link to a file that is not there, for a new store and
// starts afresh in it: right, but never in silence.
void SqliteStore::SayIfReplaced(const StoreErrorSink& onError) const {
  if (!onError) return;
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(file_, ec);
  if (fs::is_symlink(link) && !fs::exists(fs::status(file_, ec))) {
    onError("store " + file_.string() + " is a link to " + fs::read_symlink(file_, ec).string() +
            ", which is not there; starting a fresh store");
  } else if (fs::is_regular_file(fs::status(file_, ec)) && fs::file_size(file_, ec) == 0 && !ec) {
    onError("store " + file_.string() + " is empty (0 bytes); starting a fresh store in it");
  }
}

void SqliteStore::Open(const StoreErrorSink& onError) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int rc = SQLITE_OK;
    SqliteDb db = OpenConnection(file_, rc);
    std::optional<std::string> problem;
    if (rc != SQLITE_OK) {
      // Only a file SQLite calls damaged is a reason to put it aside; a file it cannot open
      // (no permission, no such folder, an I/O error) stays as it is.
      // A folder in the file's place cannot become a store either.
      const int primary = rc & 0xff;
      std::error_code ec;
      const bool folder = primary == SQLITE_CANTOPEN && fs::is_directory(fs::symlink_status(file_, ec));
      if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT && !folder)
        throw StoreError("cannot open store " + file_.string() + ": " + SqliteFailure(db.get(), "opening the file"),
                         rc);
      problem = SqliteFailure(db.get(), "opening the file");
    } else {
      problem = FindStoreFileProblem(db.get());
    }
    if (!problem) {
      db_ = std::move(db);
      return;
    }
    CloseSqlite(db.release(), /*keepFileAsIs=*/true);
    if (!FileExists(file_) || attempt > 0) {
      throw StoreError("cannot open store " + file_.string() + ": " + *problem);
    }
    const fs::path aside = MoveStoreFileAside(file_);
    if (onError) {
      onError("store " + file_.string() + " is unusable (" + *problem + "); kept it as " + aside.string() +
              " and started a fresh store");
    }
  }
}

void SqliteStore::Configure() {
  // WAL with FULL sync: each commit is on disk when Set* returns, and a torn write can
  // only lose the transaction in flight, never damage committed ones.
  SqliteStatement journal(db_.get(), "PRAGMA journal_mode=WAL");
  const int journalRc = journal.Step();
  // Reset at once: an unfinished statement holds a read transaction, and the table's
  // creation below would then fail as locked instead of waiting for another writer.
  journal.Reset();
  if (journalRc != SQLITE_ROW) throw StoreError(SqliteFailure(db_.get(), "enabling WAL"), journalRc);
  SqliteStatement sync(db_.get(), "PRAGMA synchronous=FULL");
  RunOrThrow(sync, "setting synchronous");
  SqliteStatement create(db_.get(), kCreateStoreTableSql);
  RunOrThrow(create, "creating the table");

  select_ = SqliteStatement(db_.get(), "SELECT kind, value FROM prefs WHERE key = ?1");
  upsert_ = SqliteStatement(db_.get(), "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
  erase_ = SqliteStatement(db_.get(), "DELETE FROM prefs WHERE key = ?1");
  eraseAll_ = SqliteStatement(db_.get(), "DELETE FROM prefs");
}

void SqliteStore::RunOrThrow(SqliteStatement& statement, const std::string& what) {
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = statement.Step();
  statement.Reset();
  if (rc != SQLITE_DONE) {
    throw StoreError(SqliteFailure(db_.get(), what + " in " + file_.string()), sqlite3_extended_errcode(db_.get()));
  }
}

std::optional<StoreValue> SqliteStore::Read(const std::string& key) const {
  select_.BindText(1, key);
  const int rc = select_.Step();
  std::optional<StoreValue> value;
  if (rc == SQLITE_ROW) {
    sqlite3_stmt* row = select_.Get();
    const std::string kind = ColumnText(row, 0);
    const int column = sqlite3_column_type(row, 1);
    std::string bad;
    if (kind == kKindInt) {
      const int64_t v = sqlite3_column_int64(row, 1);
      if (column != SQLITE_INTEGER) bad = "an int holding " + ColumnText(row, 1);
      else if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        bad = "an int out of the 32-bit range (" + std::to_string(v) + ")";
      else value = static_cast<int32_t>(v);
    } else if (kind == kKindFloat) {
      // SQLite stores a NaN as NULL.
      if (column == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
      else if (column == SQLITE_FLOAT || column == SQLITE_INTEGER)
        value = static_cast<float>(sqlite3_column_double(row, 1));
      else bad = "a float holding " + ColumnText(row, 1);
    } else if (kind == kKindString) {
      value = ColumnText(row, 1);
    } else {
      bad = "of unknown kind \"" + kind + "\"";
    }
    if (!bad.empty() && onError_)
      onError_("store " + file_.string() + ": key \"" + key + "\" is " + bad + "; read as missing");
  }
  select_.Reset();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    throw StoreError(SqliteFailure(db_.get(), "reading key \"" + key + "\" from " + file_.string()), rc);
  }
  return value;
}

void SqliteStore::Write(const std::string& key, const StoreValue& value) {
  upsert_.BindText(1, key);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    upsert_.BindText(2, kKindInt);
    upsert_.BindInt(3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    upsert_.BindText(2, kKindFloat);
    upsert_.BindDouble(3, *f);
  } else {
    upsert_.BindText(2, kKindString);
    upsert_.BindText(3, std::get<std::string>(value));
  }
  RunOrThrow(upsert_, "writing key \"" + key + "\"");
}

void SqliteStore::Erase(const std::string& key) {
  erase_.BindText(1, key);
  RunOrThrow(erase_, "deleting key \"" + key + "\"");
}

void SqliteStore::EraseAll() { RunOrThrow(eraseAll_, "deleting all keys"); }

}  // namespace wm

// The store the game sees: nothing written is lost when the file cannot be written, a
// healthy file is never put aside for a passing fault, and one data folder has one writer.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/durable_store.h"
#include "platform/store/engine_store.h"
#include "platform/store/open_store.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

void Exec(sqlite3* db, const char* sql) {
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

class DurableStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "waymark-durable-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path File() const { return dir / kStoreFileName; }
  // A store file holding these rows (key, kind, value as SQL).
  void WriteRows(const std::vector<std::string>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)");
    for (auto& r : rows) Exec(db, ("INSERT OR REPLACE INTO prefs VALUES (" + r + ")").c_str());
    sqlite3_close(db);
  }
  size_t AsideFiles() const {
    size_t n = 0;
    for (auto& e : fs::directory_iterator(dir))
      n += e.path().filename().string().find(".corrupt-") != std::string::npos;
    return n;
  }
  fs::path dir;
};

// An I/O error at start-up (here: the file's log cannot be opened) is no reason to put the
// file aside: the game plays on in memory, and once the file opens again its own progress
// is kept and what the session wrote meanwhile fills only what the file lacks.
TEST_F(DurableStoreTest, AFileThatCannotBeOpenedNowIsKeptAndUsedOnceItOpens) {
  WriteRows({"'openlevel', 'int', 5"});
  fs::create_directory(dir / "prefs.sqlite-wal");
  {
    Engine engine;
    UseDataDir(engine, dir.string());
    EXPECT_TRUE(engine.log.Contains("store unavailable"));
    EXPECT_EQ(AsideFiles(), 0u);
    KeyValueStore& store = engine.store();
    EXPECT_FALSE(store.HasKey("openlevel"));
    store.SetInt("openlevel", 1);  // the level-select screen's first start
    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("openlevel"), 1);
    EXPECT_EQ(engine.log.Count(LogLevel::Warning), 2);  // unavailable, then not saved: once
    EXPECT_TRUE(engine.log.Contains("progress could not be saved"));

    fs::remove(dir / "prefs.sqlite-wal");
    store.SetInt("key", 2);
    EXPECT_TRUE(engine.log.Contains("progress is saved again"));
    EXPECT_EQ(store.GetInt("openlevel"), 5);  // the file's progress, never lowered
  }
  Engine next;
  UseDataDir(next, dir.string());
  EXPECT_EQ(next.store().GetInt("openlevel"), 5);
  EXPECT_EQ(next.store().GetInt("coins"), 3);
  EXPECT_EQ(next.store().GetInt("key"), 2);
  EXPECT_EQ(next.log.entries.size(), 0u);
}

// A write that fails (the disk is full, another program locks the file, the file is
// read-only) is kept for the
// session, the player is told once, and it reaches the file with the next write that can.
TEST_F(DurableStoreTest, FailedWritesAreKeptToldOnceAndSavedLater) {
  enum class Fault { DiskFull, Locked, ReadOnly };
  const struct {
    Fault fault;
    const char* said;
  } faults[] = {{Fault::DiskFull, "database or disk is full"},
                {Fault::Locked, "database is locked"},
                {Fault::ReadOnly, "attempt to write a readonly database"}};
  for (const auto& [fault, said] : faults) {
    SCOPED_TRACE(said);
    fs::remove_all(dir);
    fs::create_directories(dir);
    SqliteStore* file = nullptr;
    std::vector<std::string> warnings;
    DurableStore store(
        [&] {
          auto s = std::make_unique<SqliteStore>(File());
          file = s.get();
          return s;
        },
        [&](const std::string& m) { warnings.push_back(m); });
    store.SetInt("openlevel", 2);
    sqlite3* holder = nullptr;
    if (fault == Fault::DiskFull) {
      Exec(file->Handle(), "PRAGMA max_page_count = 1");  // no page can be added
    } else if (fault == Fault::ReadOnly) {
      Exec(file->Handle(), "PRAGMA query_only = 1");  // as a file the process may not write
    } else {
      ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
      Exec(holder, "BEGIN EXCLUSIVE");
    }
    const std::string big(20000, 'x');
    store.SetString("name", big);
    store.SetInt("openlevel", 3);
    EXPECT_FALSE(store.Saved());
    EXPECT_EQ(store.GetInt("openlevel"), 3);
    EXPECT_EQ(store.GetString("name"), big);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(said), std::string::npos) << warnings[0];

    if (holder) {
      Exec(holder, "COMMIT");
      sqlite3_close(holder);
    } else {
      Exec(file->Handle(), "PRAGMA max_page_count = 100000");
      Exec(file->Handle(), "PRAGMA query_only = 0");
    }
    store.SetInt("key", 3);
    EXPECT_TRUE(store.Saved());
    EXPECT_EQ(warnings.back(), "progress is saved again");
    auto reopened = OpenStore(dir);
    EXPECT_EQ(reopened->GetInt("openlevel"), 3);
    EXPECT_EQ(reopened->GetString("name"), big);
  }
}

// Values that do not fit their row's type read as missing, with a line, never as a value
// that locks levels; empty and dangling store files are replaced, and say so.
TEST_F(DurableStoreTest, BadRowsAndReplacedFilesAreSaid) {
  WriteRows({"'text', 'int', 'abc'", "'huge', 'int', 1099511627776", "'odd', 'colour', 1", "'fine', 'int', 4"});
  std::vector<std::string> said;
  auto store = OpenStore(dir, [&](const std::string& m) { said.push_back(m); });
  for (const char* key : {"text", "huge", "odd"}) EXPECT_FALSE(store->HasKey(key)) << key;
  EXPECT_EQ(store->GetInt("fine"), 4);
  ASSERT_EQ(said.size(), 3u);
  EXPECT_NE(said[0].find("key \"text\" is an int holding abc; read as missing"), std::string::npos) << said[0];
  EXPECT_NE(said[1].find("an int out of the 32-bit range (1099511627776)"), std::string::npos) << said[1];
  EXPECT_NE(said[2].find("of unknown kind \"colour\""), std::string::npos) << said[2];
  store.reset();

  const struct {
    const char* name;
    void (*make)(const fs::path& file);
    const char* said;
  } files[] = {
      {"empty", [](const fs::path& f) { std::ofstream(f).flush(); }, "is empty (0 bytes); starting a fresh store"},
      {"dangling link", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone.sqlite", f); },
       "gone.sqlite, which is not there; starting a fresh store"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    f.make(File());
    said.clear();
    OpenStore(dir, [&](const std::string& m) { said.push_back(m); })->SetInt("openlevel", 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(f.said), std::string::npos) << said[0];
  }
}

// Several processes start on one data folder at once: exactly one keeps the store, each
// other one says so and plays on in memory, and the store is whole afterwards with the
// value its one writer stored.
TEST_F(DurableStoreTest, OneInstancePerDataFolder) {
  constexpr int kProcesses = 4;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(go[1]);
      char c;
      (void)!read(go[0], &c, 1);  // all start together
      Engine engine;
      UseDataDir(engine, dir.string());
      auto& store = dynamic_cast<DurableStore&>(engine.store());
      const bool writer = store.OnFile();
      const bool said = engine.log.Contains("is in use by another running Waymark");
      engine.store().SetInt("writer", static_cast<int32_t>(getpid()));
      engine.store().SetInt("openlevel", 2);
      usleep(200 * 1000);  // hold the folder while the others start
      _exit(writer ? 10 : (said && engine.log.Count(LogLevel::Error) == 0 ? 20 : 30));
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);  // releases every child at once
  int writers = 0, others = 0;
  pid_t writerPid = 0;
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10) ++writers, writerPid = pid;
    else if (WEXITSTATUS(status) == 20) ++others;
  }
  EXPECT_EQ(writers, 1);
  EXPECT_EQ(others, kProcesses - 1);
  auto store = OpenStore(dir);
  EXPECT_EQ(store->GetInt("writer"), writerPid);
  EXPECT_EQ(store->GetInt("openlevel"), 2);
}

}  // namespace
}  // namespace wm

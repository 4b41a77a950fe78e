/*
 * Checks the key-value store first as a contract that the memory and SQLite backends both have to
 * meet, then as a file on disk that may be damaged, locked or out of place. SetValue and
 * HoldsValue carry one table of values into a store and back, within one session and across a
 * reopen. The file tests prepare a directory, open the store on it, and then compare the files set
 * aside with the errors reported through the callback. The last tests cover how the data directory
 * is chosen from a setting and the environment, which the fixture saves and puts back.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/data_dir.h"
#include "platform/store/key_value_store.h"
#include "platform/store/memory_store.h"
#include "platform/store/open_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_error.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// A fresh directory for one test, deleted with everything in it when the object goes out of scope.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string
    // and path_ is taken after the call.
    std::string pattern = (fs::temp_directory_path() / "waymark-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // With an error code remove_all reports failure without throwing; an exception leaving a
    // destructor would end the test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would delete the same directory a second time, possibly while the other owner still
  // uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when the
// function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Aside copies of the store file, without their journal files.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // A journal set aside with its file shares the prefix, as in "prefs.sqlite.corrupt-1-wal", and
    // would otherwise count as a second copy.
    const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with("prefs.sqlite.corrupt-") && !journal) found.push_back(entry.path());
  }
  // Directory iteration has no fixed order, so the names are sorted to give the same result on
  // every run.
  std::sort(found.begin(), found.end());
  return found;
}

// A failing ASSERT leaves this function alone: the caller carries on with the failure recorded.
void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// The variant holds one alternative, so exactly one of the three setters runs.
void SetValue(KeyValueStore& store, const std::string& key, const StoreValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Reads key back as the type of `like`; floats compare bit for bit (NaN, -0).
::testing::AssertionResult HoldsValue(const KeyValueStore& store, const std::string& key, const StoreValue& like) {
  // A missing key and a key of another type both read as the default, so absence is checked first
  // to give a clear message.
  if (!store.HasKey(key)) return ::testing::AssertionFailure() << "missing key " << key;
  if (const auto* i = std::get_if<int32_t>(&like)) {
    // The default is the expected value with all bits flipped, 0 giving -1, so it can never equal
    // the value and a fallback cannot pass as a hit.
    const int32_t got = store.GetInt(key, ~*i);
    if (got == *i) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << key << ": int " << got << " != " << *i;
  }
  if (const auto* f = std::get_if<float>(&like)) {
    const float got = store.GetFloat(key, 12345.0f);
    // Comparing with == would accept 0.0 for -0.0, so the bytes are compared. A NaN may come back
    // with other payload bits and still passes.
    if (std::memcmp(&got, f, sizeof got) == 0 || (std::isnan(got) && std::isnan(*f))) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << key << ": float " << got << " != " << *f;
  }
  const std::string& want = std::get<std::string>(like);
  // Adding a character makes the default differ from the wanted text, even when that text is
  // empty.
  const std::string got = store.GetString(key, want + "?");
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << key << ": text \"" << got << "\" != \"" << want << "\"";
}

const std::vector<std::pair<std::string, StoreValue>>& ValueCases() {
  // The text with a zero byte needs its length of 3, or the string would end at "a". The Unicode
  // text is cut into pieces because a letter such as c or d right after a hex escape would be read
  // as part of it.
  static const std::vector<std::pair<std::string, StoreValue>> cases = {
      {"int zero", int32_t{0}},
      {"int negative", int32_t{-1}},
      {"int min", std::numeric_limits<int32_t>::min()},
      {"int max", std::numeric_limits<int32_t>::max()},
      {"float half", 0.5f},
      {"float tiny", -3.25e-7f},
      {"float negative zero", -0.0f},
      {"float max", std::numeric_limits<float>::max()},
      {"float denormal", std::numeric_limits<float>::denorm_min()},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"text empty", std::string()},
      {"text unicode", std::string("\xc3\xbc"
                                   "n"
                                   "\xc3\xaf"
                                   "c"
                                   "\xc3\xb6"
                                   "de \xe2\x9c\x93")},
      {"text embedded nul", std::string("a\0b", 3)},
      {"text long", std::string(100000, 'x')},
  };
  return cases;
}

// Keys and values that would change the query if they were ever pasted into SQL.
const std::vector<std::string>& HostileKeys() {
  // "key", "KEY" and "key " must stay three separate keys, and the key with a zero byte must not
  // be cut down to "k". The empty string is a valid key as well.
  static const std::vector<std::string> keys = {
      "'",
      "\"",
      "''",
      "key'; DROP TABLE prefs; --",
      "Robert'); DELETE FROM prefs; --",
      "%",
      "_",
      "?1",
      ":key",
      "key",
      "KEY",
      "key ",
      std::string("k\0ey", 4),
      "",
  };
  return keys;
}

// Takes the directory and error list to match the other backend's signature, and uses neither.
struct MemoryBackend {
  static std::unique_ptr<KeyValueStore> Make(const fs::path&, std::vector<std::string>&) {
    return std::make_unique<MemoryStore>();
  }
};

// The callback keeps a reference to the error list, so the list has to outlive the store.
struct SqliteBackend {
  static std::unique_ptr<KeyValueStore> Make(const fs::path& dir, std::vector<std::string>& errors) {
    return OpenStore(dir, [&errors](const std::string& message) { errors.push_back(message); });
  }
};

// One table of behaviour, run against every backend.
template <typename Backend>
class StoreContract : public ::testing::Test {
 protected:
  // Runs while the store is still open. The message is built only when the check fails, so front()
  // is not called on an empty list.
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }

  // The order of these members matters: the store's initialiser uses the directory and the error
  // list, and destruction in reverse closes the store before its directory is deleted.
  TempDir dir;
  std::vector<std::string> errors;
  std::unique_ptr<KeyValueStore> store = Backend::Make(dir.Path(), errors);
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Each contract test below runs once per backend, with a new fixture every time.
TYPED_TEST_SUITE(StoreContract, Backends);

TYPED_TEST(StoreContract, RoundTripsEachType) {
  // All values are written before the first is read, so a write that disturbs another key shows
  // up.
  for (const auto& [key, value] : ValueCases()) SetValue(*this->store, key, value);
  for (const auto& [key, value] : ValueCases()) EXPECT_TRUE(HoldsValue(*this->store, key, value));
}

TYPED_TEST(StoreContract, MissingKeyReadsZeroOrTheDefault) {
  KeyValueStore& store = *this->store;
  EXPECT_FALSE(store.HasKey("openlevel"));
  EXPECT_EQ(store.GetInt("openlevel"), 0);
  EXPECT_EQ(store.GetInt("openlevel", 7), 7);
  EXPECT_EQ(store.GetFloat("volume"), 0.0f);
  EXPECT_EQ(store.GetFloat("volume", 0.75f), 0.75f);
  EXPECT_EQ(store.GetString("name"), "");
  EXPECT_EQ(store.GetString("name", "guest"), "guest");
  EXPECT_FALSE(store.HasKey("openlevel")) << "reading must not create the key";
}

// Nothing is converted, even where the number would fit: 3, 3.0 and "3" are each readable only as
// the type they were set with. A mismatched read leaves the stored value in place.
TYPED_TEST(StoreContract, ReadingAsAnotherTypeGivesTheDefault) {
  KeyValueStore& store = *this->store;
  store.SetInt("i", 3);
  store.SetFloat("f", 3.0f);
  store.SetString("s", "3");
  EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "d"), "d");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
  EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s"));

  // Setting a key again replaces its type along with its value, so the old integer is gone.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
}

TYPED_TEST(StoreContract, DeleteKeyAndDeleteAll) {
  KeyValueStore& store = *this->store;
  store.SetInt("openlevel", 4);
  store.SetInt("key", 2);
  store.SetString("name", "x");
  store.DeleteKey("key");
  // Deleting a key that does not exist is allowed and does nothing.
  store.DeleteKey("never set");
  EXPECT_FALSE(store.HasKey("key"));
  EXPECT_EQ(store.GetInt("key"), 0);
  EXPECT_EQ(store.GetInt("openlevel"), 4);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("openlevel"));
  EXPECT_FALSE(store.HasKey("name"));
  store.SetInt("openlevel", 1);  // still usable after wiping
  EXPECT_EQ(store.GetInt("openlevel"), 1);
}

TYPED_TEST(StoreContract, SqlLookingKeysAndValuesAreStoredVerbatim) {
  KeyValueStore& store = *this->store;
  store.SetInt("openlevel", 5);
  const auto& keys = HostileKeys();
  // The value contains the key and its index, so if two keys were treated as one, the later write
  // would show under the earlier key.
  for (size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], "v" + keys[i] + std::to_string(i));
  store.SetString("plain", "'); DROP TABLE prefs; --");
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(HoldsValue(store, keys[i], "v" + keys[i] + std::to_string(i))) << "key #" << i;
  }
  EXPECT_EQ(store.GetString("plain"), "'); DROP TABLE prefs; --");
  EXPECT_EQ(store.GetInt("openlevel"), 5);
  store.DeleteKey("%");  // a LIKE pattern would take "_" and others with it
  EXPECT_FALSE(store.HasKey("%"));
  EXPECT_TRUE(store.HasKey("_"));
  EXPECT_TRUE(store.HasKey("key"));
}

TYPED_TEST(StoreContract, ListenerHearsEverySuccessfulSetOnly) {
  KeyValueStore& store = *this->store;
  std::vector<std::pair<std::string, std::string>> heard;
  // The listener gets the value as text, and 0.1f arrives as "0.1" rather than with the digits of
  // its exact binary value. Deletes and Save are not announced.
  store.SetListener([&heard](const std::string& key, const std::string& text) { heard.emplace_back(key, text); });
  store.SetInt("openlevel", 4);
  store.SetFloat("volume", 0.1f);
  store.SetString("name", "Ana 'B'");
  store.DeleteKey("name");
  store.DeleteAll();
  store.Save();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"openlevel", "4"}, {"volume", "0.1"}, {"name", "Ana 'B'"}};
  EXPECT_EQ(heard, expected);

  // An empty function removes the listener, so the next set adds nothing to the list.
  store.SetListener({});
  store.SetInt("key", 1);
  EXPECT_EQ(heard.size(), expected.size());
}

// Fixture for the file behaviour: a temp data dir and the errors the store reported.
class StoreSqlite : public ::testing::Test {
 protected:
  // The path OpenStore uses inside the directory, so a test can prepare or lock the file before
  // the store is opened.
  fs::path File() const { return dir.Path() / kStoreFileName; }
  std::unique_ptr<KeyValueStore> Open() {
    return OpenStore(dir.Path(), [this](const std::string& message) { errors.push_back(message); });
  }

  TempDir dir;
  std::vector<std::string> errors;
};

TEST_F(StoreSqlite, ReopenedFileSeesTheValues) {
  {
    auto store = Open();
    for (const auto& [key, value] : ValueCases()) SetValue(*store, key, value);
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }  // no Save: each write is committed on its own
  auto reopened = Open();
  for (const auto& [key, value] : ValueCases()) EXPECT_TRUE(HoldsValue(*reopened, key, value));
  EXPECT_FALSE(reopened->HasKey("gone"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(StoreSqlite, WriteIsVisibleToAnotherConnectionBeforeClose) {
  auto store = Open();
  store->SetInt("openlevel", 9);
  // A second connection opens while the first is still in use, so it finds the 9 only if the set
  // was committed straight away.
  SqliteStore other(File());
  EXPECT_EQ(other.GetInt("openlevel"), 9);
}

// A store file that is unusable in several ways; each must be reported, kept byte for byte
// under a new name, and replaced by a working store.
struct Damage {
  const char* name;
  // Receives a path where nothing exists yet and leaves something unusable there.
  void (*apply)(const fs::path& file);
};

// 24 bytes, 20 of text and 4 raw, then 5000 of filler, with no SQLite header at the start.
void WriteGarbage(const fs::path& file) {
  WriteBytes(file, std::string("this is no database \x01\x02\x03\xff", 24) + std::string(5000, '\x7f'));
}

// A sound SQLite file whose prefs table has other columns: opening it succeeds, so the fault shows
// only once the table itself is looked at or used.
void WriteForeignTable(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  Exec(db, "CREATE TABLE prefs (a INTEGER, b TEXT); INSERT INTO prefs VALUES (1, 'x');");
  sqlite3_close(db);
}

void DamagePage(const fs::path& file) {
  {
    // The inner block closes the store, which moves the write-ahead log into the main file before
    // its bytes are read.
    SqliteStore store(file);
    for (int i = 0; i < 100; ++i) store.SetString("key" + std::to_string(i), std::string(400, 'v'));
  }
  std::string bytes = ReadBytes(file);
  // A hundred values of 400 characters come to over 40000 bytes, well past the 16384 asked for
  // here, so the damaged range lies inside the file.
  ASSERT_GT(bytes.size(), 4u * 4096u);
  // Changes every seventh byte from 4096 up to 12288. The first 4096 bytes, with the file header,
  // stay intact, so the file still looks like a database.
  for (size_t i = 4096; i < 3u * 4096u; i += 7) bytes[i] = static_cast<char>(i * 31);
  WriteBytes(file, bytes);
}

// A damaged file whose log still holds commits: closing it normally would copy the log
// into it, so the aside copy would no longer be the file as found.
void DamagePageWithPendingLog(const fs::path& file) {
  // Built under another name beside the target, so that the main file and its log can be copied
  // while a connection is open.
  const fs::path source = file.parent_path() / "source.sqlite";
  {
    SqliteStore store(source);
    for (int i = 0; i < 100; ++i) store.SetString("key" + std::to_string(i), std::string(400, 'v'));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
  // The earlier store has closed and left its rows in the main file, so this insert is the commit
  // that sits in the log.
  Exec(db, "INSERT INTO prefs VALUES ('zzz', 'int', 1);");
  fs::copy_file(source, file);
  fs::copy_file(source.native() + "-wal", file.native() + "-wal");
  // Closed after both copies are made: closing the last connection would move the log into the
  // file and delete it.
  sqlite3_close(db);
  fs::remove(source);
  // Just the main file is damaged; the copied log keeps its valid commit.
  std::string bytes = ReadBytes(file);
  for (size_t i = 4096; i < 3u * 4096u; i += 7) bytes[i] = static_cast<char>(i * 31);
  WriteBytes(file, bytes);
}

void PutDirectoryThere(const fs::path& file) { fs::create_directory(file); }

TEST_F(StoreSqlite, UnusableFileIsReportedKeptAsideAndReplaced) {
  const Damage damages[] = {
      {"garbage bytes", WriteGarbage},
      {"table of another shape", WriteForeignTable},
      {"damaged page", DamagePage},
      {"damaged page with pending log", DamagePageWithPendingLog},
      {"directory in its place", PutDirectoryThere},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // A directory of its own for each kind of damage, so the count of aside files starts at zero.
    TempDir caseDir;
    const fs::path file = caseDir.Path() / kStoreFileName;
    damage.apply(file);
    const bool isDirectory = fs::is_directory(file);
    // Read before OpenStore runs, since that moves the file away. A directory has no bytes to
    // compare, so it is checked by its type instead.
    const std::string before = isDirectory ? "" : ReadBytes(file);

    std::vector<std::string> reported;
    auto store = OpenStore(caseDir.Path(), [&](const std::string& m) { reported.push_back(m); });
    // Shows that the replacement accepts writes; the value is looked for again after reopening.
    store->SetInt("openlevel", 2);

    const auto aside = AsideFiles(caseDir.Path());
    ASSERT_EQ(aside.size(), 1u);
    if (isDirectory) {
      EXPECT_TRUE(fs::is_directory(aside[0]));
    } else {
      // Compared inside EXPECT_TRUE so that a mismatch does not print both files in full.
      EXPECT_TRUE(ReadBytes(aside[0]) == before) << "aside copy must keep the bytes";
    }
    // One message per bad file, and it must name both the original path and the place the file was
    // moved to.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find(file.string()), std::string::npos) << reported[0];
    EXPECT_NE(reported[0].find(aside[0].string()), std::string::npos) << reported[0];

    // Closes the first store, so the reopen below reads what is on disk.
    store.reset();
    auto reopened = OpenStore(caseDir.Path(), [&](const std::string& m) { reported.push_back(m); });
    EXPECT_EQ(reopened->GetInt("openlevel"), 2);
    // DamagePage wrote key0, so finding it would mean that rows of the bad file had reached the
    // new store.
    EXPECT_FALSE(reopened->HasKey("key0"));
    EXPECT_EQ(reported.size(), 1u) << "the fresh store must open cleanly";
  }
}

TEST_F(StoreSqlite, SecondCorruptionKeepsTheFirstAsideFile) {
  WriteBytes(File(), "first garbage, not a database at all......................");
  // The temporary store closes at the end of the statement, so the next line overwrites a file
  // that is no longer open.
  Open()->SetInt("openlevel", 3);
  WriteBytes(File(), "second garbage, also not a database.......................");
  Open();  // within the same second as the first: the name must still be new

  const auto aside = AsideFiles(dir.Path());
  ASSERT_EQ(aside.size(), 2u);
  // The order of the aside names need not follow the order of the two corruptions, so the contents
  // are sorted before comparing.
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], "first garbage, not a database at all......................");
  EXPECT_EQ(contents[1], "second garbage, also not a database.......................");
  EXPECT_EQ(errors.size(), 2u);
}

// The write-ahead log of a bad file may hold its newest commits: it belongs with the aside
// copy, not beside the fresh store.
TEST_F(StoreSqlite, JournalOfABadFileGoesAsideWithIt) {
  TempDir other;
  {
    // Stays open to the end of the block. Were it closed, closing the second connection below
    // would remove the log this test wants to copy.
    SqliteStore source(other.Path() / kStoreFileName);
    source.SetInt("first", 1);
    // The file's header goes into the file itself, so the log holds only the next commit
    // and cannot stand in for a damaged header.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((other.Path() / kStoreFileName).c_str(), &db), SQLITE_OK);
    // Moves all commits so far into the main file and cuts the log to zero length, so "stale" is
    // then the one commit in it.
    Exec(db, "PRAGMA wal_checkpoint(TRUNCATE);");
    sqlite3_close(db);
    source.SetInt("stale", 1);
    // Copy the write-ahead log while it still holds the commit.
    fs::copy_file(other.Path() / "prefs.sqlite-wal", dir.Path() / "prefs.sqlite-wal");
  }
  // Puts a main file that is no database beside a log with a real commit in it.
  WriteGarbage(File());

  auto store = Open();
  // The key would appear if the new store had picked up the old log lying under its name.
  EXPECT_FALSE(store->HasKey("stale"));
  ASSERT_EQ(AsideFiles(dir.Path()).size(), 1u);
  EXPECT_TRUE(fs::exists(AsideFiles(dir.Path())[0].string() + "-wal"));
  EXPECT_EQ(errors.size(), 1u);
}

// A file another process holds locked is healthy; it must not be put aside as if bad.
TEST_F(StoreSqlite, LockedFileIsAnErrorNotPutAside) {
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
  // In DELETE journal mode an exclusive transaction keeps readers out too, which it would not do
  // with a write-ahead log. The table has the columns the store expects, so the lock is the one
  // thing in the way.
  Exec(holder,
       "PRAGMA journal_mode=DELETE; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
       "kind TEXT NOT NULL, value); BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('k', 'int', 1);");

  // A lock surfaces as an exception to the caller; the error callback stays silent and no file is
  // moved.
  EXPECT_THROW(Open(), StoreError);
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
  EXPECT_TRUE(errors.empty());

  Exec(holder, "COMMIT;");
  sqlite3_close(holder);
  // Once the lock is released the same file opens and yields the holder's row, so the failed
  // attempt did not harm it.
  EXPECT_EQ(Open()->GetInt("k"), 1);
}

TEST_F(StoreSqlite, MissingDirectoryIsAnError) {
  // OpenStore does not create missing directories; that is done by ResolveDataDir. The error
  // callback can be left out.
  EXPECT_THROW(OpenStore(dir.Path() / "no" / "such" / "dir"), StoreError);
}

// The data directory follows the setting, then XDG_DATA_HOME, then HOME.
class StoreDataDir : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is saved as nullopt, so TearDown can unset it again rather than leave it
      // as an empty string.
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) SetEnv(name, value);
  }
  // nullopt removes the variable while an empty string sets it to nothing; the "empty xdg" case
  // depends on that difference.
  static void SetEnv(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  TempDir dir;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(StoreDataDir, ChoosesAndCreatesTheDirectory) {
  const std::string root = dir.Path().string();
  struct Case {
    const char* name;
    std::optional<std::string> setting, xdg, home;
    std::string expected;
  };
  // XDG_DATA_HOME counts only when it is an absolute path; empty or relative, it is passed over
  // for HOME. The "waymark" folder is added to paths from the environment, while a given setting
  // is used as it stands.
  const Case cases[] = {
      {"setting wins", root + "/given/deep", root + "/xdg", root + "/home", root + "/given/deep"},
      {"xdg", std::nullopt, root + "/xdg", root + "/home", root + "/xdg/waymark"},
      {"empty xdg", std::nullopt, "", root + "/home", root + "/home/.local/share/waymark"},
      {"relative xdg", std::nullopt, "rel/xdg", root + "/home", root + "/home/.local/share/waymark"},
      {"home", std::nullopt, std::nullopt, root + "/home", root + "/home/.local/share/waymark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetEnv("XDG_DATA_HOME", c.xdg);
    SetEnv("HOME", c.home);
    EXPECT_EQ(ResolveDataDir(c.setting), fs::path(c.expected));
    EXPECT_TRUE(fs::is_directory(c.expected));
    // The directory now exists, so the second call must return the same path without trying to
    // create it as new.
    EXPECT_EQ(ResolveDataDir(c.setting), fs::path(c.expected)) << "existing directory is fine";
  }
}

TEST_F(StoreDataDir, FailureNamesThePath) {
  WriteBytes(dir.Path() / "plain-file", "x");
  // The parent is a plain file, so no directory can be created beneath it, whatever rights the
  // test runs with.
  const std::string blocked = (dir.Path() / "plain-file" / "waymark").string();
  try {
    ResolveDataDir(blocked);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(blocked), std::string::npos) << e.what();
  }
  // An empty setting is refused, unlike an empty XDG_DATA_HOME, which is passed over.
  EXPECT_THROW(ResolveDataDir(std::string()), std::runtime_error);
  SetEnv("XDG_DATA_HOME", std::nullopt);
  SetEnv("HOME", std::nullopt);
  // With no setting and neither variable there is no place left to choose, and that is an error
  // rather than a fallback to the current directory.
  EXPECT_THROW(ResolveDataDir(std::nullopt), std::runtime_error);
}

}  // namespace
}  // namespace wm

// The engine's store: in memory by default, SQLite in the data directory once asked.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine_fixture.h"
#include "platform/store/durable_store.h"
#include "platform/store/engine_store.h"
#include "platform/store/key_value_store.h"
#include "platform/store/memory_store.h"
#include "platform/store/open_store.h"
#include "platform/store/sqlite_store.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own, made before the body and removed after it, so one test's
// store file can't leak into another.
class EngineStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "waymark-engine-store-XXXXXX").string();
    // mkdtemp overwrites the trailing X's in place, which is why the pattern is a mutable string
    // and why dir is taken from it only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(EngineStoreTest, DefaultStoreIsInMemory) {
  Engine engine;
  EXPECT_NE(dynamic_cast<MemoryStore*>(&engine.store()), nullptr);
  engine.store().SetInt("openlevel", 2);
  EXPECT_EQ(engine.store().GetInt("openlevel"), 2);
  EXPECT_EQ(engine.store().GetInt("missing"), 0);
}

TEST_F(EngineStoreTest, ValuesSurviveIntoTheNextEngineOnTheSameDirectory) {
  {
    // The inner scope destroys the first engine before the second opens the directory, so the
    // values read below can't come from a live engine.
    Engine first;
    UseDataDir(first, dir.string());
    auto* durable = dynamic_cast<DurableStore*>(&first.store());
    ASSERT_NE(durable, nullptr);
    EXPECT_TRUE(durable->OnFile());
    first.store().SetInt("openlevel", 3);
    first.store().SetString("player", "Ana");
    EXPECT_EQ(first.log.Count(LogLevel::Error), 0);
  }
  Engine second;
  UseDataDir(second, dir.string());
  EXPECT_EQ(second.store().GetInt("openlevel"), 3);
  EXPECT_EQ(second.store().GetString("player"), "Ana");
  EXPECT_EQ(second.log.Count(LogLevel::Error), 0);
}

TEST_F(EngineStoreTest, CorruptStoreFileIsReportedKeptAsideAndReplaced) {
  const std::string garbage = "this is not a database, it is a shopping list\n";
  // The temporary stream closes at the end of this statement, so the bytes are written before
  // UseDataDir looks at the file.
  std::ofstream(dir / kStoreFileName, std::ios::binary) << garbage;
  Engine engine;
  UseDataDir(engine, dir.string());
  ASSERT_EQ(engine.log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(engine.log.Contains("is unusable"));
  EXPECT_TRUE(engine.log.Contains("kept it as"));
  // The bad file is still there under another name, byte for byte.
  int aside = 0;
  for (auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 is a "starts with" test. SQLite's -wal and -shm side files are skipped
    // because they would not hold the garbage text and would inflate the count.
    if (name.rfind(std::string(kStoreFileName) + ".corrupt-", 0) != 0 || name.find("-wal") != std::string::npos ||
        name.find("-shm") != std::string::npos)
      continue;
    ++aside;
    std::ifstream in(entry.path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
  }
  EXPECT_EQ(aside, 1);
  // And a fresh store works.
  engine.store().SetInt("openlevel", 1);
  EXPECT_EQ(engine.store().GetInt("openlevel"), 1);
}

TEST_F(EngineStoreTest, NoUsableDataDirectoryIsAnErrorAndTheGameKeepsAMemoryStore) {
  // A regular file stands where a directory is expected, so the failure doesn't depend on
  // permissions.
  const fs::path notADir = dir / "file";
  std::ofstream(notADir) << "x";
  Engine engine;
  engine.store().SetInt("openlevel", 4);
  UseDataDir(engine, notADir.string());
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(engine.log.Contains(notADir.string()));
  // The value was set before the failed UseDataDir, so a failure must leave the earlier contents
  // readable.
  EXPECT_EQ(engine.store().GetInt("openlevel"), 4);
}

}  // namespace
}  // namespace wm

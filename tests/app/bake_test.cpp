// Baked navigation meshes: `waymark bake` writes them next to the scene, loading reads
// them, and a file that does not match the level is never used: it is baked again with a
// warning. The bundled levels ship fresh files.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/bake.h"
#include "app/content_dir.h"
#include "app/session.h"
#include "game/register_game.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/store/key_value_store.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// A yard: a floor, a wall, a walker, a navigation surface on the root.
std::string YardScene(float wallX) {
  // The ground box is 1 high and centred at y -0.5, so its top lies at 0 and the wall stands on it
  // from 0 to 2. std::to_string writes six decimals, so a wallX of 0.001f appears as 0.001000 and
  // a shift of 1 mm is not lost.
  return R"({ "objects": [ { "name": "Yard", "components": [ { "type": "NavMeshSurface" } ], "children": [
    { "name": "Ground", "transform": { "position": [0, -0.5, 0] }, "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
    { "name": "Wall", "transform": { "position": [)" +
         std::to_string(wallX) + R"(, 1, 5] }, "components": [ { "type": "BoxCollider", "size": [10, 2, 0.5] } ] },
    { "name": "Walker", "components": [ { "type": "NavMeshAgent" } ] } ] } ] })";
}

// Each test gets its own fixture object, so it starts with an emptied folder holding the unshifted
// yard and no mesh file.
class BakeTest : public ::testing::Test {
 public:
  BakeTest() {
    RegisterAllTypes();
    // dir is already initialised when this body runs, although it is declared last. The removal
    // clears what an earlier process with the same id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    WriteScene(0);
  }
  ~BakeTest() override { fs::remove_all(dir); }

  void WriteScene(float wallX) { std::ofstream(dir / "scenes" / "Yard.json") << YardScene(wallX); }
  fs::path MeshFile() const { return dir / "scenes" / "Yard-Yard.navmesh"; }

  struct Loaded {
    NavMeshSource source;
    std::string log;
  };
  // Opens a new session per call, so the mesh comes from the folder as it is now. Source and log
  // are copied out because the session ends with this function. With no surface found the source
  // is None, which fails both the File and the Baked checks.
  Loaded Load() {
    SessionSetup setup;
    setup.content = dir;
    Session session(setup, nullptr);
    session.LoadFirstScene("Yard");
    auto* surface = session.engine().FindObjectOfType<NavMeshSurface>();
    std::string log;
    for (const auto& line : session.engine().log.entries) log += line.text + "\n";
    return {surface ? surface->source() : NavMeshSource::None, log};
  }

  fs::path dir = fs::temp_directory_path() / ("waymark_bake_test_" + std::to_string(::getpid()));
};

TEST_F(BakeTest, LoadingUsesOnlyAFileBakedFromThisVerySceneryAndSaysWhyItBakesInstead) {
  std::ostringstream out, err;
  ASSERT_EQ(BakeContent(dir, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("scenes/Yard-Yard.navmesh: "), std::string::npos) << out.str();
  ASSERT_TRUE(fs::exists(MeshFile()));

  Loaded fresh = Load();
  EXPECT_EQ(fresh.source, NavMeshSource::File);
  EXPECT_EQ(fresh.log.find("NavMeshSurface"), std::string::npos) << fresh.log;

  struct Case {
    const char* what;
    void (*change)(BakeTest&);
    const char* says;
  };
  const Case cases[] = {
      {"the wall moved 1 mm", [](BakeTest& t) { t.WriteScene(0.001f); }, "Yard-Yard.navmesh is stale"},
      {"garbage in the file",
       [](BakeTest& t) {
         std::ofstream(t.MeshFile(), std::ios::trunc) << "this is some text, not a baked navigation mesh at all";
       },
       "Yard-Yard.navmesh is unreadable (not a baked navigation mesh)"},
      {"a truncated file", [](BakeTest& t) { fs::resize_file(t.MeshFile(), fs::file_size(t.MeshFile()) - 7); },
       "Yard-Yard.navmesh is unreadable (truncated)"},
      {"a flipped byte",
       [](BakeTest& t) {
         // Opening for both input and output keeps the existing bytes; output alone would empty
         // the file and test something else. The file must be longer than 200 bytes, with a
         // different byte at that offset.
         std::fstream f(t.MeshFile(), std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(200);
         f.put('\x5a');
       },
       "Yard-Yard.navmesh is unreadable (damaged: its data does not match its checksum)"},
      {"no file", [](BakeTest& t) { fs::remove(t.MeshFile()); }, "no baked Yard-Yard.navmesh; baking at load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the wall and bakes again, so one case's damage does not reach the next. The change
    // has to follow the bake, which would otherwise write over it.
    WriteScene(0);
    ASSERT_EQ(BakeContent(dir, out, err), 0) << err.str();
    c.change(*this);
    Loaded l = Load();
    EXPECT_EQ(l.source, NavMeshSource::Baked);
    EXPECT_NE(l.log.find(c.says), std::string::npos) << l.log;
  }
}

TEST_F(BakeTest, BakeRemovesFilesOfSurfacesThatAreGoneAndRefusesBrokenContent) {
  std::ofstream(dir / "scenes" / "Yard-Old.navmesh") << "left over";
  std::ostringstream out, err;
  ASSERT_EQ(BakeContent(dir, out, err), 0) << err.str();
  EXPECT_FALSE(fs::exists(dir / "scenes" / "Yard-Old.navmesh"));
  EXPECT_NE(out.str().find("removed scenes/Yard-Old.navmesh"), std::string::npos) << out.str();

  // Replaces the valid scene with one naming a component type that is not registered.
  std::ofstream(dir / "scenes" / "Yard.json")
      << R"({ "objects": [ { "name": "Yard", "components": [ { "type": "NoSuchThing" } ] } ] })";
  EXPECT_EQ(BakeContent(dir, out, err), 2);
  EXPECT_NE(err.str().find("Yard.json"), std::string::npos) << err.str();
}

// Fails when the campaign changed since `waymark bake` last ran: run it and commit the files.
TEST(BundledNavMeshes, EveryLevelLoadsItsBakedFile) {
  RegisterAllTypes();
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE(level);
    SessionSetup setup;
    setup.content = BundledContentDir();
    Session session(setup, nullptr);
    // Must precede the load: scene "1" serves all eight levels and this key picks one. With 3, the
    // surface found must sit on Level3, which shows that the key took effect and the mesh checked
    // is that level's own.
    session.engine().store().SetInt("key", level);
    session.LoadFirstScene("1");
    auto* surface = session.engine().FindObjectOfType<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->gameObject().name, "Level" + std::to_string(level));
    EXPECT_EQ(surface->source(), NavMeshSource::File) << "run `waymark bake` and commit content/scenes/*.navmesh";
  }
}

}  // namespace
}  // namespace wm

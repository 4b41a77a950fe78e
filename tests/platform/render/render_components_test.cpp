// The renderer's scene components and assets, as scene files and `waymark check` see them.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register_render.h"
#include "platform/render/render_settings.h"
#include "platform/scene/mesh_file.h"
#include "platform/scene/scene_file.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Loads scenes from JSON text into the fixture's engine, so a test can inspect either the live
// components and assets or the error that a refused file leaves in the log.
class RenderComponentsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    // SetUp runs before each TEST_F while the registry is global, so Camera is registered
    // repeatedly; this relies on registering one type again under its own name being accepted.
    Registry::Global().Register<Camera>();
  }
  bool Load(const std::string& json) {
    // The name "T" is reused on each call, so a test that loads several texts depends on the
    // newest source replacing the earlier one. The label "t.json" becomes the prefix of the
    // reported errors.
    engine.scenes.Register("T", SceneFileSource::FromText(json, "t.json"));
    return engine.scenes.LoadSceneNow("T");
  }
};

TEST_F(RenderComponentsTest, SceneFileSetsEveryRendererFieldAndAsset) {
  // Crate gives only "enabled" and Lamp gives no colour, so the checks on them cover defaults,
  // while Stall's primitive and shadow flags are set to values that differ from those defaults.
  ASSERT_TRUE(Load(R"({
    "assets": [ {"type": "Texture", "name": "brick", "file": "textures/brick.png"},
                {"type": "Material", "name": "awning", "baseColor": [0.85, 0.25, 0.2, 0.5], "mainTexture": "asset:brick",
                 "emissive": [0.1, 0.2, 0.3, 1], "unlit": true, "transparent": true},
                {"type": "Mesh", "name": "stall", "file": "meshes/stall.json"} ],
    "objects": [
      { "name": "Stall", "components": [ {"type": "MeshRenderer", "primitive": "Cone", "mesh": "asset:stall",
                                          "material": "asset:awning", "castShadows": false, "receiveShadows": false} ] },
      { "name": "Crate", "components": [ {"type": "MeshRenderer", "enabled": false} ] },
      { "name": "Sun", "components": [ {"type": "Light", "color": [1, 0.9, 0.8, 1], "intensity": 1.5,
                                        "ambientColor": [0.2, 0.2, 0.3, 1], "shadows": false} ] },
      { "name": "Lamp", "components": [ {"type": "Light", "lightType": "Point", "range": 4} ] },
      { "name": "Eye", "components": [ {"type": "Camera", "clearColor": [0.5, 0.6, 0.7, 1]},
                                       {"type": "RenderSettings", "skyTopColor": [0, 0, 1, 1], "skyHorizonColor": [0, 1, 1, 1],
                                        "fogColor": [1, 1, 1, 1], "fogStart": 5, "fogEnd": 0} ] } ] })"));
  auto& assets = engine.Service<AssetLibrary>();
  Material* awning = assets.Find<Material>("awning");
  // An ASSERT, because the checks below dereference the pointer and could not go on without the
  // material.
  ASSERT_TRUE(awning);
  EXPECT_EQ(awning->baseColor, (Color{0.85f, 0.25f, 0.2f, 0.5f}));
  EXPECT_EQ(awning->emissive, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_TRUE(awning->unlit && awning->transparent);
  // Following mainTexture also proves that "asset:brick" was resolved to the texture, not just
  // kept as text.
  EXPECT_EQ(awning->mainTexture->file, "textures/brick.png");
  EXPECT_EQ(assets.Find<Mesh>("stall")->file, "meshes/stall.json");

  auto* stall = engine.Find("Stall")->GetComponent<MeshRenderer>();
  EXPECT_EQ(stall->primitive, PrimitiveMesh::Cone);
  // Compares addresses: the component must refer to the library's own asset, not to an equal copy.
  EXPECT_EQ(stall->mesh.Get(), assets.Find<Mesh>("stall"));
  EXPECT_EQ(stall->material.Get(), awning);
  EXPECT_FALSE(stall->castShadows || stall->receiveShadows);
  auto* crate = engine.Find("Crate")->GetComponent<MeshRenderer>();
  // A component switched off in the file is still built and still found by GetComponent.
  EXPECT_FALSE(crate->enabled());
  EXPECT_EQ(crate->primitive, PrimitiveMesh::Box);  // defaults
  EXPECT_TRUE(crate->castShadows && crate->receiveShadows);
  EXPECT_EQ(crate->material.Get(), nullptr);

  auto* sun = engine.Find("Sun")->GetComponent<Light>();
  // Sun has no "lightType" in the file, so this is the default; Lamp below covers the explicit
  // "Point".
  EXPECT_EQ(sun->type, LightType::Directional);
  EXPECT_EQ(sun->intensity, 1.5f);
  EXPECT_FALSE(sun->shadows);
  EXPECT_EQ(sun->ambientColor, (Color{0.2f, 0.2f, 0.3f, 1}));
  auto* lamp = engine.Find("Lamp")->GetComponent<Light>();
  EXPECT_EQ(lamp->type, LightType::Point);
  EXPECT_EQ(lamp->range, 4);
  EXPECT_EQ(lamp->color, Color::white());

  EXPECT_EQ(engine.Find("Eye")->GetComponent<Camera>()->clearColor, (Color{0.5f, 0.6f, 0.7f, 1}));
  auto* settings = engine.Find("Eye")->GetComponent<RenderSettings>();
  EXPECT_EQ(settings->skyTopColor, (Color{0, 0, 1, 1}));
  EXPECT_EQ(settings->fogStart, 5);
  // The end lies before the start (0 against 5), yet both values are kept as written, without
  // swapping or clamping.
  EXPECT_EQ(settings->fogEnd, 0);
}

// Each case holds one mistake and must give one log entry. The pointer counts from 0 and goes down
// to the offending element: in baseColor [2, 0, 0, 1] the first channel is too large, so the error
// sits at /assets/0/baseColor/0.
TEST_F(RenderComponentsTest, BadRendererValuesAreErrorsWithTheirPointer) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "primitive": "Teapot"}]}]})",
       "t.json:/objects/0/components/0/primitive: A: MeshRenderer.primitive: 'Teapot' is not a member of enum "
       "'PrimitiveMesh'"},
      {R"({"assets": [{"type": "Material", "name": "m"}],
          "objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "asset:m"}]}]})",
       "t.json:/objects/0/components/0/mesh: A: MeshRenderer.mesh: unknown asset 'm' of kind Mesh"},
      {R"({"assets": [{"type": "Mesh", "name": "m"}], "objects": []})", "t.json:/assets/0: Mesh asset has no \"file\""},
      {R"({"assets": [{"type": "Mesh", "name": "m", "file": "../../etc/passwd"}], "objects": []})",
       "t.json:/assets/0/file: '../../etc/passwd' is not a path inside the content folder"},
      {R"({"assets": [{"type": "Material", "name": "m", "baseColor": [2, 0, 0, 1]}], "objects": []})",
       "t.json:/assets/0/baseColor/0: colour channel must be 0..1"},
      {R"({"assets": [{"type": "Material", "name": "m", "unlit": 1}], "objects": []})",
       "t.json:/assets/0/unlit: expected bool, got integer"},
      {R"({"assets": [{"type": "Sprite", "name": "s", "file": "a.png"}], "objects": []})",
       "t.json:/assets/0/file: unknown key 'file' on asset of type 'Sprite'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Light", "lightType": "Spot"}]}]})",
       "t.json:/objects/0/components/0/lightType: A: Light.lightType: 'Spot' is not a member of enum 'LightType'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Without this, entries from earlier cases would pile up and the count of one below would fail
    // from the second case on.
    engine.log.Clear();
    EXPECT_FALSE(Load(c.json));
    ASSERT_EQ(engine.log.entries.size(), 1u);
    // Searches instead of comparing whole strings, because the logged text also carries the
    // message that the scene failed to load.
    EXPECT_NE(engine.log.entries[0].text.find(c.error), std::string::npos) << engine.log.entries[0].text;
  }
}

// Calls the mesh parser directly, without an engine: one valid triangle first, then one broken
// rule per case.
TEST(MeshFile, ChecksShapeOfTheArrays) {
  MeshData mesh;
  std::string error;
  // Nine position numbers make three vertices, the three indices make one triangle, and nine
  // colour numbers give one RGB triple per vertex.
  ASSERT_TRUE(ParseMeshFile(
      R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,2], "colors": [1,0,0, 0,1,0, 0,0,1]})", mesh, error))
      << error;
  EXPECT_EQ(mesh.vertexCount(), 3u);
  EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));
  // The arrays are checked against each other as well as alone. With three vertices the valid
  // indices are 0 to 2, so 3 is refused; three colour numbers make one colour, which does not
  // match three vertices.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"positions": [0,0,0, 1,0,0, 0,1], "indices": [0,1,2]})", "not a multiple of 3"},
      {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,3]})", "\"indices\"[2] is not a vertex index below 3"},
      {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1]})", "not whole triangles"},
      {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,2], "colors": [1,0,0]})", "1 colours for 3 vertices"},
      {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,-2]})", "\"indices\"[2]"},
      {R"({"positions": [], "indices": []})", "\"positions\" is empty"},
      {R"({"positions": [0,0,0], "indices": [0,0,0], "normals": []})", "unknown key 'normals'"},
      {"[", "not JSON"},
  };
  // The mesh and the error string are reused, so each case looks for wording that differs from the
  // case before it; a stale message would not pass.
  for (auto& [json, why] : bad) {
    SCOPED_TRACE(json);
    EXPECT_FALSE(ParseMeshFile(json, mesh, error));
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

// Unlike a load from text, the content check opens the files that assets name, so it can report
// what is wrong inside them.
TEST_F(RenderComponentsTest, ContentCheckReadsTheMeshAndTextureFilesAssetsName) {
  const fs::path dir = fs::temp_directory_path() /
                       ("wm_render_check_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // The seed can be the same from run to run, so a folder left by an interrupted run is cleared
  // before the files are written.
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "meshes");
  fs::create_directories(dir / "textures");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before CheckContent reads it.
  std::ofstream(dir / "meshes" / "good.json") << R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,2]})";
  // One vertex allows only index 0, so the first bad entry is "indices"[1], as the expected
  // message says.
  std::ofstream(dir / "meshes" / "bad.json") << R"({"positions": [0,0,0], "indices": [0,1,2]})";
  // A GIF signature under a .png name: the check has to look at the bytes, not the extension.
  std::ofstream(dir / "textures" / "fake.png") << "GIF89a";
  std::ofstream(dir / "scenes" / "S.json") << R"({"assets": [
      {"type": "Mesh", "name": "good", "file": "meshes/good.json"}, {"type": "Mesh", "name": "bad", "file": "meshes/bad.json"},
      {"type": "Mesh", "name": "gone", "file": "meshes/gone.json"}, {"type": "Texture", "name": "t", "file": "textures/fake.png"}],
      "objects": []})";
  const auto errors = CheckContent(dir);
  const std::string s = (dir / "scenes" / "S.json").generic_string();
  // The good mesh at /assets/0 yields nothing; the other three are reported in the order of the
  // asset list, each at its "file" key.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        s + ":/assets/1/file: meshes/bad.json: \"indices\"[1] is not a vertex index below 1",
                        s + ":/assets/2/file: no file 'meshes/gone.json' in the content folder",
                        s + ":/assets/3/file: textures/fake.png is not a PNG picture"}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace wm

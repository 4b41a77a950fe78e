// The render snapshot on small worlds: what is culled, how it is batched and in which order.

#include <algorithm>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/packages/screen_fader.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_snapshot.h"

namespace wm {
namespace {

// A camera at the origin looking along +z, 60 degrees, 16:9.
class RenderSnapshotTest : public testing::EngineTest {
 protected:
  RenderSnapshotTest() {
    GameObject* eye = Make("Eye");
    eye->tag = "MainCamera";
    camera = eye->AddComponent<Camera>();
    camera->farClipPlane = 100;
  }
  MeshRenderer* Shape(const std::string& name, Vector3 at, PrimitiveMesh p = PrimitiveMesh::Box,
                      Material* m = nullptr) {
    GameObject* go = Make(name);
    go->transform().localPosition = at;
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = p;
    r->material = m;
    return r;
  }
  Material* NewMaterial(const std::string& name, bool transparent = false) {
    Material* m = engine.Service<AssetLibrary>().GetOrCreate<Material>(name);
    m->transparent = transparent;
    return m;
  }
  const RenderSnapshot& Snap() {
    BuildRenderSnapshot(engine, 1280, 720, snap);
    return snap;
  }
  // The x positions of every drawn instance, batches in draw order.
  std::vector<float> DrawnX(const std::vector<DrawBatch>& batches) const {
    std::vector<float> xs;
    for (const DrawBatch& b : batches)
      for (uint32_t i = b.first; i < b.first + b.count; ++i) xs.push_back(snap.instances[i].model.at(0, 3));
    return xs;
  }
  Camera* camera = nullptr;
  RenderSnapshot snap;
};

TEST_F(RenderSnapshotTest, FrustumCullsWhatTheCameraCannotSee) {
  struct Case {
    Vector3 at;
    bool seen;
  };
  const Case cases[] = {
      {{0, 0, 5}, true},    {{0, 0, -5}, false},   // in front; behind the camera
      {{8, 0, 10}, true},   {{25, 0, 10}, false},  // inside the 16:9 width; far right of it
      {{0, 7, 10}, false},  {{0, 0, 99}, true},    // above the 60-degree height; at the far plane
      {{0, 0, 110}, false}, {{0, 0, 0.2f}, true},  // beyond the far plane; the near plane cuts into it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y) + "," + std::to_string(c.at.z));
    MeshRenderer* r = Shape("Box", c.at);
    Snap();
    EXPECT_EQ(snap.instances.size(), c.seen ? 1u : 0u);
    EXPECT_EQ(snap.culled, c.seen ? 0u : 1u);
    engine.Destroy(&r->gameObject());
    engine.FlushDestroys();
  }
}

TEST_F(RenderSnapshotTest, BatchesByGeometryAndTextureNearestFirstWithEachMaterialsColours) {
  Material* red = NewMaterial("red");
  red->baseColor = {1, 0, 0, 0.5f};  // alpha counts only for transparent materials
  Material* blue = NewMaterial("blue");
  blue->baseColor = {0, 0, 1, 1};
  blue->emissive = {0, 0, 0.5f, 1};
  blue->unlit = true;
  Material* brick = NewMaterial("brick");
  brick->mainTexture = engine.Service<AssetLibrary>().GetOrCreate<Texture>("brick");
  Shape("A", {1, 0, 30}, PrimitiveMesh::Box, red);
  Shape("B", {2, 0, 10}, PrimitiveMesh::Box, red);
  Shape("C", {3, 0, 20}, PrimitiveMesh::Box, brick);
  Shape("D", {4, 0, 5}, PrimitiveMesh::Box, blue);
  Shape("E", {5, 0, 15}, PrimitiveMesh::Sphere, red);
  Shape("F", {6, 0, 40}, PrimitiveMesh::Sphere);
  Snap();
  ASSERT_EQ(snap.opaque.size(), 3u);
  EXPECT_EQ(snap.drawCalls(), 3u);
  // Batches ordered by their nearest instance; inside a batch near to far. Colours differ
  // within a batch; a texture makes a batch of its own.
  EXPECT_EQ(DrawnX(snap.opaque), (std::vector<float>{4, 2, 1, 5, 6, 3}));
  EXPECT_EQ(snap.opaque[0].texture, nullptr);
  EXPECT_EQ(snap.opaque[2].texture, brick->mainTexture.Get());
  auto instance = [&](size_t batch, uint32_t i) { return snap.instances[snap.opaque[batch].first + i]; };
  EXPECT_EQ(instance(0, 0).color, (Color{0, 0, 1, 1}));  // D
  EXPECT_EQ(instance(0, 0).emissive, (Color{0, 0, 0.5f, 1}));
  EXPECT_TRUE(instance(0, 0).unlit);
  EXPECT_EQ(instance(0, 1).color, (Color{1, 0, 0, 1}));  // B
  EXPECT_FALSE(instance(0, 1).unlit);
  EXPECT_EQ(instance(1, 1).color, kNoMaterialColor);  // F, without a material: neutral grey
}

TEST_F(RenderSnapshotTest, TransparentDrawsComeOneByOneFarthestFirst) {
  Material* glass = NewMaterial("glass", true);
  Shape("Near", {1, 0, 5}, PrimitiveMesh::Box, glass);
  Shape("Far", {2, 0, 25}, PrimitiveMesh::Box, glass);
  Shape("Mid", {3, 0, 15}, PrimitiveMesh::Box, glass);
  Shape("Wall", {4, 0, 30});
  Snap();
  EXPECT_EQ(DrawnX(snap.transparent), (std::vector<float>{2, 3, 1}));
  EXPECT_EQ(DrawnX(snap.opaque), (std::vector<float>{4}));
  for (const DrawBatch& b : snap.transparent) EXPECT_EQ(b.count, 1u);
}

TEST_F(RenderSnapshotTest, OnlyRenderersThatAreOnAreDrawnAndARemovedOneGoesTheSameFrame) {
  Shape("Kept", {1, 0, 5});
  MeshRenderer* off = Shape("Off", {2, 0, 5});
  off->SetEnabled(false);
  GameObject* parent = Make("Parent");
  Shape("Child", {3, 0, 5})->gameObject().transform().SetParent(&parent->transform());
  parent->SetActive(false);
  Shape("None", {4, 0, 5}, PrimitiveMesh::None);
  MeshRenderer* doomed = Shape("Doomed", {5, 0, 5});
  EXPECT_EQ(DrawnX((Snap(), snap.opaque)), (std::vector<float>{1, 5}));

  engine.Destroy(&doomed->gameObject());
  Frames(1);  // removed at this frame's end; the snapshot is taken after it
  EXPECT_EQ(DrawnX((Snap(), snap.opaque)), (std::vector<float>{1}));
  off->SetEnabled(true);
  parent->SetActive(true);
  Snap();
  EXPECT_EQ(snap.instances.size(), 3u);
}

TEST_F(RenderSnapshotTest, SkyFogSunAndCoverComeFromTheScene) {
  camera->clearColor = {0.1f, 0.2f, 0.3f, 1};
  Snap();
  EXPECT_FALSE(snap.sun.present);
  EXPECT_EQ(snap.skyHorizon, camera->clearColor);  // without RenderSettings: the camera's colour
  EXPECT_EQ(snap.cover, 0);

  GameObject* sunGo = Make("Sun");
  sunGo->transform().SetLocalEulerAngles({90, 0, 0});  // straight down
  Light* sun = sunGo->AddComponent<Light>();
  sun->intensity = 0.5f;
  sun->color = {1, 0.8f, 0.6f, 1};
  auto* settings = Make("Settings")->AddComponent<RenderSettings>();
  settings->skyHorizonColor = {0, 1, 0, 1};
  settings->fogEnd = 0;
  auto* fader = Make("Fader")->AddComponent<ColorScreenFader>();
  fader->color = {1, 1, 1, 1};
  Snap();
  ASSERT_TRUE(snap.sun.present);
  EXPECT_NEAR(snap.sun.direction.y, -1, 1e-5);
  EXPECT_EQ(snap.sun.color, (Color{0.5f, 0.4f, 0.3f, 1}));
  EXPECT_EQ(snap.skyHorizon, (Color{0, 1, 0, 1}));
  EXPECT_EQ(snap.fogEnd, 0);
  EXPECT_EQ(snap.cover, 1);  // a fader starts covered
  EXPECT_EQ(snap.coverColor, Color::white());
}

TEST_F(RenderSnapshotTest, AnOffScreenCasterStillCastsIntoView) {
  GameObject* sunGo = Make("Sun");
  sunGo->transform().SetLocalEulerAngles({90, 0, 0});
  sunGo->AddComponent<Light>();
  Shape("Seen", {0, 0, 10});
  Shape("Overhead", {0, 8, 6});  // above the view, its shadow falls into it
  MeshRenderer* quiet = Shape("Quiet", {1, 0, 12});
  quiet->castShadows = false;
  Shape("FarAway", {0, 0, -300});
  Snap();
  EXPECT_EQ(snap.opaque.size(), 1u);
  EXPECT_EQ(snap.instances.size() - snap.opaque[0].count, 2u);  // two shadow instances after the visible ones
  ASSERT_EQ(snap.shadowCasters.size(), 1u);
  EXPECT_EQ(snap.shadowCasters[0].count, 2u);
  // The caster seen by the camera projects into the shadow map.
  float clip[4];
  snap.sun.shadowViewProj.TransformPoint({0, 0, 10}, clip);
  for (int i = 0; i < 3; ++i) EXPECT_LE(std::fabs(clip[i] / clip[3]), 1.0f);
}

TEST(Geometry, PrimitivesHaveTheirSizesAndFaceOutward) {
  struct Case {
    PrimitiveMesh p;
    Vector3 lo, hi;
  };
  const Case cases[] = {
      {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveMesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.p));
    Geometry g = BuildPrimitive(c.p);
    ASSERT_GT(g.triangleCount(), 0u);
    EXPECT_LT(g.triangleCount(), 300u);  // low-polygon
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (size_t i = 0; i < g.vertices.size(); i += kVertexFloats) {
      const Vector3 p{g.vertices[i], g.vertices[i + 1], g.vertices[i + 2]};
      const Vector3 n{g.vertices[i + 3], g.vertices[i + 4], g.vertices[i + 5]};
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      // Convex and centred (the plane faces up): every face normal points away from the middle.
      const Vector3 mid = c.p == PrimitiveMesh::Plane ? Vector3{p.x, -1, p.z} : Vector3{};
      EXPECT_GE(Vector3::Dot(n, p - mid), -1e-4f);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR((&lo.x)[k], (&c.lo.x)[k], 0.02f);
      EXPECT_NEAR((&hi.x)[k], (&c.hi.x)[k], 0.02f);
    }
    // Wound counter-clockwise on screen seen from outside: (c - a) x (b - a) is the outward normal.
    const float* v = g.vertices.data();
    const Vector3 a{v[0], v[1], v[2]}, b{v[9], v[10], v[11]}, cc{v[18], v[19], v[20]};
    EXPECT_GT(Vector3::Dot(Vector3::Cross(cc - a, b - a), Vector3{v[3], v[4], v[5]}), 0);
  }
}

}  // namespace
}  // namespace wm

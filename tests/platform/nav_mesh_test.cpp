// Navigation meshes: what is baked, agents walking around scenery and each other, paths
// that cannot reach, and the same positions on every run.

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine_fixture.h"
#include "platform/install.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace wm {
namespace {

using testing::EngineTest;

// The leading fields of a Detour tile header (magic, version, x, y, layer, user id, polygons).
struct PolyCountProbe {
  int magic, version, x, y, layer;
  unsigned int userId;
  int polyCount;
};

// A 40 x 40 m floor with its top at y = 0; scenery added per test, then the surface.
class NavMeshTest : public EngineTest {
 protected:
  NavMeshTest() { InstallEngineModules(engine); }

  GameObject* level = Make("Level");

  GameObject* Box(const std::string& name, Vector3 center, Vector3 size) {
    GameObject* go = Make(name, level);
    go->transform().SetPosition(center);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
  }
  void Floor() { Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
  // A wall across z = `z`, 2 m high and 0.5 m thick, from x0 to x1.
  GameObject* Wall(const std::string& name, float x0, float x1, float z) {
    return Box(name, {(x0 + x1) / 2, 1, z}, {x1 - x0, 2, 0.5f});
  }
  NavMeshSurface* Surface() { return level->AddComponent<NavMeshSurface>(); }

  NavMeshAgent* Agent(const std::string& name, Vector3 at, float speed = 3) {
    GameObject* go = Make(name, level);
    go->transform().SetPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = speed;
    return a;
  }
  // Runs frames until the agent has arrived (or `seconds` pass), calling `each` after every frame.
  template <class F>
  void WalkUntilArrived(NavMeshAgent* a, double seconds, F each) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      each();
      if (!a->pathPending() && a->velocity() == Vector3::zero() &&
          a->remainingDistance() <= a->stoppingDistance + 0.05f)
        return;
    }
  }
  // Ground-plane distance from p to a box's footprint (0 inside it).
  static float DistanceToFootprint(Vector3 p, Vector3 center, Vector3 size) {
    const float dx = std::max(std::abs(p.x - center.x) - size.x / 2, 0.0f);
    const float dz = std::max(std::abs(p.z - center.z) - size.z / 2, 0.0f);
    return std::hypot(dx, dz);
  }
};

TEST_F(NavMeshTest, OnlyStaticSolidSceneryIsBaked) {
  Floor();
  Box("Trigger", {5, 1, 5}, {2, 2, 2})->GetComponent<BoxCollider>()->isTrigger = true;
  Box("Pushed", {-5, 1, 5}, {2, 2, 2})->AddComponent<Rigidbody>();
  Box("Walker", {5, 1, -5}, {2, 2, 2})->AddComponent<NavMeshAgent>();
  Box("Hidden", {-5, 1, -5}, {2, 2, 2})->SetActive(false);
  Box("Off", {8, 1, 8}, {2, 2, 2})->GetComponent<BoxCollider>()->SetEnabled(false);
  Make("Player", level)->AddComponent<CharacterController>();
  GameObject* rock = Make("Rock", level);
  rock->transform().SetPosition({0, 0.5f, 10});
  rock->AddComponent<SphereCollider>();
  const NavGeometry g = CollectNavGeometry(*level);
  EXPECT_EQ(g.triangleCount(), 12 + 16 + 12);  // the floor, the rock's prism (8 sides, two 6-triangle caps)
  EXPECT_FLOAT_EQ(g.min.x, -20);
  EXPECT_FLOAT_EQ(g.max.y, 1.0f);
}

TEST_F(NavMeshTest, BakeRefusesWhatCannotCarryAnAgent) {
  EXPECT_FALSE(BakeNavMesh(NavGeometry{}, {}).ok());
  Box("Plank", {0, 0, 0}, {0.6f, 0.2f, 10});  // narrower than an agent
  NavBakeResult r = BakeNavMesh(CollectNavGeometry(*level), {});
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("no walkable ground"), std::string::npos) << r.error;
  EXPECT_TRUE(r.data.empty());
}

TEST_F(NavMeshTest, DamagedMeshDataIsRefusedNotRead) {
  Floor();
  NavBakeResult r = BakeNavMesh(CollectNavGeometry(*level), {});
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_NE(NavMesh::FromData(r.data), nullptr);
  constexpr size_t kFirstTile = 32;  // after the grid header and the first tile's byte count
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
    const char* error;
  };
  const Case cases[] = {
      {"not baked data", [](std::vector<uint8_t>& d) { d[0] ^= 0xff; }, "not a baked mesh"},
      {"cut short", [](std::vector<uint8_t>& d) { d.resize(d.size() - 9); }, "truncated"},
      {"bytes after its tiles", [](std::vector<uint8_t>& d) { d.push_back(0); }, "bytes after its tiles"},
      {"a tile miscounting its polygons",
       [](std::vector<uint8_t>& d) { d[kFirstTile + offsetof(PolyCountProbe, polyCount)] += 1; }, "garbled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> data = r.data;
    c.damage(data);
    std::string error;
    EXPECT_EQ(NavMesh::FromData(data, &error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(NavMeshTest, WalksAroundAWallToAPointBehindItWithoutCrossingItsFootprint) {
  Floor();
  Wall("Wall", -6, 6, 5);
  Surface();
  NavMeshAgent* a = Agent("Walker", {0, 0, 0}, 3);
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({0, 0, 10}));
  EXPECT_TRUE(a->pathPending());  // searched in the next physics step
  Frames(2);
  EXPECT_FALSE(a->pathPending());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_GT(a->remainingDistance(), 10 + 2);  // around an end of the wall, not through it
  float walked = 0;
  Vector3 last = a->transform().position();
  WalkUntilArrived(a, 20, [&] {
    const Vector3 p = a->transform().position();
    // Neither its centre nor its body (within a tenth of its radius) crosses the wall.
    ASSERT_GE(DistanceToFootprint(p, {0, 1, 5}, {12, 2, 0.5f}), a->radius * 0.9f) << p.x << " " << p.z;
    walked += Vector3::Distance(p, last);
    last = p;
  });
  const Vector3 end = a->transform().position();
  EXPECT_NEAR(end.x, 0, 1e-3);
  EXPECT_NEAR(end.z, 10, 1e-3);
  EXPECT_NEAR(end.y, 0, 0.15);  // keeps its height above the ground
  EXPECT_GT(walked, 14);
  EXPECT_EQ(a->velocity(), Vector3::zero());
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), 0);
}

TEST_F(NavMeshTest, AGapTooNarrowForTheAgentIsNotUsedAndTheTargetBehindItIsUnreachable) {
  struct Case {
    float gap;
    NavMeshPathStatus status;
  };
  for (const Case& c : {Case{0.4f, NavMeshPathStatus::PathPartial}, Case{0.8f, NavMeshPathStatus::PathPartial},
                        Case{3.0f, NavMeshPathStatus::PathComplete}}) {
    SCOPED_TRACE(c.gap);
    // A wall across the whole floor, with one gap in the middle.
    Floor();
    Wall("WallLeft", -20, -c.gap / 2, 5);
    Wall("WallRight", c.gap / 2, 20, 5);
    Surface();
    NavMeshAgent* a = Agent("Walker", {3, 0, 0});
    a->SetDestination({0, 0, 12});
    WalkUntilArrived(a, 20, [] {});
    EXPECT_EQ(a->pathStatus(), c.status);
    const Vector3 end = a->transform().position();
    if (c.status == NavMeshPathStatus::PathComplete) {
      EXPECT_NEAR(end.z, 12, 1e-3);
    } else {
      // Stopped on its own side, at the point closest to the target it can reach.
      EXPECT_LT(end.z, 5 - 0.25f);
      EXPECT_GT(end.z, 3.5f);
      EXPECT_NEAR(end.x, 0, 0.75f);
      EXPECT_EQ(a->velocity(), Vector3::zero());
    }
    engine.Destroy(level);
    Frames(1);
    level = Make("Level");
  }
}

TEST_F(NavMeshTest, ADestinationOffTheMeshGoesToTheNearestPointOfIt) {
  struct Case {
    const char* what;
    Vector3 destination;
    Vector3 expect;  // x, z of where the agent ends: within a cell, and a radius short of the border
  };
  const Case cases[] = {
      {"beyond the floor's edge", {30, 0, 0}, {19.5f, 0, 0}},
      {"inside a building", {10, 0, 10}, {10, 0, 7.5f}},
      {"high above the floor", {-10, 25, 0}, {-10, 0, 0}},
      {"inside a low crate, below its roof", {-10, 0, -10}, {-10, 0, -7.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Floor();
    Box("Building", {10, 5, 11}, {6, 10, 6});
    Box("Crate", {-10, 0.75f, -11}, {6, 1.5f, 6});  // its roof is walkable, and out of reach
    Surface();
    NavMeshAgent* a = Agent("Walker", {0, 0, 0}, 5);
    ASSERT_TRUE(a->SetDestination(c.destination));
    WalkUntilArrived(a, 20, [] {});
    const Vector3 end = a->transform().position();
    EXPECT_NEAR(end.x, c.expect.x, 1.0f);
    EXPECT_NEAR(end.z, c.expect.z, 1.0f);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    engine.Destroy(level);
    Frames(1);
    level = Make("Level");
  }
}

TEST_F(NavMeshTest, TwoAgentsCrossingHeadOnPassWithoutOverlapping) {
  Floor();
  Surface();
  NavMeshAgent* a = Agent("A", {-6, 0, 0});
  NavMeshAgent* b = Agent("B", {6, 0, 0});
  a->SetDestination({6, 0, 0});
  b->SetDestination({-6, 0, 0});
  float closest = 1e9f;
  for (int i = 0; i < 8 * 60; ++i) {
    Frames(1);
    closest = std::min(closest, Vector3::Distance(a->transform().position(), b->transform().position()));
  }
  EXPECT_GE(closest, (a->radius + b->radius) * 0.95f);
  EXPECT_NEAR(a->transform().position().x, 6, 0.1f);
  EXPECT_NEAR(b->transform().position().x, -6, 0.1f);
}

TEST_F(NavMeshTest, AnAgentAcceleratesTurnsAndStopsAtItsStoppingDistance) {
  Floor();
  Surface();
  NavMeshAgent* a = Agent("Walker", {0, 0, 0}, 2);
  a->acceleration = 4;
  a->stoppingDistance = 1.5f;
  a->transform().SetEulerAngles({0, 90, 0});
  a->SetDestination({0, 0, 10});
  Seconds(0.2);
  EXPECT_NEAR(a->velocity().z, 0.8f, 0.1f);  // 4 m/s² for 0.2 s
  Seconds(2);
  EXPECT_NEAR(a->velocity().z, 2, 1e-3);
  EXPECT_NEAR(a->velocity().x, 0, 1e-3);
  EXPECT_NEAR(a->transform().forward().z, 1, 1e-3);
  Seconds(6);
  EXPECT_EQ(a->velocity(), Vector3::zero());
  EXPECT_LE(a->remainingDistance(), 1.5f);
  EXPECT_GT(a->remainingDistance(), 1.4f);
  const Vector3 rest = a->transform().position();
  Frames(30);
  EXPECT_EQ(a->transform().position(), rest);
}

TEST_F(NavMeshTest, StoppedWarpedAndMovedAgentsStayWhereTheyArePut) {
  Floor();
  Surface();
  NavMeshAgent* a = Agent("Walker", {0, 0, 0});
  a->SetDestination({0, 0, 15});
  Seconds(1);
  a->isStopped = true;
  Seconds(0.5);
  const Vector3 held = a->transform().position();
  Seconds(1);
  EXPECT_EQ(a->transform().position(), held);
  EXPECT_EQ(a->velocity(), Vector3::zero());
  a->isStopped = false;
  Seconds(0.5);
  EXPECT_GT(a->transform().position().z, held.z);

  // Moved by a script: it goes on from there.
  a->transform().SetPosition({5, 0, 0});
  Seconds(0.5);
  EXPECT_NEAR(a->transform().position().x, 5, 0.5f);
  EXPECT_GT(a->transform().position().z, 0.5f);

  // Moved after arriving: it walks back to its destination.
  Seconds(8);
  EXPECT_NEAR(a->transform().position().z, 15, 1e-3);
  a->transform().SetPosition({0, 0, 10});
  Seconds(3);
  EXPECT_NEAR(a->transform().position().z, 15, 1e-3);

  ASSERT_TRUE(a->Warp({-5, 0, -5}));
  EXPECT_FALSE(a->hasPath());
  Seconds(1);
  EXPECT_NEAR(a->transform().position().x, -5, 1e-4);
  EXPECT_NEAR(a->transform().position().z, -5, 1e-4);
  EXPECT_EQ(a->velocity(), Vector3::zero());
}

TEST_F(NavMeshTest, AnAgentStandingInSceneryIsPutBesideItAndOneFarFromEveryMeshIsRefused) {
  Floor();
  Box("Kiosk", {0, 1, 5}, {3, 2, 3});
  Surface();
  NavMeshAgent* inside = Agent("Vendor", {0, 0, 5});
  ASSERT_TRUE(inside->isOnNavMesh());
  EXPECT_TRUE(engine.log.Contains("Vendor (NavMeshAgent): it stands off the navigation mesh; put on it"));
  ASSERT_TRUE(inside->SetDestination({0, 0, 12}));
  Seconds(5);
  EXPECT_NEAR(inside->transform().position().z, 12, 1e-3);

  NavMeshAgent* a = Agent("Bird", {0, 30, 0});
  EXPECT_FALSE(a->SetDestination({1, 0, 1}));
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_TRUE(engine.log.Contains("Bird (NavMeshAgent.SetDestination): the agent is not on a navigation mesh"));
}

// Ten agents through a doorway, crossing each other: every position every frame.
struct CrowdRun : NavMeshTest {
  void TestBody() override {}
  std::vector<Vector3> Trace() {
    Floor();
    Wall("WallLeft", -20, -1.5f, 0);
    Wall("WallRight", 1.5f, 20, 0);
    Surface();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
      const float side = i % 2 ? 1.0f : -1.0f;
      NavMeshAgent* a = Agent("A" + std::to_string(i), {static_cast<float>(i) - 5, 0, -6 * side}, 2.5f + 0.1f * i);
      a->SetDestination({5 - static_cast<float>(i), 0, 6 * side});
      agents.push_back(a);
    }
    std::vector<Vector3> trace;
    for (int f = 0; f < 600; ++f) {
      Frames(1);
      for (NavMeshAgent* a : agents) trace.push_back(a->transform().position());
    }
    return trace;
  }
};

TEST(NavMeshDeterminism, TheSameSceneGivesTheSamePositionsEveryRun) {
  const std::vector<Vector3> first = CrowdRun().Trace();
  const std::vector<Vector3> second = CrowdRun().Trace();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
  EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace wm

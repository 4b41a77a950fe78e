// Navigation: baking the largest level of the gameplay scene, a path query around a wall,
// and a crowd step of 50 agents.

#include <benchmark/benchmark.h>

#include "app/content_dir.h"
#include "app/session.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_bake.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"
#include "platform/store/key_value_store.h"

namespace wm {
namespace {

// The level of the gameplay scene whose scenery covers the most ground.
NavGeometry LargestLevelGeometry() {
  RegisterAllTypes();
  SessionSetup setup;
  setup.content = BundledContentDir();
  Session session(setup, nullptr);
  session.engine().store().SetInt("key", 1);
  session.LoadFirstScene("1");
  NavGeometry best;
  float bestArea = -1;
  for (int n = 1;; ++n) {
    GameObject* root = session.engine().FindPreferActive("Level" + std::to_string(n));
    if (!root) break;
    root->SetActive(true);  // what the level chooser does; the bake reads active scenery
    NavGeometry g = CollectNavGeometry(*root);
    const float area = (g.max.x - g.min.x) * (g.max.z - g.min.z);
    if (area > bestArea) bestArea = area, best = std::move(g);
  }
  return best;
}

// Target: at most 50 ms at the levels' cell size.
void BM_BakeLargestLevel(benchmark::State& state) {
  const NavGeometry g = LargestLevelGeometry();
  NavBakeSettings s;
  s.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  int polys = 0;
  for (auto _ : state) {
    NavBakeResult r = BakeNavMesh(g, s);
    if (!r.ok()) state.SkipWithError(r.error.c_str());
    polys = r.polygons;
  }
  state.counters["polygons"] = polys;
  state.counters["triangles"] = g.triangleCount();
}
// Argument: cell size in centimetres (the levels bake at 25). Wall time: the tiles bake on several threads.
BENCHMARK(BM_BakeLargestLevel)->Arg(25)->Arg(30)->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 40 x 40 m floor with a wall across the middle and a row of pillars: the ground of the tests.
NavGeometry WalledFloor() {
  NavGeometry g;
  auto box = [&g](Vector3 c, Vector3 size) {
    const Vector3 h = size * 0.5f;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
      corners[i] = {c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
    g.AddBox(corners);
  };
  box({0, -0.5f, 0}, {40, 1, 40});
  box({0, 1, 0}, {24, 2, 0.5f});
  for (int i = 0; i < 8; ++i) box({-14.0f + 4.0f * static_cast<float>(i), 1, 8}, {1, 2, 1});
  return g;
}

std::unique_ptr<NavMesh> WalledMesh() {
  NavBakeResult r = BakeNavMesh(WalledFloor(), {});
  return NavMesh::FromData(r.data);
}

// Target: at most 10 µs. From in front of the wall to behind it, around its end.
void BM_PathAroundAWall(benchmark::State& state) {
  auto mesh = WalledMesh();
  size_t corners = 0;
  for (auto _ : state) {
    NavPath p = mesh->FindPath({0, 0, -6}, {0, 0, 12});
    corners = p.corners.size();
    benchmark::DoNotOptimize(p.corners.data());
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_PathAroundAWall)->Unit(benchmark::kMicrosecond);

// Target: at most 0.3 ms. 50 agents in two groups crossing through each other and the
// pillars, one crowd step of 0.02 s each iteration (re-sent when they arrive).
void BM_CrowdStep50(benchmark::State& state) {
  auto mesh = WalledMesh();
  NavCrowd crowd(*mesh, 64, 2);
  std::vector<int> agents;
  std::vector<Vector3> goals;
  for (int i = 0; i < 50; ++i) {
    const float x = -15.0f + 0.6f * static_cast<float>(i % 25) * 2, z = i < 25 ? 4.0f : 16.0f;
    agents.push_back(crowd.Add({x, 0, z}, NavAgentParams{0.4f, 2, 3, 8}));
    goals.push_back({-x, 0, i < 25 ? 16.0f : 4.0f});
    crowd.SetTarget(agents.back(), goals.back());
  }
  int steps = 0;
  for (auto _ : state) {
    crowd.Step(0.02f);
    if (++steps % 400 == 0)
      for (size_t i = 0; i < agents.size(); ++i) {
        goals[i] = {-goals[i].x, 0, 20.0f - goals[i].z};
        crowd.SetTarget(agents[i], goals[i]);
      }
  }
  int placed = 0, moving = 0;
  for (int a : agents) {
    placed += a >= 0;
    moving += a >= 0 && crowd.State(a).velocity.magnitude() > 0.1f;
  }
  state.counters["agents"] = placed;
  state.counters["moving"] = moving;
}
BENCHMARK(BM_CrowdStep50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wm

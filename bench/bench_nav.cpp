// Navigation: baking the largest level of the gameplay scene, a path query around a wall,
// and a crowd step of 50 agents.

#include <benchmark/benchmark.h>

#include "app/content_dir.h"
#include "app/session.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_bake.h"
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

// Target: at most 50 ms.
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
BENCHMARK(BM_BakeLargestLevel)->Arg(20)->Arg(25)->Arg(30)->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wm

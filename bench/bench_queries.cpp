// Scene queries on a 10,000-object scene (1,000 roots with 9 children each): the index the
// engine keeps against the depth-first walk of the loaded scenes they were answered by before.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"

namespace wm {
namespace {

class Marked : public Behaviour {
  WM_COMPONENT(Marked, Behaviour)
};

// The player is the last object of the scene, 100 enemies are spread over it.
struct TaggedScene {
  Engine engine;
  TaggedScene() {
    for (int r = 0; r < 1000; ++r) {
      GameObject* root = engine.CreateGameObject("R" + std::to_string(r));
      for (int c = 0; c < 9; ++c) {
        GameObject* go = engine.CreateGameObject("C" + std::to_string(c), root);
        if ((r * 9 + c) % 100 == 50) go->tag = "Enemy";
      }
    }
    GameObject* last = engine.scenes.activeScene().rootObjects().back()->children().back().get();
    last->tag = "Player";
    last->AddComponent<Marked>();
  }
};

void BM_FindWithTag10k(benchmark::State& state) {
  TaggedScene scene;
  const std::string tag = "Player";
  for (auto _ : state) benchmark::DoNotOptimize(scene.engine.FindWithTag(tag));
}
BENCHMARK(BM_FindWithTag10k);

// The walk FindWithTag did before the index, for comparison.
void BM_FindWithTag10kByWalk(benchmark::State& state) {
  TaggedScene scene;
  const std::string tag = "Player";
  for (auto _ : state) {
    GameObject* found = nullptr;
    scene.engine.ForEachObject([&](GameObject& go) {
      if (!found && go.activeInHierarchy() && go.tag == tag) found = &go;
    });
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindWithTag10kByWalk)->Unit(benchmark::kMicrosecond);

void BM_FindGameObjectsWithTag10k(benchmark::State& state) {
  TaggedScene scene;
  const std::string tag = "Enemy";
  for (auto _ : state) benchmark::DoNotOptimize(scene.engine.FindGameObjectsWithTag(tag));
}
BENCHMARK(BM_FindGameObjectsWithTag10k);

void BM_FindObjectOfType10k(benchmark::State& state) {
  TaggedScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.engine.FindObjectOfType<Marked>());
}
BENCHMARK(BM_FindObjectOfType10k);

// One object made and removed between queries: the scene order is worked out again each time.
void BM_FindWithTag10kAfterAChange(benchmark::State& state) {
  TaggedScene scene;
  const std::string tag = "Player";
  for (auto _ : state) {
    scene.engine.DestroyNow(*scene.engine.CreateGameObject("Spawned"));
    benchmark::DoNotOptimize(scene.engine.FindWithTag(tag));
  }
}
BENCHMARK(BM_FindWithTag10kAfterAChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wm

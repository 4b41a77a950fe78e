// A town at scale: n objects in the game's usual proportions, each frame with one physics
// step. Per ten objects: two walkers (navigation agent, patrol, animator fed every frame),
// one trigger zone, four solid props and three bare objects (scenery, markers). Reported per
// object: the frame's time, and the heap the objects hold once settled.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/heap_count.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/install.h"
#include "platform/physics/colliders.h"
#include "world/NM_Patrol.h"

namespace wm {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Town {
  Engine engine;
  long long heldBytes = 0;

  explicit Town(int n) {
    engine.log.capture = false;
    engine.time.fixedDeltaTime = kFrame;
    InstallEngineModules(engine);
    GameObject* far = engine.CreateGameObject("FarPoint");
    far->transform().localPosition = {5000, 0, 5000};
    bench_heap::Start();
    const int side = 300;
    for (int i = 0; i < n; ++i) {
      GameObject* go = engine.CreateGameObject("Thing");
      go->SetActive(false);
      go->transform().localPosition = {2.0f * static_cast<float>(i % side), 0, 2.0f * static_cast<float>(i / side)};
      switch (i % 10) {
        case 0:
        case 1: {
          go->AddComponent<NavMeshAgent>();
          go->AddComponent<Animator>();
          go->AddComponent<NM_Patrol>()->points.push_back(&far->transform());
          break;
        }
        case 2: {
          auto* zone = go->AddComponent<BoxCollider>();
          zone->size = {1.5f, 2, 1.5f};
          zone->isTrigger = true;
          break;
        }
        case 3:
        case 4:
        case 5:
        case 6: go->AddComponent<BoxCollider>()->size = {0.5f, 1, 0.5f}; break;
        default: break;
      }
      go->SetActive(true);
    }
    engine.RunFrames(3, kFrame);  // starts, first steps: the steady state
    heldBytes = bench_heap::Stop();
  }
};

void BM_TownFrame(benchmark::State& state) {
  RegisterAllTypes();
  const int n = static_cast<int>(state.range(0));
  Town town(n);
  for (auto _ : state) town.engine.Frame(kFrame);
  state.counters["s_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["heap_bytes_per_object"] = static_cast<double>(town.heldBytes) / n;
}
BENCHMARK(BM_TownFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wm

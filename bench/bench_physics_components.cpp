// Physics through the component layer: a whole frame with one physics step, N trigger
// boxes (BoxCollider size 2) on a 4 m grid and N spheres crossing them, moved by their own
// FixedUpdate (transform-placed colliders) or by rigid bodies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace wm {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

long long g_hooks = 0;

class ZoneCounter : public Behaviour {
  WM_COMPONENT(ZoneCounter, Behaviour)
  void OnTriggerEnter(Collider&) override { ++g_hooks; }
  void OnTriggerExit(Collider&) override { ++g_hooks; }
};

// Runs along x between two bounds at 6 m/s, by its transform or through its rigid body.
class Runner : public Behaviour {
  WM_COMPONENT(Runner, Behaviour)
  float speed = 6, low = -2, high = 0;
  Rigidbody* body = nullptr;
  void Start() override { body = GetComponent<Rigidbody>(); }
  void FixedUpdate() override {
    Vector3& p = transform().localPosition;
    if (p.x > high) speed = -std::fabs(speed);
    if (p.x < low) speed = std::fabs(speed);
    if (body) {
      body->SetVelocity({speed, 0, 0});
    } else {
      p.x += speed * engine().time.deltaTime();
    }
  }
};

struct Field {
  Engine engine;
  int side = 1;

  Field(int zones, int runners, bool rigid) {
    engine.log.capture = false;
    engine.time.fixedDeltaTime = kFrame;
    InstallPhysics(engine);
    int count = std::max(1, std::max(zones, runners));
    side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    int rows = (count + side - 1) / side;
    for (int i = 0; i < zones; ++i) {
      GameObject* go = engine.CreateGameObject("Zone");
      go->SetActive(false);
      go->transform().localPosition = {4.0f * (i % side), 0, 4.0f * (i / side)};
      auto* box = go->AddComponent<BoxCollider>();
      box->size = {2, 2, 2};
      box->isTrigger = true;
      go->AddComponent<ZoneCounter>();
      go->SetActive(true);
    }
    for (int j = 0; j < runners; ++j) {
      GameObject* go = engine.CreateGameObject("Runner");
      go->SetActive(false);
      go->transform().localPosition = {-2.0f + static_cast<float>(std::fmod(j * 1.37, side * 4.0)), 0,
                                       4.0f * (j % rows)};
      go->AddComponent<SphereCollider>()->radius = 0.3f;
      if (rigid) go->AddComponent<Rigidbody>()->useGravity = false;
      auto* runner = go->AddComponent<Runner>();
      runner->speed = j % 2 == 0 ? 6.0f : -6.0f;
      runner->high = side * 4.0f - 2.0f;
      go->SetActive(true);
    }
    engine.RunFrames(2, kFrame);  // starts, first overlaps
  }
};

void RunFrames(benchmark::State& state, Field& field) {
  g_hooks = 0;
  for (auto _ : state) field.engine.Frame(kFrame);
  state.counters["hooks/frame"] =
      benchmark::Counter(static_cast<double>(g_hooks) / static_cast<double>(state.iterations()));
}

// The target case: 1,000 zones and 1,000 runners, one physics step per frame, under 1 ms.
void BM_FrameZonesAndRunners(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)), false);
  RunFrames(state, field);
}
BENCHMARK(BM_FrameZonesAndRunners)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same runners without zones: what the zones add is the difference.
void BM_FrameRunnersOnly(benchmark::State& state) {
  Field field(0, static_cast<int>(state.range(0)), false);
  RunFrames(state, field);
}
BENCHMARK(BM_FrameRunnersOnly)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Runners moved by rigid bodies: integration and the write-back to transforms.
void BM_FrameZonesAndRigidRunners(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)), true);
  RunFrames(state, field);
}
BENCHMARK(BM_FrameZonesAndRigidRunners)->Arg(1000)->Unit(benchmark::kMicrosecond);

// An aim check across the field through Physics::Raycast.
void BM_PhysicsRaycastThroughComponents(benchmark::State& state) {
  Field field(1000, 0, false);
  RaycastHit hit;
  float z = 0;
  for (auto _ : state) {
    z = z > 120 ? 0 : z + 0.7f;
    benchmark::DoNotOptimize(
        Physics::Raycast({-10, 0.5f, z}, {1, 0, 0.05f}, hit, 200, Physics::kAllLayers, QueryTriggers::Collide));
  }
}
BENCHMARK(BM_PhysicsRaycastThroughComponents);

}  // namespace
}  // namespace wm

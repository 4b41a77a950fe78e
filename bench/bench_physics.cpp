// Physics step cost: N trigger boxes (half extents 1) on a grid 4 m apart, each with a
// sphere (radius 0.3) swinging in and out of it, moved before every step as a game does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/physics_world.h"

namespace wm {
namespace {

struct SwingScene {
  PhysicsWorld world;
  std::vector<BodyId> spheres;
  std::vector<Vector3> homes;
  float time = 0;

  explicit SwingScene(int count) {
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
      Vector3 home{4.0f * static_cast<float>(i % side), 0, 4.0f * static_cast<float>(i / side)};
      BodyDesc box;
      box.shape = Shape::Box({1, 1, 1});
      box.pose.position = home;
      box.trigger = true;
      world.AddBody(box);
      BodyDesc ball;
      ball.shape = Shape::Sphere(0.3f);
      ball.pose.position = home;
      spheres.push_back(world.AddBody(ball));
      homes.push_back(home);
    }
  }

  // Each sphere swings 1.6 m either side of its box, in and out of it, phases spread out.
  void MoveSpheres() {
    time += 0.02f;
    for (size_t i = 0; i < spheres.size(); ++i) {
      float phase = time * 3.0f + static_cast<float>(i) * 0.37f;
      Pose p;
      p.position = homes[i] + Vector3{1.6f * std::sin(phase), 0.2f * std::cos(phase), 0};
      world.SetPose(spheres[i], p);
    }
  }
};

void BM_PhysicsStepMovingSpheres(benchmark::State& state) {
  SwingScene scene(static_cast<int>(state.range(0)));
  size_t events = 0;
  for (auto _ : state) {
    scene.MoveSpheres();
    events += scene.world.Step().size();
  }
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_PhysicsStepMovingSpheres)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Step alone, with the spheres moved outside the timed region.
void BM_PhysicsStepOnly(benchmark::State& state) {
  SwingScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    scene.MoveSpheres();
    state.ResumeTiming();
    benchmark::DoNotOptimize(scene.world.Step().data());
  }
}
BENCHMARK(BM_PhysicsStepOnly)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A ray across the 1000-box field, the kind an aim check casts each frame.
void BM_PhysicsRaycastAcrossField(benchmark::State& state) {
  SwingScene scene(1000);
  scene.MoveSpheres();
  float z = 0;
  for (auto _ : state) {
    z = z > 120 ? 0 : z + 0.7f;
    benchmark::DoNotOptimize(scene.world.Raycast({-10, 0.5f, z}, {1, 0, 0.05f}, 200));
  }
}
BENCHMARK(BM_PhysicsRaycastAcrossField)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace wm

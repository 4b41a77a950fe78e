/*
 * Times two ways of filling an engine with objects: loading a 10,000-object scene from a JSON
 * file, and copying a 20-object template that was read once. Both texts come from the same object
 * builder, so objects in either case carry the same two components and fields. Each benchmark
 * registers those component types before it loads text that names them. Making and destroying
 * engines happens outside the loop or while the timer is paused.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/scene/scene_file.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

enum class BenchGait { Walk, Run };

}  // namespace
}  // namespace wm

WM_ENUM(wm::BenchGait, {"Walk", 0}, {"Run", 1})

namespace wm {
namespace {

class BenchMover : public Behaviour {
  WM_COMPONENT(BenchMover, Behaviour)
  float speed = 0;
  int32_t laps = 0;
  std::string label;
  BenchGait gait = BenchGait::Walk;
  void Update() override { laps++; }
  static void Reflect(TypeInfo<BenchMover>& t) {
    t.Field("speed", &BenchMover::speed).Field("laps", &BenchMover::laps);
    t.Field("label", &BenchMover::label).Field("gait", &BenchMover::gait);
  }
};

// Both references are filled from one path: target takes the object itself, mover the BenchMover
// on it.
class BenchLink : public Behaviour {
  WM_COMPONENT(BenchLink, Behaviour)
  Ref<GameObject> target;
  Ref<BenchMover> mover;
  Vector3 offset;
  Color tint;
  static void Reflect(TypeInfo<BenchLink>& t) {
    t.Field("target", &BenchLink::target).Field("mover", &BenchLink::mover);
    t.Field("offset", &BenchLink::offset).Field("tint", &BenchLink::tint);
  }
};

void RegisterBenchTypes() {
  Registry::Global().Register<BenchMover>();
  Registry::Global().Register<BenchLink>();
}

// One object: a mover and a link to `target` (a path), with a few values set.
std::string BenchObject(const std::string& name, int i, const std::string& target, const std::string& children = "") {
  // The number i gives each object its values: 1234 becomes position (34, 0, 12), laps 1234 and
  // label "m1234". Names and paths go into the JSON unescaped, so they must hold no quotes or
  // backslashes.
  std::string s = R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(i % 100) + R"(, 0, )" +
                  std::to_string(i / 100) + R"(]}, "components": [{"type": "BenchMover", "speed": 1.5, "laps": )" +
                  std::to_string(i) + R"(, "label": "m)" + std::to_string(i) + R"(", "gait": "Run"},
      {"type": "BenchLink", "target": ")" +
                  target + R"(", "mover": ")" + target + R"(", "offset": [0, 1, 0],
       "tint": [1, 0.5, 0.25, 1]}])";
  if (!children.empty()) s += R"(, "children": [)" + children + "]";
  return s + "}";
}

// 1,000 roots with 9 children each; every child links to its root, every root to the previous root.
std::string BigScene() {
  std::string s = R"({"objects": [)";
  for (int r = 0; r < 1000; ++r) {
    std::string root = "R" + std::to_string(r);
    std::string children;
    for (int c = 0; c < 9; ++c) children += (c ? "," : "") + BenchObject("C" + std::to_string(c), r * 10 + c + 1, root);
    // R0 has no previous root and links to itself. Numbers run without gaps or repeats: root 12
    // takes 120 and its children 121 to 129, up to 9999 for the last child.
    s += (r ? "," : "") + BenchObject(root, r * 10, r ? "R" + std::to_string(r - 1) : root, children);
  }
  return s + "]}";
}

// 20 objects: a root, four arms, fifteen parts on the arms; parts link to their arm.
std::string TwentyObjectTemplate() {
  std::string arms;
  for (int a = 0; a < 4; ++a) {
    std::string arm = "Rig/A" + std::to_string(a);
    std::string parts;
    // Three arms with four parts and one with three make 15; with the root and the arms that is
    // the 20 the benchmark checks for.
    for (int p = 0; p < (a < 3 ? 4 : 3); ++p)
      parts += (p ? "," : "") + BenchObject("P" + std::to_string(p), a * 5 + p + 1, arm);
    arms += (a ? "," : "") + BenchObject("A" + std::to_string(a), a * 5, "Rig", parts);
  }
  return R"({"objects": [)" + BenchObject("Rig", 0, "Rig", arms) + "]}";
}

struct ScratchContent {
  ScratchContent() {
    dir = fs::temp_directory_path() / ("waymark-bench-scene-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // load opens it.
    std::ofstream(dir / "scenes" / "Big.json") << BigScene();
  }
  ~ScratchContent() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

// Read, check, build and wake a 10,000-object scene file (two components each).
void BM_LoadSceneFile10k(benchmark::State& state) {
  RegisterBenchTypes();
  ScratchContent content;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    InstallContent(*engine, content.dir);
    state.ResumeTiming();
    bool ok = engine->scenes.LoadSceneNow("Big");
    state.PauseTiming();
    if (!ok || engine->scenes.activeScene().rootObjects().size() != 1000) state.SkipWithError("scene did not load");
    // Destroyed here, while the timer is paused; left to the end of the loop body, the teardown
    // would be timed as part of the load.
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSceneFile10k)->Unit(benchmark::kMillisecond);

// One copy of a prepared 20-object template (two components each), woken inside.
void BM_InstantiateTemplate20(benchmark::State& state) {
  RegisterBenchTypes();
  Engine engine;
  Template& rig = LoadTemplate(engine, "Rig", TwentyObjectTemplate());
  if (rig.tree->objects.size() != 20) state.SkipWithError("template is not 20 objects");
  GameObject* holder = engine.CreateGameObject("Holder");
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Instantiate(rig, holder));
    // Copies pile up under the holder, so it is replaced after 1,000 of them (20,000 objects),
    // outside the timing.
    if (++made == 1000) {
      state.PauseTiming();
      engine.DestroyNow(*holder);
      holder = engine.CreateGameObject("Holder");
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateTemplate20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wm

// The renderer: the render snapshot's CPU time per frame for each campaign level, and whole
// frames on llvmpipe at 1280x720 offscreen (draw calls, triangles) for synthetic worlds of N
// shapes drawn instanced or one draw per shape (each level's frame: bench_level_frames.cpp).
//
// Target: the snapshot of scene "1" at most 200 us a frame.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "app/content_dir.h"
#include "app/session.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_snapshot.h"
#include "platform/scene/assets.h"
#include "platform/store/key_value_store.h"
#include "platform/window/frame_presenter.h"
#include "platform/window/gl_window.h"

namespace wm {
namespace {

constexpr int kLevels = 8;

// Scene "1" with `level` chosen, a few seconds in (the level's start-up has run).
std::unique_ptr<Session> LevelSession(int level) {
  RegisterAllTypes();
  SessionSetup setup;
  setup.content = BundledContentDir();
  auto session = std::make_unique<Session>(setup, nullptr);
  session->engine().log.capture = false;
  session->engine().store().SetInt("openlevel", kLevels);
  session->engine().store().SetInt("key", level);
  session->LoadFirstScene("1");
  session->engine().RunFrames(180);
  return session;
}

void BM_RenderSnapshot(benchmark::State& state) {
  auto session = LevelSession(static_cast<int>(state.range(0)));
  RenderSnapshot snap;
  for (auto _ : state) {
    BuildRenderSnapshot(session->engine(), 1280, 720, snap);
    benchmark::DoNotOptimize(snap.instances.data());
  }
  state.counters["instances"] = static_cast<double>(snap.instances.size());
  state.counters["draws"] = static_cast<double>(snap.drawCalls());
}
BENCHMARK(BM_RenderSnapshot)->DenseRange(1, kLevels)->Unit(benchmark::kMicrosecond);

// One offscreen context for the GL benchmarks.
GlWindow* Offscreen() {
  static GlWindow* window = [] {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return static_cast<GlWindow*>(nullptr);
    WindowOptions o;
    o.width = 1280, o.height = 720, o.hidden = true, o.resizable = false, o.vsync = false;
    std::string error;
    return GlWindow::Open(o, error).release();
  }();
  return window;
}

// Draws frames of `engine` until the benchmark is done; each iteration waits for the GPU.
void DrawFrames(benchmark::State& state, Engine& engine, bool instanced) {
  GlWindow* window = Offscreen();
  if (!window) return state.SkipWithError("no offscreen GL context");
  FramePresenter presenter;
  std::string error;
  if (!presenter.Init(window->dialect(), BundledContentDir(), error)) return state.SkipWithError(error.c_str());
  presenter.renderer().instanced = instanced;
  for (auto _ : state) {
    presenter.Draw(engine, 1280, 720);
    gl.Finish();
  }
  state.counters["draw_calls"] = presenter.renderer().stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(presenter.renderer().stats().triangles);
}

// N lit boxes and spheres in rows of 5 materials under a sun, the camera looking over them.
void BM_GlShapes(benchmark::State& state) {
  Engine engine;
  GameObject* eye = engine.CreateGameObject("Eye");
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>();
  eye->transform().localPosition = {0, 12, -20};
  eye->transform().LookAt(Vector3{0, 0, 20});
  engine.CreateGameObject("Sun")->AddComponent<Light>()->transform().SetLocalEulerAngles({50, -30, 0});
  Material* mats[5];
  for (int m = 0; m < 5; ++m) {
    mats[m] = engine.Service<AssetLibrary>().GetOrCreate<Material>("m" + std::to_string(m));
    mats[m]->baseColor = {0.2f * m, 0.5f, 1 - 0.2f * m, 1};
  }
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* go = engine.CreateGameObject("S");
    const int side = static_cast<int>(std::sqrt(static_cast<double>(n))) + 1;
    go->transform().localPosition = {static_cast<float>(i % side - side / 2) * 1.6f, 0.5f,
                                     static_cast<float>(i / side) * 1.6f};
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = i % 2 ? PrimitiveMesh::Sphere : PrimitiveMesh::Box;
    r->material = mats[i % 5];
  }
  DrawFrames(state, engine, state.range(1) != 0);
}
BENCHMARK(BM_GlShapes)
    ->ArgsProduct({{250, 1000, 5000}, {1, 0}})
    ->ArgNames({"shapes", "instanced"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace wm

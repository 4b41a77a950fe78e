// Each bundled level drawn at 1280x720 on the GL renderer (offscreen; on this machine
// llvmpipe): the frame's time from its start moment, and what the camera sees then -
// renderers and triangles in view, draw calls.
//
// Targets per level: at most 16 ms a frame (median), 3,000 renderers and 150,000
// triangles in view. Run with SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=3.0.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/content_dir.h"
#include "app/runner.h"
#include "app/script.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/render/geometry.h"
#include "platform/ui/screen.h"
#include "platform/window/frame_presenter.h"
#include "platform/window/gl_window.h"

namespace wm {
namespace {

// Plays a scripted run through the menus into one level, then times repeated draws of a single
// moment of it. The benchmark loop sits inside the run's after-frame hook, so the engine stands
// still while it draws and each iteration shows the same scene. The counters come from the
// snapshot of the last draw. Window and presenter live in an inner block that closes before SDL
// shuts down.
constexpr int kWidth = 1280, kHeight = 720;

void BM_LevelFrame(benchmark::State& state) {
  const std::string level = "Level" + std::to_string(state.range(0));
  RegisterAllTypes();
  // The hint must be set before SDL_Init; a driver named in the environment wins.
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return state.SkipWithError(SDL_GetError());
  {
    WindowOptions o;
    // With vsync on, the swap could wait for the display and the time would no longer be the
    // frame's own cost.
    o.width = kWidth, o.height = kHeight, o.hidden = true, o.resizable = false, o.vsync = false;
    std::string error;
    auto window = GlWindow::Open(o, error);
    FramePresenter presenter;
    if (!window || !presenter.Init(window->dialect(), BundledContentDir(), error)) {
      SDL_Quit();
      return state.SkipWithError(error.c_str());
    }
    // For argument 3 the second click goes to LevelSelect/Canvas/Levels/Level3 and later ones to
    // paths under Level3/UI.
    const Script script = ParseScript(R"({ "start": "Menu", "prefs": { "openlevel": 8 }, "until": { "time": 30 },
      "steps": [ { "at": 0, "click": "Menu/Canvas/Play" }, { "at": 0.01, "click": "LevelSelect/Canvas/Levels/)" +
                                      level + R"(" },
                 { "at": 1.0, "click": ")" +
                                      level + R"(/UI/CutsceneCanvas/CutSceneSkip" },
                 { "at": 2.5, "click": ")" +
                                      level + R"(/UI/PopCanvas/StartOK" },
                 { "at": 6.0, "click": ")" +
                                      level + R"(/UI/PopCanvas/StartOK" } ] })");
    RunOptions run;
    run.scenes = BundledContentDir();
    run.stopAt = 7.0;
    bool measured = false;
    run.afterFrame = [&](Engine& engine) {
      // Waits for the last step before stopAt: with a dt of 20, from 6.98 s on. The flag keeps
      // later frames out, as a benchmark state can be looped over only once.
      if (engine.time.unscaledTime() + script.dt * 1e-3 < *run.stopAt || measured) return;
      measured = true;
      engine.Service<Screen>() = Screen{kWidth, kHeight};
      for (auto _ : state) {
        presenter.Draw(engine, kWidth, kHeight);
        window->Swap();
      }
      const RenderSnapshot& s = presenter.snapshot();
      const GeometryLibrary& geometry = engine.Service<GeometryLibrary>();
      double triangles = 0, renderers = 0;
      for (const auto* list : {&s.opaque, &s.transparent})
        for (const DrawBatch& b : *list) {
          // A batch of 50 instances with 12 triangles each adds 50 renderers and 600 triangles;
          // one without geometry adds renderers only.
          renderers += b.count;
          if (b.geometry != kNoGeometry)
            triangles += static_cast<double>(geometry.Get(b.geometry).triangleCount()) * b.count;
        }
      state.counters["renderers_in_view"] = renderers;
      state.counters["triangles_in_view"] = triangles;
      state.counters["draw_calls"] = static_cast<double>(s.drawCalls());
      state.counters["culled"] = s.culled;
    };
    RunScript(script, run);
    if (!measured) state.SkipWithError("the run ended before the level started");
  }
  SDL_Quit();
}
// Median and max are taken over the three repetitions' mean frame times, so a single slow frame
// does not show up as the max.
BENCHMARK(BM_LevelFrame)
    ->DenseRange(1, 8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
}  // namespace wm

// The UI on the CPU: laying out and batching the busiest HUD, laying out text, and what the
// developer overlay's frame measurement costs (closed: nothing to measure).

#include <benchmark/benchmark.h>

#include <string>

#include "app/content_dir.h"
#include "app/session.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/core/frame_profile.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_batch.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_layout.h"

namespace wm {
namespace {

// Level 1 playing: the HUD, the on-foot controls and the objective list opened over them.
struct BusyHud {
  Session session;
  BusyHud() : session(Setup(), nullptr) {
    Engine& e = session.engine();
    e.log.capture = false;
    e.store().SetInt("key", 1);
    session.LoadFirstScene("1");
    while (!ClickPath(e, "Level1/UI/PopCanvas/StartOK")) e.Frame(1.0f / 60);
    e.RunFrames(30, 1.0f / 60);
    if (auto* list = e.FindObjectOfType<Dropdown>()) list->Show();
    e.RunFrames(2, 1.0f / 60);
  }
  static SessionSetup Setup() {
    RegisterAllTypes();
    SessionSetup setup;
    setup.content = BundledContentDir();
    return setup;
  }
};

// Target: at most 50 us per frame.
void BM_UiBatchBusiestHud(benchmark::State& state) {
  BusyHud hud;
  Engine& e = hud.session.engine();
  e.Service<Screen>() = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  UiLayout layout;
  UiBatch batch;
  for (auto _ : state) {
    LayoutUi(e, layout);
    batch.Clear();
    BatchUi(e, layout, batch);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  state.counters["widgets"] = static_cast<double>(layout.elements.size());
  state.counters["quads"] = static_cast<double>(batch.quadCount());
}
BENCHMARK(BM_UiBatchBusiestHud)->Args({1920, 1080})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);

// Target: at most 20 us for 1,000 glyphs.
void BM_TextLayout1000Glyphs(benchmark::State& state) {
  FontAtlas font;
  font.Load((BundledContentDir() / "fonts" / "DejaVuSans.ttf").string());
  std::string text;
  const std::string words = "Reach the market before the bell, then find the vendor by the fountain. ";
  while (text.size() < 1000) text += words;
  text.resize(1000);
  const TextStyle style{26, TextAnchor::UpperLeft, true};
  TextLayout out;
  LayoutText(font, text, UiRect{0, 0, 1200, 1000}, style, out);  // rasterises the glyphs once
  for (auto _ : state) {
    LayoutText(font, text, UiRect{0, 0, 1200, 1000}, style, out);
    benchmark::DoNotOptimize(out.glyphs.data());
  }
  state.counters["lines"] = static_cast<double>(out.lines.size());
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TextLayout1000Glyphs)->Unit(benchmark::kMicrosecond);

// Target: the overlay closed (no profile) costs nothing measurable against a frame.
void BM_FrameOverlay(benchmark::State& state) {
  BusyHud hud;
  Engine& e = hud.session.engine();
  FrameProfile profile;
  e.profile = state.range(0) ? &profile : nullptr;
  for (auto _ : state) e.Frame(1.0f / 60);
  e.profile = nullptr;
}
BENCHMARK(BM_FrameOverlay)->Arg(0)->Arg(1)->ArgName("open")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wm

// The bundled campaign headless: loading the gameplay scene, and the autoplay bot
// winning every level from the main menu (game seconds played per wall second).

#include <benchmark/benchmark.h>

#include "app/bot.h"
#include "app/content_dir.h"
#include "app/session.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"

namespace wm {
namespace {

SessionSetup CampaignSetup() {
  RegisterAllTypes();
  SessionSetup setup;
  setup.content = BundledContentDir();
  return setup;
}

// Target: at most 100 ms.
void BM_LoadGameplayScene(benchmark::State& state) {
  for (auto _ : state) {
    Session session(CampaignSetup(), nullptr);
    session.engine().store().SetInt("key", 1);
    session.LoadFirstScene("1");
    benchmark::DoNotOptimize(session.engine().scenes.activeSceneName());
  }
}
BENCHMARK(BM_LoadGameplayScene)->Unit(benchmark::kMillisecond);

// Target: at least 1,000 times faster than real time ("x_realtime" counter).
void BM_AutoplayWholeCampaign(benchmark::State& state) {
  double played = 0;
  int wins = 0;
  for (auto _ : state) {
    Session session(CampaignSetup(), nullptr);
    session.engine().log.capture = false;
    auto bot = MakeCampaignBot(PlayGoal{});
    session.LoadFirstScene("Menu");
    Engine& engine = session.engine();
    while (engine.time.unscaledTime() < 3600) {
      bot->Tick(engine);
      if (bot->Done(engine)) break;
      engine.Frame(1.0f / 60.0f);
    }
    played += engine.time.unscaledTime();
    wins += static_cast<int>(static_cast<CampaignBot&>(*bot).wins().size());
  }
  state.counters["x_realtime"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["wins"] = benchmark::Counter(wins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayWholeCampaign)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wm

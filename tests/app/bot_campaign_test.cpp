// The autoplay bot on the bundled campaign: it wins every level on its own, and
// the whole campaign from the main menu, through the same session `waymark play`
// uses, with no error line in the engine log on the way.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/bot.h"
#include "app/content_dir.h"
#include "app/session.h"
#include "frontend/levelmanager.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"

namespace wm {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevels = 8;

struct Outcome {
  double gameSeconds = 0;
  double wallSeconds = 0;
  std::string errors;
};

// Runs frames the way `play` does (the bot acts before each frame) until the bot is done
// or `limit` seconds of unscaled time have passed.
Outcome Play(Session& session, CampaignBot& bot, double limit) {
  Engine& engine = session.engine();
  const auto wall = std::chrono::steady_clock::now();
  while (!bot.Done(engine) && engine.time.unscaledTime() < limit) {
    bot.Tick(engine);
    engine.Frame(kFrame);
  }
  Outcome out;
  out.gameSeconds = engine.time.unscaledTime();
  out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  for (const LogEntry& e : engine.log.entries)
    if (e.level == LogLevel::Error) out.errors += e.text + "\n";
  return out;
}

SessionSetup CampaignSetup() {
  RegisterAllTypes();
  SessionSetup setup;
  setup.content = BundledContentDir();
  return setup;
}

class BotLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(BotLevelTest, WinsTheLevelFromTheLevelSelectScreen) {
  const int n = GetParam();
  SessionSetup setup = CampaignSetup();
  setup.prefs = {{levelmanager::kOpenLevelKey, n}, {levelmanager::kSelectedLevelKey, n}};
  Session session(setup, nullptr);
  session.LoadFirstScene("levelselecion");
  CampaignBot bot(PlayGoal{n});

  const Outcome out = Play(session, bot, 300);
  EXPECT_EQ(bot.wins().count(n), 1u) << "level " << n << " not won in " << out.gameSeconds << " s";
  EXPECT_EQ(bot.failures(), 0);
  EXPECT_EQ(session.engine().store().GetInt(levelmanager::kOpenLevelKey), n + 1);
  EXPECT_EQ(out.errors, "");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BotLevelTest, ::testing::Range(1, kLevels + 1));

TEST(BotCampaignTest, PlaysTheWholeCampaignFromTheMenu) {
  Session session(CampaignSetup(), nullptr);
  session.LoadFirstScene("Menu");
  CampaignBot bot(PlayGoal{});

  const Outcome out = Play(session, bot, 1800);
  EXPECT_TRUE(bot.Done(session.engine()));
  EXPECT_EQ(bot.wins().size(), static_cast<size_t>(kLevels));
  EXPECT_EQ(bot.failures(), 0);
  EXPECT_EQ(session.engine().store().GetInt(levelmanager::kOpenLevelKey), kLevels + 1);
  EXPECT_EQ(out.errors, "");
  // How much faster than real time the headless campaign ran (the benchmark holds the target).
  RecordProperty("speedup", std::to_string(static_cast<int>(out.gameSeconds / out.wallSeconds)));
  std::printf("campaign: %.1f s of play in %.3f s (%.0fx real time)\n", out.gameSeconds, out.wallSeconds,
              out.gameSeconds / out.wallSeconds);
}

}  // namespace
}  // namespace wm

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
#include "platform/audio/audio_log.h"
#include "platform/core/engine.h"
#include "platform/packages/ads_sdk.h"
#include "platform/scene/reflection.h"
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
// or `limit` seconds of unscaled time have passed. It stops before the frame that would
// carry out the bot's last press, so the level it has just won is still on screen.
Outcome Play(Session& session, CampaignBot& bot, double limit) {
  Engine& engine = session.engine();
  const auto wall = std::chrono::steady_clock::now();
  while (engine.time.unscaledTime() < limit) {
    bot.Tick(engine);
    if (bot.Done(engine)) break;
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

// "Level2/World/Crumbs" reads "active", "inactive" or "gone"; "Path:Type" reads "enabled" or "disabled".
std::string StateOf(Engine& engine, const std::string& what) {
  const auto colon = what.find(':');
  GameObject* go = engine.scenes.activeScene().Find(what.substr(0, colon));
  if (!go) return "gone";
  if (colon == std::string::npos) return go->activeInHierarchy() ? "active" : "inactive";
  const TypeInfoBase* type = Registry::Global().Find(what.substr(colon + 1));
  auto* c = type ? dynamic_cast<Behaviour*>(go->GetComponent(*type)) : nullptr;
  if (!c) return "no " + what.substr(colon + 1);
  return c->enabled() ? "enabled" : "disabled";
}

// What each level's mission leaves in its world once the bot has won it: the work of its
// checkpoints, target zones, scripts, doors and portals, seen from outside.
struct LevelMarks {
  int level;
  std::vector<std::pair<std::string, std::string>> seen;
};
const LevelMarks kMarks[] = {
    {1,
     {{"Level1/World/IntroCrowd", "inactive"},
      {"Level1/World/VendorDialogue", "gone"},
      {"Level1/World/CrateOnStall", "inactive"},
      {"Level1/Player/CarriedCrate", "active"},
      {"Level1/Mission/Errands/CP_Alley", "gone"},
      {"Level1/Cameras/EventCamera", "active"}}},
    {2,
     {{"Level2/World/Friend", "inactive"},
      {"Level2/World/HugCutscene", "inactive"},
      {"Level2/World/Walkers/Jogger1:NM_Patrol", "enabled"},
      {"Level2/World/Walkers/Duck4:NM_Patrol", "enabled"},
      {"Level2/World/Dog:NM_MoveToDes", "enabled"},
      {"Level2/World/Bone", "inactive"},
      {"Level2/World/Bread", "inactive"},
      {"Level2/World/Crumbs", "active"},
      {"Level2/World/GateShut", "inactive"},
      {"Level2/World/GateOpen", "active"}}},
    {3,
     {{"Level3/World/QuizBoard", "active"},
      {"Level3/Cameras/QuizCam:LevelStartCutscene", "enabled"},
      {"Level3/World/ClassDoor:Animator", "enabled"}}},
    {4,
     {{"Level4/World/Gang/Thug1", "gone"},
      {"Level4/World/Gang/Thug2", "gone"},
      {"Level4/World/Gang/Boss", "gone"},
      {"Level4/World/Buddy", "active"},
      {"Level4/World/FlagFolded", "inactive"},
      {"Level4/World/FlagPole/Cloth:Animator", "enabled"}}},
    {5,
     {{"Level5/World/DayStreet", "inactive"},
      {"Level5/World/NightStreet", "active"},
      {"Level5/Mission/Job/CP_Garage", "gone"}}},
    {6,
     {{"Level6/World/Town", "active"},
      {"Level6/World/Cave", "inactive"},
      {"Level6/Mission/Portals/PortalB", "gone"},
      {"Level6/Mission/Portals/Home", "active"}}},
    {7, {{"Level7/UI/HUD", "inactive"}}},
    {8,
     {{"Level8/World/StartBanner", "inactive"},
      {"Level8/Mission/Course/CP_Docks", "gone"},
      {"Level8/Rival:NM_MoveToDes", "enabled"}}},
};

class BotLevelTest : public ::testing::TestWithParam<LevelMarks> {};

TEST_P(BotLevelTest, WinsTheLevelFromTheLevelSelectScreen) {
  const int n = GetParam().level;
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
  for (const auto& [what, state] : GetParam().seen) EXPECT_EQ(StateOf(session.engine(), what), state) << what;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BotLevelTest, ::testing::ValuesIn(kMarks),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(BotCampaignTest, RetriesAFailedLevelAndThenWinsIt) {
  SessionSetup setup = CampaignSetup();
  setup.prefs = {{levelmanager::kOpenLevelKey, 3}, {levelmanager::kSelectedLevelKey, 3}};
  Session session(setup, nullptr);
  Engine& engine = session.engine();
  session.LoadFirstScene("levelselecion");
  CampaignBot bot(PlayGoal{3});
  // Mid-level, the developer's fail key ends the first attempt.
  while (engine.time.unscaledTime() < 10) {
    bot.Tick(engine);
    engine.Frame(kFrame);
  }
  engine.input.QueueKeyDown(KeyCode::Alpha0);
  engine.Frame(kFrame);
  engine.input.QueueKeyUp(KeyCode::Alpha0);

  const Outcome out = Play(session, bot, 300);
  EXPECT_EQ(bot.failures(), 1);
  EXPECT_EQ(bot.wins().count(3), 1u);
  EXPECT_EQ(engine.time.timeScale(), 1.0f);
  EXPECT_EQ(out.errors, "");
}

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
  // The trace heard every sound and advert call; the engine kept no record of its own that
  // would grow with each level load.
  int cues = 0, ads = 0;
  for (const Json& e : session.trace().events()) cues += e["ev"] == "cue", ads += e["ev"] == "ad";
  EXPECT_GT(cues, 0);
  EXPECT_GT(ads, 0);
  EXPECT_TRUE(session.engine().Service<AudioLog>().entries.empty());
  EXPECT_TRUE(session.engine().FindService<AdsSdk>() &&
              dynamic_cast<OffDeviceAds*>(session.engine().FindService<AdsSdk>())->requests().empty());
  // How much faster than real time the headless campaign ran (the benchmark holds the target).
  RecordProperty("speedup", std::to_string(static_cast<int>(out.gameSeconds / out.wallSeconds)));
  std::printf("campaign: %.1f s of play in %.3f s (%.0fx real time)\n", out.gameSeconds, out.wallSeconds,
              out.gameSeconds / out.wallSeconds);
}

}  // namespace
}  // namespace wm

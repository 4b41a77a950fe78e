// Same script and seed, same trace: the three campaign scripts and the bot's whole campaign
// each run twice and must give byte-identical traces. The bot's run also records where every
// object is (and whether it is active) every few frames, so a difference in the world that
// leaves no event still shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "app/autoplayer.h"
#include "app/bot.h"
#include "app/content_dir.h"
#include "app/runner.h"
#include "app/script.h"
#include "app/session.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/scene/content_folder.h"

namespace wm {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

uint64_t Fold(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// A digest of the world: every object's place, rotation and active flag, in scene order.
uint64_t WorldDigest(Engine& engine) {
  uint64_t h = 1469598103934665603ull;
  engine.ForEachObject([&](GameObject& go) {
    const Transform& t = go.transform();
    h = Fold(h, &t.localPosition, sizeof t.localPosition);
    h = Fold(h, &t.localRotation, sizeof t.localRotation);
    const bool active = go.activeInHierarchy();
    h = Fold(h, &active, sizeof active);
  });
  return h;
}

std::string ScriptTrace(const std::string& name, bool autoplay) {
  std::string text;
  const auto path = BundledContentDir().parent_path() / "tests" / "app" / "campaign" / (name + ".json");
  EXPECT_TRUE(ReadTextFile(path, text)) << path;
  std::ostringstream trace;
  RunOptions options;
  options.scenes = BundledContentDir();
  options.traceOut = &trace;
  std::unique_ptr<Autoplayer> bot = autoplay ? MakeAutoplayer({}) : nullptr;
  options.autoplayer = bot.get();
  EXPECT_EQ(RunScript(ParseScript(text), options).exitCode, 0) << name;
  return trace.str();
}

std::string CampaignTrace() {
  std::ostringstream trace;
  SessionSetup setup;
  setup.content = BundledContentDir();
  Session session(setup, &trace);
  Engine& engine = session.engine();
  session.LoadFirstScene("Menu");
  CampaignBot bot(PlayGoal{});
  while (engine.time.unscaledTime() < 1800) {
    bot.Tick(engine);
    if (bot.Done(engine)) break;
    engine.Frame(kFrame);
    if (engine.time.frameCount() % 10 == 0)
      trace << "world " << engine.time.frameCount() << " " << WorldDigest(engine) << "\n";
  }
  EXPECT_EQ(bot.wins().size(), 8u);
  return trace.str();
}

TEST(Determinism, CampaignScriptsGiveTheSameTraceTwice) {
  RegisterAllTypes();
  for (const auto& [name, autoplay] :
       {std::pair{"typical_road", true}, {"timeout_failure", false}, {"pause_stretch", false}}) {
    const std::string first = ScriptTrace(name, autoplay);
    EXPECT_FALSE(first.empty()) << name;
    EXPECT_EQ(first, ScriptTrace(name, autoplay)) << name;
    std::printf("%s trace: %zu bytes, digest %016llx\n", name, first.size(),
                static_cast<unsigned long long>(Fold(1469598103934665603ull, first.data(), first.size())));
  }
}

TEST(Determinism, BotCampaignGivesTheSameTraceAndWorldTwice) {
  RegisterAllTypes();
  const std::string first = CampaignTrace();
  EXPECT_EQ(first, CampaignTrace());
  std::printf("campaign trace: %zu bytes, digest %016llx\n", first.size(),
              static_cast<unsigned long long>(Fold(1469598103934665603ull, first.data(), first.size())));
}

}  // namespace
}  // namespace wm

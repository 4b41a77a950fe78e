// The bundled campaign's art, played: in every level each animator with a controller finds
// its clips and bones, and the player's figure walks (its gait clip plays, its legs swing)
// when the player moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/content_dir.h"
#include "app/session.h"
#include "game/register_game.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_playback.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/store/key_value_store.h"

namespace wm {
namespace {

// Plays the bundled campaign in a real session, once per level number. The number goes into the
// store as "key", scene "1" is loaded, and 30 frames run before the log and the animators are
// checked. Outside level 8 the test then pushes the player's character controller itself and
// watches the body's animator and one leg bone respond.
constexpr float kFrame = 1.0f / 60.0f;

class CampaignArtTest : public ::testing::TestWithParam<int> {
 protected:
  static SessionSetup Campaign() {
    RegisterAllTypes();
    SessionSetup setup;
    setup.content = BundledContentDir();
    return setup;
  }
};

TEST_P(CampaignArtTest, AnimatorsPlayTheirClipsAndThePlayerWalks) {
  const int n = GetParam();
  Session session(Campaign(), nullptr);
  Engine& engine = session.engine();
  // Must be stored before the scene loads, because the level chooser reads it while waking to pick
  // the root to activate.
  engine.store().SetInt("key", n);
  session.LoadFirstScene("1");
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  std::string errors;
  for (const LogEntry& e : engine.log.entries)
    if (e.level == LogLevel::Error) errors += e.text + "\n";
  EXPECT_EQ(errors, "") << "level " << n;
  int playing = 0;
  for (Animator* a : engine.FindObjectsOfType<Animator>())
    if (!a->controller.empty() && a->isActiveAndEnabled()) {
      ASSERT_NE(a->playback(), nullptr) << a->gameObject().Path();
      EXPECT_TRUE(a->playback()->missingBones().empty()) << a->gameObject().Path();
      ++playing;
    }
  EXPECT_GE(playing, 1) << "level " << n;
  if (n == 8) return;  // the last level starts at the wheel

  const std::string level = "Level" + std::to_string(n);
  GameObject* player = engine.Find(level + "/Player");
  ASSERT_NE(player, nullptr);
  auto* body = engine.Find(level + "/Player/Body")->GetComponent<Animator>();
  Transform& leg = engine.Find(level + "/Player/Body/Hips/LegL")->transform();
  // Sampled before the first push, so the swing is measured from the idle pose.
  const Quaternion rest = leg.localRotation;
  float swing = 0;
  for (int i = 0; i < 60; ++i) {
    // 1.4 units per second over 1/60 s is about 0.023 units a frame, and the same 1.4 is expected
    // back as "speed".
    player->GetComponent<CharacterController>()->Move(player->transform().forward() * (1.4f * kFrame));
    engine.Frame(kFrame);
    // Keeps the largest angle, since a swinging leg may be near its rest pose on the last frame.
    swing = std::max(swing, Quaternion::Angle(rest, leg.localRotation));
  }
  EXPECT_EQ(body->playback()->StateOf(0), "walk") << level;
  EXPECT_NEAR(body->GetFloat("speed"), 1.4f, 0.2f) << level;
  EXPECT_GT(swing, 15.0f) << level << ": the leg swings as the player walks";
}

// The end of Range is excluded, so this runs levels 1 to 8.
INSTANTIATE_TEST_SUITE_P(EveryLevel, CampaignArtTest, ::testing::Range(1, 9),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace wm

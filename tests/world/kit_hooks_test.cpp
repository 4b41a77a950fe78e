// The character kit reporting to a whole level: deaths of enemies, allies and
// the player, the HUD's attack and jump buttons, and the follow camera's start
// angles.

#include <string>
#include <vector>

#include "platform/packages/character_kit.h"
#include "platform/scene/template.h"
#include "tests/level/level_fixture.h"
#include "world/LevelKitAttack.h"
#include "world/LevelKitFollowCamera.h"
#include "world/LevelKitInputController.h"
#include "world/LevelKitStatus.h"

namespace wm {
namespace {

using testing::LevelTest;

// A pointer outside the classes, because the listener is reached through a message and has no link
// to the fixture. It is null unless a KitHooksTest is running.
std::vector<std::string>* g_heard = nullptr;

// Hears the death message "OnDied" on the dying character's object.
class DeathListener : public Behaviour {
  WM_COMPONENT(DeathListener, Behaviour)
  void OnDied() {
    if (g_heard) g_heard->push_back(gameObject().name);
  }
  // Messages find their receiver by name, so without this entry "OnDied" would not reach the
  // method.
  static void Reflect(TypeInfo<DeathListener>& t) { t.Method("OnDied", &DeathListener::OnDied); }
};

// Decides which AI component a character gets, and through it what its death means to the level;
// None gets neither.
enum class Side { None, Ally, Enemy };

class KitHooksTest : public LevelTest {
 protected:
  void SetUp() override {
    g_heard = &heard;
    Build();
    // The order matters: Guards is the current objective first, then Boss, then Escape. The first
    // two names are also used as tags on enemies.
    SetObjectives({Objective("Guards", "Beat the guards", 60), Objective("Boss", "Beat the boss", 60),
                   Objective("Escape", "Get away", 60)});
    GameObject* controls = &hud->PlayerControls->gameObject();
    // Both buttons have to be on the HUD before a test adds the attack or input component that
    // answers their clicks.
    hud->AttackB = Make("AttackB", controls)->AddComponent<Button>();
    hud->JumpUp = Make("JumpUp", controls)->AddComponent<Button>();
  }
  void TearDown() override {
    // Cleared before the base teardown, so that a death message sent while the level goes down
    // cannot reach the list.
    g_heard = nullptr;
    LevelTest::TearDown();
  }

  /// A character with the level's status component, 50 health, at `at`.
  LevelKitStatus* Character(const std::string& name, const std::string& tag, Side side, Vector3 at = {}) {
    GameObject* go = Make(name);
    go->tag = tag;
    go->transform().SetPosition(at);
    if (side == Side::Ally) go->AddComponent<KitAllyAI>();
    if (side == Side::Enemy) go->AddComponent<KitEnemyAI>();
    auto* status = go->AddComponent<LevelKitStatus>();
    status->health = 50;
    return status;
  }
  // Far above the 50 health of a character, so one call kills, by the same path as an ordinary
  // blow.
  static void Kill(KitStatus* s) { s->Damage(1000); }

  std::vector<std::string> heard;
};

TEST_F(KitHooksTest, EnemyDeathCompletesTheObjectiveNamedByItsTagAndASecondIsIgnored) {
  LevelKitStatus* first = Character("Guard1", "Guards", Side::Enemy);
  LevelKitStatus* second = Character("Guard2", "Guards", Side::Enemy);
  LevelKitStatus* boss = Character("Boss", "Boss", Side::Enemy);
  Frames(1);

  Kill(first);
  // Checked before any frame: the report is made inside Damage, while the removal of the object is
  // only checked a frame later.
  EXPECT_EQ(lm->ObjectiveCompleted, 1);
  EXPECT_EQ(lm->ObjectiveName, "Boss");
  // The tag Guards no longer matches the current objective, Boss, so neither the count nor the
  // sound may change.
  Kill(second);  // same name again: the objective has moved on
  Frames(1);
  EXPECT_EQ(lm->ObjectiveCompleted, 1);
  EXPECT_EQ(Cue("TaskSound"), 1);
  EXPECT_EQ(engine.Find("Guard1"), nullptr);
  EXPECT_EQ(engine.Find("Guard2"), nullptr) << "an ignored report still removes the dead";

  boss->Damage(30);
  EXPECT_EQ(lm->ObjectiveCompleted, 1) << "not dead yet";
  // 50 - 30 - 20 is exactly 0, and that already counts as dead.
  boss->Damage(20);
  boss->Damage(20);  // a second blow in the same frame: it dies only once
  EXPECT_EQ(lm->ObjectiveCompleted, 2);
  EXPECT_EQ(lm->ObjectiveName, "Escape");
  EXPECT_EQ(Cue("TaskSound"), 2);
  EXPECT_EQ(FailureRuns(), 0);
  // One entry for each of the three deaths. If the extra blow killed the boss again, there would
  // be a fourth.
  EXPECT_EQ(engine.log.Count("This Object didn't assign the Death Body"), 3);
}

// The parameter is true for the player and false for an ally.
class KitFailingDeathTest : public KitHooksTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KitFailingDeathTest, DeathOfThePlayerOrOfAnAllyFailsTheLevel) {
  const bool isPlayer = GetParam();
  LevelKitStatus* dying = isPlayer ? Character("Hero", "Player", Side::None) : Character("Buddy", "Friend", Side::Ally);
  // Kit windows: only the player's are closed.
  auto* ui = dying->gameObject().AddComponent<KitUIMaster>();
  ui->windows = {Make("Inventory", &dying->gameObject()), Make("Stats", &dying->gameObject())};
  // One window stays open and one is closed, so AnyWindowOpen is true until something closes the
  // first.
  ui->windows[1]->SetActive(false);
  Frames(1);
  // Switched on by hand, so that finding it off after the death shows that the failure stopped it.
  lm->UseTimer = true;

  Kill(dying);
  EXPECT_FALSE(lm->UseTimer);
  EXPECT_EQ(FailureRuns(), 1);
  EXPECT_EQ(Cue("Lose"), 2) << "Failed plays the cue, and so does its failure step";
  // The player's death closes the open window; an ally's leaves it as it was.
  EXPECT_EQ(ui->AnyWindowOpen(), !isPlayer);
  EXPECT_EQ(lm->ObjectiveCompleted, 0);
  Frames(1);
  EXPECT_EQ(engine.Find(isPlayer ? "Hero" : "Buddy"), nullptr);
}

// Names the two runs Player and Ally instead of numbering them.
INSTANTIATE_TEST_SUITE_P(PlayerAndAlly, KitFailingDeathTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Player" : "Ally"; });

TEST_F(KitHooksTest, DeathSendsItsMessageThenLeavesTheDeathBodyInItsPlace) {
  Template& corpse = LoadTemplate(engine, "Corpse", R"({"objects": [{"name": "Corpse"}]})");
  // Position, yaw and scale all differ from their defaults, so a value that is not passed on to
  // the death body shows up below.
  LevelKitStatus* villager = Character("Villager", "Guards", Side::None, {3, 0, 4});
  villager->transform().SetEulerAngles({0, 90, 0});
  villager->transform().localScale = {2, 2, 2};
  villager->deathMessage = "OnDied";
  villager->deathBody = &corpse;
  villager->gameObject().AddComponent<DeathListener>();
  // Its tag names the current objective, yet with no AI component its death must not complete it:
  // the tag alone is not enough.
  LevelKitStatus* silent = Character("Silent", "Guards", Side::None);
  silent->deathMessage = "NobodyListens";  // no receiver is no error
  Frames(1);

  Kill(villager);
  Kill(silent);
  // The message arrives during Damage, while the object still exists; the body is looked for only
  // after the next frame.
  EXPECT_EQ(heard, std::vector<std::string>{"Villager"});
  EXPECT_EQ(lm->ObjectiveCompleted, 0) << "neither ally nor enemy: nothing is reported";
  Frames(1);
  EXPECT_EQ(engine.Find("Villager"), nullptr);
  GameObject* body = engine.Find("Corpse");
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(Vector3::Distance(body->transform().position(), {3, 0, 4}), 0, 1e-5f);
  EXPECT_NEAR(body->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(body->transform().localScale, (Vector3{2, 2, 2}));
  EXPECT_EQ(engine.log.Count("This Object didn't assign the Death Body"), 1) << "only the one without a body";
}

TEST_F(KitHooksTest, AttackButtonStrikesThePlayersBlowsAndCanDefeatAnEnemy) {
  // Cleared first, so the tag seen below can only have been set by adding the component.
  player->tag = "Untagged";
  auto* attack = player->AddComponent<LevelKitAttack>();
  EXPECT_EQ(player->tag, "Player") << "tagged when the object loads";
  EXPECT_EQ(attack->gameManager.Get(), gm);
  EXPECT_EQ(attack->levelManager.Get(), lm);
  LevelKitStatus* guard = Character("Guard", "Guards", Side::Enemy, {0, 0, 1.5f});
  LevelKitStatus* farGuard = Character("FarGuard", "Guards", Side::Enemy, {0, 0, 5});
  // The ally stands nearer than the guard, so distance alone would make it a target; it is spared
  // because of its side.
  LevelKitStatus* ally = Character("Buddy", "Friend", Side::Ally, {0, 0, 0.5f});
  Frames(1);

  hud->AttackB->Click();
  EXPECT_EQ(attack->attacks, 1);
  // A blow takes 25, so the second click brings the guard from 25 to 0, and that death completes
  // the Guards objective.
  EXPECT_EQ(guard->health, 25);
  EXPECT_EQ(farGuard->health, 50) << "out of reach";
  EXPECT_EQ(ally->health, 50) << "the player does not hit its allies";
  hud->AttackB->Click();
  EXPECT_TRUE(guard->isDead());
  EXPECT_EQ(lm->ObjectiveName, "Boss");
}

TEST_F(KitHooksTest, JumpButtonSetsTheJumpingFlagForOneSecond) {
  auto* input = player->AddComponent<LevelKitInputController>();
  Frames(1);
  hud->JumpUp->Click();
  EXPECT_TRUE(input->jumping);
  EXPECT_EQ(input->jumps, 1);
  // The two waits stand on either side of the one second mark, at 0.9 s and 1.1 s after the click.
  Seconds(0.9);
  EXPECT_TRUE(input->jumping);
  Seconds(0.2);
  EXPECT_FALSE(input->jumping);

  // Switched off mid-jump (as boarding does), the flag still clears.
  hud->JumpUp->Click();
  // The timer must run on while the object is inactive; if it stopped with the object, the player
  // would come back still flagged as jumping.
  player->SetActive(false);
  Seconds(1.1);
  player->SetActive(true);
  EXPECT_FALSE(input->jumping);
}

TEST_F(KitHooksTest, FollowCameraStartsAtThePitchAndYawOfThePlayerStartWhateverTheStartOrder) {
  // Set before the first frame, in which the cameras take their angles: x becomes the pitch and y
  // the yaw.
  playerStart->SetEulerAngles({20, 135, 0});
  // The fixture's camera starts before the level manager; this one after it.
  auto* early = playerCamera->AddComponent<LevelKitFollowCamera>();
  // Neither camera may depend on the level manager having started, so both must end up with the
  // same angles.
  auto* late = Make("LateCamera")->AddComponent<LevelKitFollowCamera>();
  Frames(1);
  for (KitFollowCamera* cam : {static_cast<KitFollowCamera*>(early), static_cast<KitFollowCamera*>(late)}) {
    EXPECT_NEAR(cam->initialPitch, 20, 1e-3f);
    EXPECT_NEAR(cam->initialYaw, 135, 1e-3f);
  }
}

}  // namespace
}  // namespace wm

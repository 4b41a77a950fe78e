// The per-level scripts inside a whole level: timed wins, trigger-volume results,
// the level-2 cutscene, the level-3 quiz and the environment swap.

#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "scripts/Level2.h"
#include "scripts/Lvl3scr.h"
#include "scripts/Lvl4scr.h"
#include "scripts/Lvl6scr.h"
#include "scripts/changeenv.h"
#include "tests/level/level_fixture.h"

namespace wm {
namespace {

using testing::LevelTest;

class LevelScriptsTest : public LevelTest {
 protected:
  // One physics step per frame, so each frame is one trigger check.
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    InstallPhysics(engine);
    Build();
    SetObjectives({Objective("Wait", "Wait it out", 600)});
  }

  /// A trigger volume at the origin carrying component T.
  template <class T>
  T* Zone(const char* name) {
    GameObject* go = Make(name);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    return go->AddComponent<T>();
  }
  /// A body with a small collider, placed well outside the zones.
  GameObject* Body(GameObject* go) {
    go->AddComponent<SphereCollider>()->radius = 0.3f;
    go->transform().SetPosition({10, 0, 0});
    return go;
  }
  static void MoveIn(GameObject* go) { go->transform().SetPosition({0, 0, 0}); }
  static void MoveOut(GameObject* go) { go->transform().SetPosition({10, 0, 0}); }
  void Steps(int n) { Frames(n, kStep); }
};

TEST_F(LevelScriptsTest, Lvl4WinsFiveAndAHalfGameSecondsAfterStartWhateverHappens) {
  GameObject* flag = Make("Flag");
  auto* flagAnim = flag->AddComponent<Animator>();
  flagAnim->SetEnabled(false);
  auto* script = Make("Lvl4")->AddComponent<Lvl4scr>();
  script->gamemanager = &gm->gameObject();
  script->flaganimator = flag;

  Frames(1);
  EXPECT_TRUE(flagAnim->enabled());
  double started = engine.time.time();
  gm->OnPause();  // paused play stretches the wait a thousandfold
  Frames(60);
  gm->OnResume();
  while (SuccessRuns() == 0 && engine.time.time() < started + 10) Frames(1);
  EXPECT_EQ(SuccessRuns(), 1);
  EXPECT_NEAR(engine.time.time() - started, 5.5, 1.5 * kDt);
  Seconds(10);
  EXPECT_EQ(SuccessRuns(), 1) << "reported once";
}

TEST_F(LevelScriptsTest, Lvl6ReportsEachEntryOfThePlayerOnlyByItsFlag) {
  auto* script = Zone<Lvl6scr>("Finish");
  script->gamemanager = &gm->gameObject();
  script->go = false;
  Body(player);
  Body(vehicle);
  Steps(1);

  MoveIn(vehicle);
  Steps(2);
  MoveOut(vehicle);
  EXPECT_EQ(FailureRuns() + SuccessRuns(), 0) << "the vehicle does not count";

  MoveIn(player);
  Steps(1);
  EXPECT_EQ(FailureRuns(), 1) << "the failure flow starts on the step of the entry";
  MoveOut(player);
  Steps(1);
  script->go = true;
  MoveIn(player);
  Steps(1);
  EXPECT_EQ(SuccessRuns(), 1) << "no record of the earlier entry";
  EXPECT_EQ(FailureRuns(), 1);
}

TEST_F(LevelScriptsTest, ChangeenvSwapsHalfASecondAfterEachEntryOfPlayerOrVehicle) {
  auto* swap = Zone<changeenv>("Gate");
  GameObject* env1 = Make("Day");
  GameObject* env2 = Make("Night");
  env2->SetActive(false);
  swap->env1 = env1;
  swap->env2 = env2;
  GameObject* stranger = Body(Make("Stranger"));
  Body(player);
  Body(vehicle);
  Steps(1);

  MoveIn(stranger);
  Seconds(1, kStep);
  EXPECT_TRUE(env1->activeSelf()) << "untagged bodies do not swap";

  // Two entries 0.2 s apart: the player, then the vehicle.
  MoveIn(player);
  Steps(1);
  MoveIn(vehicle);
  Steps(10);
  EXPECT_TRUE(env1->activeSelf());
  Seconds(0.31, kStep);  // 0.5 s after the first entry
  EXPECT_FALSE(env1->activeSelf());
  EXPECT_TRUE(env2->activeSelf());
  env1->SetActive(true);  // undo, so the second swap shows
  env2->SetActive(false);
  Seconds(0.2, kStep);
  EXPECT_FALSE(env1->activeSelf()) << "the second entry swaps again";
  EXPECT_TRUE(env2->activeSelf());
}

TEST_F(LevelScriptsTest, Level2CutsceneHidesTheBoyForGoodAndTheControlsForItsLength) {
  auto* script = lm->gameObject().AddComponent<Level2>();
  GameObject* boy = Make("Boy");
  GameObject* scene = Make("CutsceneBoy");
  scene->SetActive(false);
  script->Boy = boy;
  script->CutsceneObject = scene;
  script->cutsceneTime = 2;
  Frames(1);

  // Scene data calls it by name, as a checkpoint's call does on the level manager's object.
  Behaviour::SendMessage(lm->gameObject(), "PlayCutsceneLevel2");
  EXPECT_FALSE(boy->activeSelf());
  EXPECT_TRUE(scene->activeSelf());
  EXPECT_FALSE(hud->PauseButton->gameObject().activeSelf());
  EXPECT_FALSE(hud->PlayerControls->enabled());

  Seconds(1);
  script->PlayCutsceneLevel2();  // a second, independent run
  Seconds(1.05);
  EXPECT_FALSE(scene->activeSelf()) << "the first run ends on its own time";
  EXPECT_TRUE(hud->PlayerControls->enabled());
  EXPECT_TRUE(hud->PauseButton->gameObject().activeSelf());
  scene->SetActive(true);
  Seconds(1);
  EXPECT_FALSE(scene->activeSelf()) << "the second run ends two seconds after its call";
  EXPECT_FALSE(boy->activeSelf());
}

TEST_F(LevelScriptsTest, Lvl3ShowsTheQuizAndStartsTheShotSixteenSecondsIn) {
  GameObject* quiz = Make("Quiz");
  quiz->SetActive(false);
  GameObject* cam = Make("QuizCamera");
  auto* quizShot = cam->AddComponent<LevelStartCutscene>();
  quizShot->SetEnabled(false);
  auto* script = Make("Lvl3")->AddComponent<Lvl3scr>();
  script->quizgame = quiz;
  script->cam = cam;

  Seconds(15.9);
  EXPECT_FALSE(quiz->activeSelf());
  EXPECT_FALSE(quizShot->enabled());
  Seconds(0.15);
  EXPECT_TRUE(quiz->activeSelf());
  EXPECT_TRUE(quizShot->enabled());
}

}  // namespace
}  // namespace wm

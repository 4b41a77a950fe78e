/*
 * Runs the level manager in a built scene and checks objective order, the countdown and its bar,
 * failure, the opening cutscene and briefing, and where player and vehicle start. Objectives,
 * flags and start poses go in before the first frame, because that frame runs Start and reads
 * them. After it, Frames and Seconds move game time on while direct calls such as TaskCompleted
 * and Failed act at once. Results are read from lm itself, the hud widgets, the cue counts and the
 * engine clock.
 */
#include <cmath>

#include "tests/level/level_fixture.h"

namespace wm {
namespace {

using testing::LevelTest;

class LevelManagerTest : public LevelTest {
 protected:
  // Builds the scene but leaves Start to StartLevel, so a test can still change lm, the cameras
  // and the start poses before they are read.
  void SetUp() override { Build(); }
  /// Starts the level (every Start runs in the first frame).
  void StartLevel() { Frames(1); }
};

TEST_F(LevelManagerTest, ObjectivesCompleteInOrderAndOnlyTheCurrentExactNameCounts) {
  SetObjectives({Objective("Walk", "Walk to the car", 60), Objective("Drive", "Drive home", 60),
                 Objective("Park", "Park it", 60)});
  StartLevel();
  // An ASSERT, because the next line indexes the options and would read outside a shorter list.
  ASSERT_EQ(hud->ObjectiveList->options.size(), 3u);
  EXPECT_EQ(hud->ObjectiveList->options[1].text, "Drive home");
  EXPECT_EQ(hud->ObjectiveList->value(), 0);
  EXPECT_EQ(lm->ObjectiveName, "Walk");
  // This count names the running objective from 1, so it is one more than ObjectiveCompleted while
  // the level runs.
  EXPECT_EQ(lm->CurrentObjectiveCount, 1);

  lm->TaskCompleted("Walk");
  EXPECT_EQ(lm->ObjectiveName, "Drive");
  EXPECT_EQ(hud->ObjectiveList->value(), 1);
  EXPECT_EQ(Cue("TaskSound"), 1);

  // A finished name, a different case, a trailing space and an empty string: the match is exact
  // and against the current objective alone, so none of them may advance the list or play the cue.
  for (const char* ignored : {"Walk", "drive", "Drive ", ""}) lm->TaskCompleted(ignored);
  EXPECT_EQ(lm->ObjectiveCompleted, 1);
  EXPECT_EQ(hud->ObjectiveList->value(), 1);
  EXPECT_EQ(Cue("TaskSound"), 1);

  lm->TaskCompleted("Drive");
  // Switched on by hand so that the check after the last objective shows that winning turned it
  // off.
  lm->UseTimer = true;
  lm->TaskCompleted("Park");
  EXPECT_EQ(lm->ObjectiveCompleted, 3);
  // The last objective plays Win in place of TaskSound, so three completions give two task cues.
  EXPECT_EQ(Cue("TaskSound"), 2);
  EXPECT_EQ(Cue("Win"), 1);
  EXPECT_EQ(SuccessRuns(), 1);
  EXPECT_FALSE(lm->UseTimer);
  EXPECT_TRUE(eventCamera->activeSelf());
  EXPECT_FALSE(playerCamera->activeSelf());
  EXPECT_FALSE(vehiclesCamera->activeSelf());
  // Long enough for the level-up popup to appear, and for a second success run to show itself if
  // there were one.
  Seconds(3);
  EXPECT_EQ(SuccessRuns(), 1);
  EXPECT_TRUE(hud->LevelUpPopup->activeSelf());
}

TEST_F(LevelManagerTest, CountdownTextsBeforeAndWhileRunning) {
  struct Case {
    float limit;
    const char* before;  // shown at start, before the countdown runs
  };
  // The text at the start is whole minutes and the remaining seconds without padding: 65 is 1 * 60
  // + 5, shown as "1 : 5", and 600 leaves 0 seconds, shown as "10 : 0".
  for (Case c : {Case{90, "1 : 30"}, Case{65, "1 : 5"}, Case{600, "10 : 0"}, Case{0, "0 : 0"}}) {
    lm->ObjectiveTimer = c.limit;
    // Writes the text straight from ObjectiveTimer, so no frame is needed and the loop can run
    // before the level starts.
    lm->ResetTimer();
    EXPECT_EQ(TimeText(), c.before) << c.limit;
  }

  SetObjectives({Objective("A", "a", 65.5f)});
  StartLevel();
  // The half second of 65.5 is dropped, and the unpadded form stays until the countdown runs its
  // first frame.
  EXPECT_EQ(TimeText(), "1 : 5");
  EXPECT_EQ(hud->TimeBar->fillAmount(), 1);
  lm->UseTimer = true;
  Frames(1);
  EXPECT_EQ(TimeText(), " 01 : 05");

  struct Running {
    float remainingAfterFrame;
    const char* shown;
  };
  const float dt = 0.5f;
  // While running, the text has a leading space, a 0 before the minutes and two-digit seconds, so
  // 600 reads " 010 : 00". Minutes count within the hour: 3665.5 s is 61 min 5 s and shows 01 and
  // 05. Seconds are cut, not rounded, so 9.5 shows 09.
  for (Running r : {Running{9.5f, " 00 : 09"}, Running{9.2f, " 00 : 09"}, Running{600, " 010 : 00"},
                    Running{3665.5f, " 01 : 05"}, Running{10, " 00 : 10"}}) {
    // The frame takes dt off before it writes the text, so dt is added first: 10.5 goes in and 10
    // is shown.
    lm->ObjectiveTimer = r.remainingAfterFrame + dt;
    Frames(1, dt);
    EXPECT_EQ(TimeText(), r.shown) << r.remainingAfterFrame;
  }
}

TEST_F(LevelManagerTest, TimeOutFailsOnceAndLeavesTheCompletedCount) {
  SetObjectives({Objective("A", "a", 30), Objective("B", "b", 2)});
  StartLevel();
  // Completing A loads B's 2 s, so the countdown switched on next runs against 2 s and not A's 30.
  lm->TaskCompleted("A");
  lm->UseTimer = true;
  // 1.9 s and then 0.2 s put the 2 s limit between the two checks.
  Seconds(1.9);
  EXPECT_EQ(FailureRuns(), 0);
  Seconds(0.2);
  EXPECT_EQ(FailureRuns(), 1);
  EXPECT_FALSE(lm->UseTimer);
  // Completing A had raised the count to 2; the failure brings it back to 1, the number of
  // objectives completed.
  EXPECT_EQ(lm->CurrentObjectiveCount, 1);
  EXPECT_EQ(Cue("Lose"), 1);
  EXPECT_EQ(TimeText(), " 00 : 00");  // the slightly negative last remainder
  // The popup shows 2 s later and then nearly freezes game time: a second of frames after it,
  // not seconds of game time (millions of frames at a time scale of 0.00001).
  Seconds(2.1);
  Frames(60);
  EXPECT_EQ(FailureRuns(), 1);
  EXPECT_TRUE(hud->LevelFailPopup->activeSelf());
}

TEST_F(LevelManagerTest, ObjectiveWithoutTimeLimitFailsOnTheFirstRunningFrame) {
  SetObjectives({Objective("A", "a", 0)});
  StartLevel();
  lm->UseTimer = true;
  // With 0 s to start from, the first counted frame already takes the remainder below zero, which
  // is the time-out.
  Frames(1);
  EXPECT_EQ(FailureRuns(), 1);
  // The bar shows the remaining share of the limit, and with a limit of 0 it must still read as
  // empty.
  EXPECT_EQ(hud->TimeBar->fillAmount(), 0);
}

TEST_F(LevelManagerTest, BarRefillsAndDrainsOverTheNextObjectivesTime) {
  SetObjectives({Objective("A", "a", 10), Objective("B", "b", 40)});
  StartLevel();
  lm->UseTimer = true;
  Seconds(5);
  EXPECT_NEAR(hud->TimeBar->fillAmount(), 0.5f, 0.01f);
  lm->TaskCompleted("A");
  // The new limit is loaded inside the call, but the bar follows in the next frame, hence the
  // Frames(1) before it is read.
  EXPECT_EQ(lm->ObjectiveTimer, 40);
  Frames(1);
  EXPECT_NEAR(hud->TimeBar->fillAmount(), 1.0f, 0.01f);
  // 20 of B's 40 s is half the bar; measured against A's 10 s it would be empty long before.
  Seconds(20);
  EXPECT_NEAR(hud->TimeBar->fillAmount(), 0.5f, 0.01f);
}

TEST_F(LevelManagerTest, FailedStopsTheCountdownAndPlaysLoseTwiceTogether) {
  SetObjectives({Objective("A", "a", 30)});
  StartLevel();
  lm->UseTimer = true;
  Frames(10);
  lm->Failed();
  EXPECT_FALSE(lm->UseTimer);
  EXPECT_EQ(FailureRuns(), 1);
  EXPECT_EQ(lm->CurrentObjectiveCount, 0);
  // The cue count alone can't tell whether the two plays coincide, so their frame numbers are
  // collected and compared. A time-out, by contrast, plays Lose once.
  std::vector<uint64_t> loseFrames;
  for (const AudioPlay& p : engine.Service<AudioLog>().entries)
    if (p.clip == "Lose") loseFrames.push_back(p.frame);
  ASSERT_EQ(loseFrames.size(), 2u);
  EXPECT_EQ(loseFrames[0], loseFrames[1]);
  float left = lm->ObjectiveTimer;
  // Frames go by after the failure and the remainder must not move, which shows the countdown is
  // really stopped.
  Frames(10);
  EXPECT_EQ(lm->ObjectiveTimer, left);
  lm->Failed();  // no guard: the failure flow runs again
  EXPECT_EQ(FailureRuns(), 2);
}

TEST_F(LevelManagerTest, WithoutCutsceneTheDescriptionShowsFromSecondOneToSixThenTheStartButton) {
  GameObject* items = Make("LevelItems");
  lm->LevelSpecifiedItems = items;
  SetObjectives({Objective("A", "a", 30)});
  // -1 means not seen yet; the loop then keeps the first time of each change, looking once per
  // frame.
  double descShown = -1, descHidden = -1, buttonShown = -1;
  for (int i = 0; i < 8 * 60; ++i) {
    Frames(1);
    double now = engine.time.time();
    bool desc = Shown(hud->LevelDescptionT.Get());
    if (desc && descShown < 0) {
      descShown = now;
      EXPECT_EQ(hud->LevelDescptionT->text, "Reach the harbour");
      EXPECT_TRUE(hud->PopCanvas->enabled());
    }
    // Hiding counts only after the text was shown, otherwise the first frame would already set
    // descHidden.
    if (!desc && descShown >= 0 && descHidden < 0) descHidden = now;
    if (Shown(hud->StartOKButton.Get()) && buttonShown < 0) buttonShown = now;
  }
  EXPECT_FALSE(items->activeSelf());
  // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
  EXPECT_NEAR(descShown, 1.0, 0.02);
  EXPECT_NEAR(descHidden, 6.0, 0.02);
  EXPECT_NEAR(buttonShown, 6.0, 0.02);
  EXPECT_EQ(Fader().coverFraction(), 0);
  EXPECT_EQ(Cue("Click"), 0);
}

TEST_F(LevelManagerTest, CutsceneRunsItsTimeThenFadesAndEndsByItself) {
  lm->UseLevelStartCutscene = true;
  lm->LevelStartCutSceneTime = 3;
  GameObject* prop = Make("CutsceneProp");
  lm->ObjectsToOff = {prop};
  SetObjectives({Objective("A", "a", 30)});
  Frames(1);
  EXPECT_TRUE(cutsceneCamera->activeSelf());
  EXPECT_FALSE(Shown(hud->CutSceneSkip.Get()));  // not skippable
  EXPECT_FALSE(hud->HUD->enabled());
  // The 3 s of the cutscene are over but its closing fade of about a second is not, so the camera
  // must still be on.
  Seconds(3.5);
  EXPECT_TRUE(cutsceneCamera->activeSelf());
  EXPECT_GT(Fader().coverFraction(), 0.3f);  // the closing fade covers the screen
  // About 4.1 s in: the fade is complete, and the end has switched off the camera and the listed
  // objects and played Click.
  Seconds(0.6);
  EXPECT_FALSE(cutsceneCamera->activeSelf());
  EXPECT_FALSE(prop->activeSelf());
  EXPECT_EQ(Cue("Click"), 1);
  Seconds(6);
  EXPECT_TRUE(Shown(hud->StartOKButton.Get()));
  EXPECT_EQ(Cue("Click"), 1);
}

TEST_F(LevelManagerTest, SkippingDuringTheClosingFadeStartsTheBriefingAtOnceAndNoNaturalEnd) {
  lm->UseLevelStartCutscene = true;
  lm->LevelStartCutSceneTime = 3;
  shot->IsSkipAble = true;
  SetObjectives({Objective("A", "a", 30)});
  Frames(1);
  EXPECT_TRUE(Shown(hud->CutSceneSkip.Get()));
  EXPECT_FALSE(Shown(hud->StartOKButton.Get()));
  // Lands inside the closing fade, when the cutscene's own end is already on its way and the skip
  // has to cancel it.
  Seconds(3.5);
  double skippedAt = engine.time.time();
  hud->CutSceneSkip->Click();
  EXPECT_EQ(Cue("Click"), 1);
  EXPECT_FALSE(cutsceneCamera->activeSelf());
  EXPECT_FALSE(Shown(hud->CutSceneSkip.Get()));
  double buttonShown = -1;
  // Seven seconds run well past the moment the cutscene would have ended by itself, so a second
  // Click would be caught.
  while (engine.time.time() < skippedAt + 7) {
    Frames(1);
    if (buttonShown < 0 && Shown(hud->StartOKButton.Get())) buttonShown = engine.time.time();
  }
  // The briefing's usual 6 s, counted from the skip and not from the end of the fade.
  EXPECT_NEAR(buttonShown, skippedAt + 6, 0.02);
  EXPECT_EQ(Cue("Click"), 1);  // the cutscene's own end never ran
}

TEST_F(LevelManagerTest, OnFootStartPlacesPlayerVehicleCamerasAndMinimap) {
  // Player and camera are switched off first, so finding them active later proves that the start
  // turned them on.
  player->SetActive(false);
  playerCamera->SetActive(false);
  lm->MovePlayerToTransform = true;
  lm->MoveVehicleToTransform = true;
  playerStart->SetPosition({3, 0, 4});
  playerStart->SetEulerAngles({0, 90, 0});
  vehicleStart->SetPosition({-5, 0, 1});
  vehicleStart->SetEulerAngles({0, 180, 0});
  SetObjectives({Objective("A", "a", 30)});
  StartLevel();
  EXPECT_TRUE(player->activeSelf());
  EXPECT_EQ(gm->levelManager.Get(), lm);
  EXPECT_EQ(lm->LevelNumber, 1);
  EXPECT_EQ(lm->PlayerAnimator.Get(), player->GetComponentInChildren<Animator>());
  EXPECT_LT(Vector3::Distance(player->transform().position(), {3, 0, 4}), 1e-4f);
  EXPECT_LT(Quaternion::Angle(player->transform().rotation(), playerStart->rotation()), 0.01f);
  // The camera faces the start pose's way (the follow camera then looks down by its tilt).
  EXPECT_NEAR(playerCamera->transform().eulerAngles().y, 90.0f, 0.01f);
  EXPECT_TRUE(playerCamera->activeSelf());
  EXPECT_LT(Vector3::Distance(vehicle->transform().position(), {-5, 0, 1}), 1e-4f);
  EXPECT_EQ(lm->getPlayerState(), PlayerState::onFoot);
  EXPECT_EQ(minimap->playerController.Get(), &player->transform());
  EXPECT_EQ(minimap->playerCamera.Get(), playerCamera->GetComponent<Camera>());
  EXPECT_EQ(playerCamera->GetComponent<KitFollowCamera>()->target.Get(), &player->transform());
}

TEST_F(LevelManagerTest, RidingStartMovesTheVehicleNotThePlayerAndLeavesTheStateToBoarding) {
  SetStartState(PlayerState::onRide);
  player->AddComponent<Vexa_EnterExitPlayer>()->SetEnabled(false);  // only its seating call matters here
  lm->MovePlayerToTransform = true;
  player->transform().SetPosition({1, 0, 1});
  // In a riding start this pose applies to the vehicle. The player stays at (1, 0, 1) although
  // MovePlayerToTransform is set.
  playerStart->SetPosition({8, 0, 2});
  playerStart->SetEulerAngles({0, 45, 0});
  SetObjectives({Objective("SitInCar", "Get in", 30)});
  StartLevel();
  EXPECT_LT(Vector3::Distance(vehicle->transform().position(), {8, 0, 2}), 1e-4f);
  EXPECT_LT(Quaternion::Angle(vehicle->transform().rotation(), playerStart->rotation()), 0.01f);
  EXPECT_LT(Vector3::Distance(player->transform().position(), {1, 0, 1}), 1e-4f);
  EXPECT_EQ(lm->getPlayerState(), PlayerState::onFoot);  // only the boarding switches it
  // With a riding start neither the minimap nor the follow camera is given the player as its
  // target.
  EXPECT_FALSE(minimap->playerController);
  EXPECT_FALSE(playerCamera->GetComponent<KitFollowCamera>()->target);
  EXPECT_EQ(lm->ObjectiveName, "SitInCar");
}

TEST_F(LevelManagerTest, EmptyTableStartsWithANamelessUntimedObjective) {
  // No objectives were set, so Start reads the first entry of an empty table and must get an empty
  // name and a time of 0, without logging an error.
  StartLevel();
  EXPECT_EQ(lm->ObjectiveCount, 0);
  EXPECT_EQ(lm->ObjectiveName, "");
  EXPECT_EQ(lm->ObjectiveTimer, 0);
  EXPECT_TRUE(hud->ObjectiveList->options.empty());
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wm

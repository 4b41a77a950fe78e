// The level's flow: start, pause, success and failure, the rating prompt and
// the ways out of a level.

#include <gtest/gtest.h>

#include "frontend/levelmanager.h"
#include "platform/packages/app_service.h"
#include "tests/level/game_manager_fixture.h"

namespace wm {
namespace {

using testing::GameManagerTest;

// ------------------------------------------------------------------ start

TEST_F(GameManagerTest, StartRestoresSpeedCreatesTheRatingFlagAndPreloadsVideos) {
  // This is the scale the failure popup leaves behind; the start-up has to bring it back to 1.
  engine.time.SetTimeScale(0.00001f);
  Build();
  Frames(1);

  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  ASSERT_TRUE(store().HasKey("Rated"));
  EXPECT_EQ(store().GetInt("Rated"), 0);
  EXPECT_EQ(engine.time.targetFrameRate, 300);
  std::vector<int> loaded;
  for (const auto& r : ads->requests()) {
    EXPECT_EQ(r.call, AdCall::LoadRewarded) << "nothing else at level start";
    loaded.push_back(r.placement);
  }
  EXPECT_EQ(loaded, (std::vector<int>{0, 1, 2, 3, 4}));
}

// The start-up writes 0 only when the key is missing, so an earlier answer outlives each new
// level.
TEST_F(GameManagerTest, StartKeepsAStoredRatingFlag) {
  store().SetInt("Rated", 1);
  Build();
  Frames(1);
  EXPECT_EQ(store().GetInt("Rated"), 1);
}

TEST_F(GameManagerTest, StartButtonInATimeTrialShowsTheHudAndStartsTheCountdown) {
  Build(1, /*timeTrial=*/true);
  Frames(1);
  gm->StartOK();

  EXPECT_TRUE(items->activeSelf());
  EXPECT_FALSE(hud->StartOKButton->gameObject().activeSelf());
  EXPECT_FALSE(hud->PopCanvas->enabled());
  EXPECT_TRUE(hud->HUD->enabled());
  EXPECT_TRUE(hud->PlayerControls->enabled());
  EXPECT_FALSE(hud->VehicleCanvas->gameObject().activeSelf());
  EXPECT_TRUE(lm->UseTimer);
  EXPECT_TRUE(timerPanel->activeSelf());
  EXPECT_EQ(Cue("click"), 1);
}

// StartOK hides the parent of each countdown widget, except where that parent is the HUD canvas.
// TimeText hides TimerPanel, but hiding the parent of TimeBar would take the whole HUD with it.
TEST_F(GameManagerTest, StartButtonWithoutCountdownHidesItsPanelsButNeverTheHudCanvas) {
  Build(1, /*timeTrial=*/false);
  Frames(1);
  gm->StartOK();

  EXPECT_FALSE(lm->UseTimer);
  EXPECT_FALSE(timerPanel->activeSelf());            // the text's own panel
  EXPECT_TRUE(hud->HUD->gameObject().activeSelf());  // the bar's parent is the HUD canvas
  EXPECT_TRUE(hud->HUD->enabled());
}

TEST_F(GameManagerTest, StartButtonWithoutCountdownDisplaySkipsTheHiding) {
  Build(1, /*timeTrial=*/false);
  // These three references are optional: StartOK has to pass over each empty one without an error
  // line and still show the HUD.
  hud->TimeText.Reset();
  hud->TimeBar.Reset();
  lm->LevelSpecifiedItems.Reset();
  Frames(1);
  gm->StartOK();
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(hud->HUD->enabled());
}

TEST_F(GameManagerTest, StartButtonWhileRidingShowsTheVehicleControls) {
  Build(1, true, PlayerState::onRide);
  Frames(1);
  gm->StartOK();
  // The fixture leaves this canvas both inactive and disabled, so StartOK has to turn on the
  // object and the component.
  EXPECT_TRUE(hud->VehicleCanvas->gameObject().activeSelf());
  EXPECT_TRUE(hud->VehicleCanvas->enabled());
  EXPECT_FALSE(hud->PlayerControls->enabled());
}

// --------------------------------------------------------- pause and resume

TEST_F(GameManagerTest, PauseStopsTheCountdownAndResumeRestartsItOnlyInTimeTrials) {
  for (bool timeTrial : {true, false}) {
    SCOPED_TRACE(timeTrial ? "time trial" : "no countdown");
    Build(1, timeTrial);
    Frames(1);
    gm->StartOK();

    gm->OnPause();
    EXPECT_FLOAT_EQ(timeScale(), 0.001f);
    // A scale of 0.001 is not a full stop: ten real seconds still make 0.01 of game time. Clearing
    // UseTimer is what halts the countdown.
    EXPECT_FALSE(lm->UseTimer);
    EXPECT_TRUE(Active(hud->PausePopup));
    EXPECT_TRUE(hud->PopCanvas->enabled());
    EXPECT_FALSE(hud->HUD->enabled());
    EXPECT_EQ(Cue("popup"), 1);

    gm->OnResume();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // Resume takes the flag from isTimeTrial. Setting it to true outright would start a countdown
    // in a level that has none.
    EXPECT_EQ(lm->UseTimer, timeTrial);
    EXPECT_FALSE(Active(hud->PausePopup));
    EXPECT_FALSE(hud->PopCanvas->enabled());
    EXPECT_TRUE(hud->HUD->enabled());

    // The log outlives the round, so without clearing it the second pause would count two popup
    // cues instead of one.
    engine.Service<AudioLog>().Clear();
    engine.Destroy(&gm->gameObject());
    Frames(1);
  }
}

// ----------------------------------------------------------------- success

TEST_F(GameManagerTest, SuccessUnlocksAtOnceAndOpensThePromptFromLevelTwoUntilRated) {
  struct Case {
    int32_t level;
    int rated;  // -1: never stored
    bool prompt;
  };
  // The prompt needs level 2 or higher and Rated at 0. Level 2 is the lower edge; in the first row
  // the start-up stores the missing 0, yet level 1 still shows no prompt.
  const Case cases[] = {{1, -1, false}, {1, 0, false}, {3, 0, true}, {3, 1, false}, {2, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", Rated " + std::to_string(c.rated));
    store().DeleteAll();
    store().SetInt("openlevel", c.level);
    if (c.rated >= 0) store().SetInt("Rated", c.rated);
    Build(c.level);
    Frames(1);
    gm->StartOK();

    gm->onSuccess();
    EXPECT_EQ(Active(hud->RateUsPopup), c.prompt);
    // The unlock is stored before the popup's delay has passed: winning level 3 makes openlevel 4
    // within the call, so leaving early does not lose it.
    EXPECT_EQ(store().GetInt("openlevel"), c.level + 1);
    EXPECT_FALSE(hud->HUD->enabled());
    // The two waits enclose the two-second delay: 1.9 s is just short of it, 1.9 + 0.15 = 2.05 s
    // just past it.
    Seconds(1.9);
    EXPECT_FALSE(Active(hud->LevelUpPopup));
    Seconds(0.15);
    EXPECT_TRUE(Active(hud->LevelUpPopup));
    EXPECT_TRUE(hud->PopCanvas->enabled());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);

    engine.Destroy(&gm->gameObject());
    Frames(1);
  }
}

TEST_F(GameManagerTest, SuccessNeverLowersTheUnlockedLevel) {
  store().SetInt("openlevel", 6);
  Build(2);
  Frames(1);
  // Winning level 2 would unlock level 3, which is below the stored 6, so the stored value stays.
  gm->onSuccess();
  EXPECT_EQ(store().GetInt("openlevel"), 6);
}

TEST_F(GameManagerTest, RateLaterBringsThePromptBackAtTheNextSuccess) {
  store().SetInt("Rated", 1);  // an earlier answer is overwritten
  Build(2);
  Frames(1);
  // Later writes 0 over the stored 1, so the success at level 3 below meets both conditions for
  // the prompt.
  gm->OnRateUsLater();
  EXPECT_EQ(store().GetInt("Rated"), 0);
  EXPECT_FALSE(Active(hud->RateUsPopup));
  EXPECT_EQ(Cue("click"), 1);

  lm->LevelNumber = 3;  // the next level
  gm->onSuccess();
  EXPECT_TRUE(Active(hud->RateUsPopup));
}

TEST_F(GameManagerTest, RateNowStoresTheAnswerAndOpensTheStorePage) {
  Build(2);
  Frames(1);
  gm->onSuccess();
  ASSERT_TRUE(Active(hud->RateUsPopup));

  gm->onRateUs();
  EXPECT_EQ(store().GetInt("Rated"), 1);
  EXPECT_FALSE(Active(hud->RateUsPopup));
  auto& app = engine.Service<AppService>();
  ASSERT_EQ(app.openedAddresses.size(), 1u);
  EXPECT_EQ(app.openedAddresses[0], "https://play.google.com/store/apps/details?id=" + app.packageId);
  // With an empty id the address check above would still pass, as both sides would end in "id=".
  EXPECT_FALSE(app.packageId.empty());

  hud->RateUsPopup->SetActive(false);
  // The level number is still 2, so only the stored answer of 1 keeps the prompt closed this time.
  gm->onSuccess();
  EXPECT_FALSE(Active(hud->RateUsPopup));
}

// ----------------------------------------------------------------- failure

TEST_F(GameManagerTest, FailureOpensThePopupAfterTwoSecondsThenSlowsTime) {
  store().SetInt("key", 2);
  Build(2);
  Frames(1);
  gm->StartOK();
  gm->onFail();
  EXPECT_FALSE(hud->HUD->enabled());

  Seconds(1.9);
  EXPECT_FALSE(Active(hud->LevelFailPopup));
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);  // the world runs on meanwhile
  Seconds(0.15);
  EXPECT_TRUE(Active(hud->LevelFailPopup));
  EXPECT_TRUE(hud->PopCanvas->enabled());
  // Time slows only once the popup is open. If it slowed first, a two-second wait in game time
  // would take 2 / 0.00001 = 200,000 real seconds.
  EXPECT_FLOAT_EQ(timeScale(), 0.00001f);

  gm->onReload();
  // The speed is back within the call, before the next frame loads the scene named by LevelName.
  // The selection in "key" stays at 2, so the same level is played again.
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  Frames(1);
  EXPECT_EQ(scene(), "1");
  EXPECT_EQ(store().GetInt("key"), 2);
}

// ------------------------------------------------------- developer keys

TEST_F(GameManagerTest, KeyOneRunsTheSuccessFlowAndKeyZeroTheFailureFlow) {
  Build(1);
  Frames(1);
  Release(KeyCode::Alpha1);
  EXPECT_EQ(store().GetInt("openlevel"), 2);
  Seconds(2.1);
  EXPECT_TRUE(Active(hud->LevelUpPopup));
  EXPECT_FALSE(Active(hud->LevelFailPopup));

  // The failure flow still runs in a level that was already won; the earlier success does not
  // block it.
  Release(KeyCode::Alpha0);
  Seconds(2.1);
  EXPECT_TRUE(Active(hud->LevelFailPopup));
}

TEST_F(GameManagerTest, KeysZeroAndOneReleasedTogetherRunOnlyTheFailure) {
  Build(1);
  Frames(1);
  engine.input.QueueKeyDown(KeyCode::Alpha0);
  engine.input.QueueKeyDown(KeyCode::Alpha1);
  Frames(1);
  engine.input.QueueKeyUp(KeyCode::Alpha0);
  engine.input.QueueKeyUp(KeyCode::Alpha1);
  Frames(1);
  // A success stores openlevel at once, so the missing key proves that its flow never began, not
  // merely that its popup lost out.
  EXPECT_FALSE(store().HasKey("openlevel"));
  Seconds(2.1);
  EXPECT_TRUE(Active(hud->LevelFailPopup));
  EXPECT_FALSE(Active(hud->LevelUpPopup));
}

// ------------------------------------------------------- leaving the level

TEST_F(GameManagerTest, NextLevelEndsOnTheLevelSelectScreenWithTheNextLevelChosen) {
  store().SetInt("openlevel", 2);
  store().SetInt("key", 2);
  Build(2);
  Frames(1);
  // The success raises openlevel from 2 to 3, and onNextLevel then moves the selection from 2 to
  // 3.
  gm->onSuccess();
  Seconds(2.1);
  gm->onNextLevel();
  Frames(1);
  EXPECT_EQ(scene(), "levelselecion");  // the later of the two requests
  EXPECT_EQ(store().GetInt("key"), 3);
}

TEST_F(GameManagerTest, HomeRestoresSpeedButHomeAfterSuccessLeavesIt) {
  Build(1);
  Frames(1);
  // The success flow leaves the scale at 1, so a slowed one is forced here to tell the two exits
  // apart.
  engine.time.SetTimeScale(0.00001f);
  gm->onHomeSuccess();
  EXPECT_FLOAT_EQ(timeScale(), 0.00001f);
  gm->onHome();
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  Frames(1);
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(GameManagerTest, HideObjectiveClosesThePopupCanvas) {
  Build(1);
  Frames(1);
  hud->PopCanvas->SetEnabled(true);
  gm->onHideObjective();
  EXPECT_FALSE(hud->PopCanvas->enabled());
  EXPECT_FALSE(hud->ObjectiveList->IsExpanded());
}

// ------------------------------------------------------------ video skip

class VideoSkipTest : public GameManagerTest {
 protected:
  // The listener counts each write of "key", even one that repeats the stored value, which reading
  // the key back could not show. Tests that write the key themselves set the counter back to 0
  // afterwards.
  void SetUp() override {
    store().SetListener([this](const std::string& key, const std::string&) {
      if (key == "key") ++keyWrites;
    });
  }
  int keyWrites = 0;
};

// Each press adds its own listener, whether or not a video is shown, and one completion calls them
// all. The first call moves the selection from 2 to 3, the second writes 3 again.
TEST_F(VideoSkipTest, TwoPressesMakeOneCompletionRunTheHandlerTwice) {
  store().SetInt("openlevel", 3);
  store().SetInt("key", 2);
  keyWrites = 0;
  ads->SetReady({0});
  ads->rewardedDuration = 1.0;
  Build(2);
  Frames(1);

  gm->onVideoSkip();
  ads->SetReady({});  // the second press finds nothing ready: an interstitial, no video
  gm->onVideoSkip();
  EXPECT_EQ(ads->Requests(AdCall::ShowRewarded).size(), 1u);
  // The video lasts 1.0 s: nothing may be written at 0.9 s, and both writes are due by 1.1 s.
  engine.RunFor(0.9);
  EXPECT_EQ(keyWrites, 0);
  engine.RunFor(0.2);

  EXPECT_EQ(keyWrites, 2);  // the same selection, made twice
  EXPECT_EQ(store().GetInt("key"), 3);
  EXPECT_EQ(scene(), "levelselecion");
}

// Level 3 is above openlevel 2, so the handler leaves the selection alone but still goes to the
// level-select screen.
TEST_F(VideoSkipTest, SkipToALockedLevelChangesNoSelection) {
  store().SetInt("openlevel", 2);
  store().SetInt("key", 2);
  keyWrites = 0;
  ads->SetReady({0});
  Build(2);
  Frames(1);
  gm->onVideoSkip();
  engine.RunFor(ads->rewardedDuration + 0.5);
  EXPECT_EQ(keyWrites, 0);
  EXPECT_EQ(scene(), "levelselecion");
}

TEST_F(VideoSkipTest, ACompletionAfterTheLevelWasLeftReachesNoGameManager) {
  // Level 3 is open here, so a handler that outlived its level would give itself away by writing
  // the key.
  store().SetInt("openlevel", 5);
  ads->SetReady({0});
  Build(2);
  Frames(1);
  gm->onVideoSkip();
  gm->onHome();  // leave before the video ends
  // This frame carries out the scene change, which takes the game manager and its listener away
  // while the video is still running.
  Frames(1);
  ASSERT_EQ(scene(), "Menu");
  keyWrites = 0;

  engine.RunFor(ads->rewardedDuration + 0.5);
  EXPECT_EQ(keyWrites, 0);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
  EXPECT_EQ(ads->listenerCount(), 0u);
}

TEST_F(VideoSkipTest, AnyLaterRewardedVideoRunsTheSkipHandler) {
  store().SetInt("openlevel", 3);
  Build(2);
  Frames(1);
  gm->onVideoSkip();  // nothing ready: interstitial 1, no completion
  engine.RunFor(ads->rewardedDuration + 0.5);
  EXPECT_EQ(keyWrites, 0);

  ads->SetReady({2});
  // The listener from the earlier skip is still waiting, and a completion does not say who asked
  // for the video. The pause video therefore selects level 3 and leaves the level.
  gm->OnPause();  // shows the rewarded video of placement 2
  engine.RunFor(ads->rewardedDuration + 0.5);
  EXPECT_EQ(store().GetInt("key"), 3);
  EXPECT_EQ(scene(), "levelselecion");
}

// A skip completed while the failure popup is open lands on the level-select
// screen at the failure's slowed time; that screen runs at normal speed.
TEST_F(VideoSkipTest, LevelSelectAfterASkipFromTheFailurePopupRunsAtNormalSpeed) {
  // The fixture registers this scene empty. A real levelmanager is needed here, as the speed is
  // restored by the screen and not by the skip.
  engine.scenes.Register("levelselecion", [](Engine& e, Scene&) {
    GameObject* screen = e.CreateGameObject("LevelSelect");
    screen->AddComponent<levelmanager>()->container = e.CreateGameObject("Container", screen);
  });
  store().SetInt("openlevel", 3);
  ads->SetReady({0});
  Build(2);
  Frames(1);
  gm->onFail();
  Seconds(2.1);
  ASSERT_FLOAT_EQ(timeScale(), 0.00001f);

  gm->onVideoSkip();
  // The video's length is not scaled by game time, so it ends on schedule even at 0.00001.
  engine.RunFor(ads->rewardedDuration + 0.5);
  ASSERT_EQ(scene(), "levelselecion");
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(store().GetInt("key"), 3);
}

}  // namespace
}  // namespace wm

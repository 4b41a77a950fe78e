/*
 * Runs HUD_PopupManager inside a fully built level and checks the widgets, fader and player
 * components it switches. SetUp builds the level but runs no frame, so a test can still add
 * objects before Start() lets the HUD pick or create its fader. After that the tests call the
 * HUD's methods directly and step time where a message or fade has to run out. The base fixture
 * also fails a test that leaves an error line in the log.
 */
#include "tests/level/level_fixture.h"

namespace wm {
namespace {

using testing::LevelTest;

class HudTest : public LevelTest {
 protected:
  void SetUp() override {
    Build();
    SetObjectives({Objective("A", "a", 30)});
  }
  void Start() { Frames(1); }
};

TEST_F(HudTest, ControlCanvasesFollowThePlayerState) {
  struct Case {
    PlayerState state;
    bool hideControlFirst;  // onhideControl, then onshowcontrol; otherwise onHideHUD, then onShowHUD
    bool hud, vehicle, controls, pause;
  };
  // Both ways of hiding bring back the canvas that fits the player state. They differ in the pause
  // button: onhideControl hides it, and onshowcontrol returns it on foot but not while riding.
  const Case cases[] = {
      {PlayerState::onFoot, false, true, false, true, true},
      {PlayerState::onRide, false, true, true, false, true},
      {PlayerState::onFoot, true, true, false, true, true},
      {PlayerState::onRide, true, true, true, false, false},  // the pause button stays hidden
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "riding=" << (c.state == PlayerState::onRide)
                                      << " control=" << c.hideControlFirst);
    // HUD and pause button are reset for each row, so that no row inherits what an earlier one
    // hid.
    hud->HUD->SetEnabled(true);
    hud->PauseButton->gameObject().SetActive(true);
    lm->SetPlayerState(c.state);
    if (c.hideControlFirst) {
      // Forced to false so that the check below sees onhideControl switch it on.
      engine.input.simulateMouseWithTouches = false;
      hud->onhideControl();
      EXPECT_FALSE(Shown(hud->PauseButton.Get()));
      EXPECT_FALSE(hud->PlayerControls->enabled());
      EXPECT_FALSE(hud->VehicleCanvas->enabled());
      EXPECT_TRUE(engine.input.simulateMouseWithTouches);
      // With the object itself inactive, enabling the canvas would show nothing; onshowcontrol has
      // to activate the object too.
      hud->PlayerControls->gameObject().SetActive(false);
      hud->onshowcontrol();
    } else {
      hud->onHideHUD();
      EXPECT_FALSE(hud->HUD->enabled());
      EXPECT_FALSE(hud->VehicleCanvas->enabled());
      EXPECT_FALSE(hud->PlayerControls->enabled());
      hud->onShowHUD();
    }
    EXPECT_EQ(hud->HUD->enabled(), c.hud);
    EXPECT_EQ(hud->VehicleCanvas->enabled(), c.vehicle);
    EXPECT_EQ(hud->PlayerControls->enabled(), c.controls);
    EXPECT_EQ(Shown(hud->PauseButton.Get()), c.pause);
    if (c.controls && c.hideControlFirst) {
      EXPECT_TRUE(hud->PlayerControls->gameObject().activeSelf());
    }
  }
}

// Showing a new text does not cancel the earlier hide. The first message, at 0 s, hides the line
// at 2 s; the second, at 1 s, would last until 3 s, but is visible at 1.95 s and gone at 2.05 s.
TEST_F(HudTest, AnEarlierMessageScheduleHidesALaterText) {
  Start();
  hud->ShowMessage("Wrong vehicle", 2);
  EXPECT_TRUE(Shown(message));
  Seconds(1);
  hud->ShowMessage("Get out first", 2);
  Seconds(0.95);
  EXPECT_TRUE(Shown(message));
  Seconds(0.1);
  EXPECT_FALSE(Shown(message));  // one second after it appeared
  EXPECT_EQ(message->text, "Get out first");

  // Without a duration the text is only stored; the line is not shown.
  hud->ShowMessage("silent");
  EXPECT_EQ(message->text, "silent");
  EXPECT_FALSE(Shown(message));
  Seconds(1.5);  // the second schedule is spent on an already hidden line
  EXPECT_FALSE(Shown(message));
}

TEST_F(HudTest, CreatesAFaderFromTheTemplateWhenTheSceneHasNone) {
  Start();
  ASSERT_TRUE(hud->fader);
  auto* made = dynamic_cast<ColorScreenFader*>(hud->fader.Get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(made->gameObject().activeInHierarchy());
  EXPECT_EQ(made->gameObject().name, "ScreenFader");
  Seconds(0.5);
  // The start-up fade clears the screen in one second: about half is covered at 0.5 s and nothing
  // at 1.05 s. The tolerance allows for frame steps.
  EXPECT_NEAR(Fader().coverFraction(), 0.5f, 0.03f);
  Seconds(0.55);
  EXPECT_EQ(Fader().coverFraction(), 0);
}

// A second fader kind: not the template's kind, so it does not count as the scene's fader.
class OtherKindFader : public ColorScreenFader {
  WM_COMPONENT(OtherKindFader, ColorScreenFader)
};

TEST_F(HudTest, UsesAFaderOfTheTemplatesKindAlreadyInTheScene) {
  // Created first and derived from the template's kind, this fader would be taken by a search that
  // accepted subclasses.
  Make("Other")->AddComponent<OtherKindFader>();
  auto* existing = Make("LevelFader")->AddComponent<ColorScreenFader>();
  Start();
  EXPECT_EQ(hud->fader.Get(), existing);
  EXPECT_EQ(engine.FindObjectsOfType<ScreenFader>().size(), 2u);  // no copy of the template was made
  Seconds(0.5);
  EXPECT_NEAR(existing->coverFraction(), 0.5f, 0.03f);
  Seconds(0.55);
  EXPECT_EQ(existing->coverFraction(), 0);
}

TEST_F(HudTest, OnlyAnotherKindInTheSceneStillCreatesOne) {
  auto* other = Make("Other")->AddComponent<OtherKindFader>();
  Start();
  ASSERT_TRUE(hud->fader);
  EXPECT_NE(hud->fader.Get(), other);
  // Types are compared exactly, as a dynamic_cast to ColorScreenFader would also accept an
  // OtherKindFader.
  EXPECT_EQ(&hud->fader->GetType(), &TypeOf<ColorScreenFader>());
}

TEST_F(HudTest, WalkModeToggleSwitchesSprintAndItsGraphic) {
  Start();
  auto* input = player->GetComponent<KitInputController>();
  walkToggle->SetIsOn(true);
  hud->ChangeWalkState();
  EXPECT_TRUE(input->sprint);
  EXPECT_FALSE(walkToggle->targetGraphic->enabled());
  walkToggle->SetIsOn(false);
  hud->ChangeWalkState();
  EXPECT_FALSE(input->sprint);
  EXPECT_TRUE(walkToggle->targetGraphic->enabled());
  // One switch for each ChangeWalkState call, so neither the start-up nor SetIsOn touched sprint.
  EXPECT_EQ(input->sprintSwitches, 2);

  engine.Destroy(input);
  Frames(1);
  walkToggle->SetIsOn(true);
  hud->ChangeWalkState();  // no kit controller: only the graphic follows
  EXPECT_FALSE(walkToggle->targetGraphic->enabled());
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

TEST_F(HudTest, BlockReachesTheKitAttackWhenThePlayerHasOne) {
  Start();
  auto* attack = player->GetComponent<KitAttack>();
  hud->OnBlock(true);
  EXPECT_TRUE(attack->block);
  hud->OnBlock(false);
  EXPECT_FALSE(attack->block);
  // The attack component is optional: once it is gone, OnBlock must do nothing and log no error.
  engine.Destroy(attack);
  Frames(1);
  hud->OnBlock(true);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wm

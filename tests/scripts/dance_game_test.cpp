// The dance mini-game inside a whole level: prompts on the engine's repeating
// delayed call, presses by operation name, one result for the game manager.

#include <algorithm>

#include "platform/anim/animator.h"
#include "scripts/Lvl7scr.h"
#include "tests/level/level_fixture.h"

namespace wm {
namespace {

using testing::LevelTest;

class DanceGameTest : public LevelTest {
 protected:
  void SetUp() override {
    engine.Service<AnimatorSettings>().historyLimit = 256;  // the tests read the dancer's calls
    Build();
    SetObjectives({Objective("Dance", "Dance", 600)});
    audio->correct = engine.Service<AssetLibrary>().GetOrCreate<AudioClip>("correct");
    audio->wrong = engine.Service<AssetLibrary>().GetOrCreate<AudioClip>("wrong");
    dancer = Make("DanceGame");
    game = dancer->AddComponent<Lvl7scr>();
    game->gamemanager = &gm->gameObject();
    game->AM = audio;
    for (int i = 0; i < 4; ++i) {
      GameObject* b = Make("Dance" + std::to_string(i), dancer);
      images.push_back(b->AddComponent<Image>());
      game->buttons.push_back(b->AddComponent<Button>());
    }
    lives = Make("Lives", dancer)->AddComponent<Text>();
    score = Make("Score", dancer)->AddComponent<Text>();
    game->livesnscore = {lives, score};
    dance = player->transform().GetChild(0)->gameObject().GetComponent<Animator>();
    game->playeranimator = dance;
  }

  /// Starts the level; returns the game time at which the dance game started.
  double Begin() {
    Frames(1);
    return engine.time.time();
  }
  /// Index of the one lit button, -1 when none is lit; fails when several are.
  int Lit() const {
    int lit = -1, count = 0;
    for (int i = 0; i < 4; ++i) {
      const Color32 c = images[i]->color;
      if (c == Lvl7scr::kLit) lit = i, ++count;
      else EXPECT_EQ(c, Lvl7scr::kDimmed) << "button " << i;
    }
    EXPECT_LE(count, 1) << "at most one button is lit";
    return lit;
  }
  bool AllDimmed() const { return Lit() == -1; }
  /// Runs frames until a button is lit; returns the game time then.
  double NextPrompt() {
    for (int i = 0; i < 1000 && Lit() < 0; ++i) Frames(1);
    return engine.time.time();
  }
  void Press(int button) { Behaviour::SendMessage(*dancer, "dance" + std::to_string(button)); }
  int Other(int button) const { return (button + 1) % 4; }

  GameObject* dancer = nullptr;
  Lvl7scr* game = nullptr;
  std::vector<Image*> images;
  Text* lives = nullptr;
  Text* score = nullptr;
  Animator* dance = nullptr;
};

TEST_F(DanceGameTest, StartDimsEveryButtonAndCrossFadesIntoTheDanceInSeconds) {
  images[2]->color = Lvl7scr::kLit;
  Begin();
  EXPECT_TRUE(AllDimmed());
  EXPECT_EQ(lives->text, "3");
  EXPECT_EQ(score->text, "0");
  const AnimatorStateRequest* r = dance->LastRequest(5);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->state, "dan");
  EXPECT_EQ(r->kind, AnimatorCallKind::Play);
  auto fade = std::find_if(dance->history().begin(), dance->history().end(),
                           [](const AnimatorCall& c) { return c.kind == AnimatorCallKind::CrossFadeInFixedTime; });
  ASSERT_NE(fade, dance->history().end());
  EXPECT_EQ(fade->name, "dan");
  EXPECT_FLOAT_EQ(static_cast<float>(fade->value), 0.1f);
  EXPECT_EQ(fade->layer, 5);
}

TEST_F(DanceGameTest, OnlyTheFirstPressOfAnOpenPromptCountsAndEveryPressDims) {
  Begin();
  images[1]->color = Lvl7scr::kLit;
  for (int b = 0; b < 4; ++b) Press(b);  // before the first prompt
  EXPECT_TRUE(AllDimmed());
  Frames(1);
  EXPECT_EQ(lives->text, "3");
  EXPECT_EQ(score->text, "0");
  EXPECT_EQ(Cue("correct") + Cue("wrong"), 0);

  NextPrompt();
  const int lit = Lit();
  Press(lit);
  EXPECT_TRUE(AllDimmed());
  Press(lit);
  Press(Other(lit));
  Frames(1);
  EXPECT_EQ(score->text, "1");
  EXPECT_EQ(lives->text, "3");
  EXPECT_EQ(Cue("correct"), 1);
  EXPECT_EQ(Cue("wrong"), 0);

  // A wrong press costs what a missed prompt costs: one life and the cue "wrong".
  NextPrompt();
  Press(Other(Lit()));
  Frames(1);
  EXPECT_EQ(lives->text, "2");
  EXPECT_EQ(Cue("wrong"), 1);
  NextPrompt();  // left unanswered
  Seconds(4.1);
  EXPECT_EQ(lives->text, "1");
  EXPECT_EQ(Cue("wrong"), 2);
}

TEST_F(DanceGameTest, FastestWinIsTheTenthPromptThirtyNineSecondsInReportedOnce) {
  double start = Begin();
  for (int k = 0; k < 10; ++k) {
    double opened = NextPrompt();
    EXPECT_NEAR(opened - start, 3 + 4 * k, 1.5 * kDt) << "prompt " << k;
    EXPECT_EQ(SuccessRuns(), 0);
    Press(Lit());
  }
  Frames(1);
  EXPECT_EQ(SuccessRuns(), 1);
  EXPECT_EQ(score->text, "10");
  EXPECT_EQ(lives->text, "3");
  Seconds(1);
  Press(Lit() >= 0 ? Lit() : 0);
  Frames(1);
  EXPECT_EQ(SuccessRuns(), 1);
  EXPECT_EQ(FailureRuns(), 0);
}

TEST_F(DanceGameTest, ThreeMissesFailAtFifteenSecondsOnceAndLivesMayGoNegative) {
  double start = Begin();
  while (FailureRuns() == 0 && engine.time.time() < start + 30) Frames(1);
  EXPECT_EQ(FailureRuns(), 1);
  double failedAt = engine.time.time() - start;
  EXPECT_GT(failedAt, 15);
  EXPECT_LE(failedAt, 15 + 2.5 * kDt) << "reported at the check right after the fourth prompt";
  EXPECT_EQ(lives->text, "0");
  EXPECT_EQ(Cue("wrong"), 3);

  Press(Other(Lit()));  // the fourth prompt is still open
  Frames(1);
  EXPECT_EQ(lives->text, "-1");
  Seconds(1);
  EXPECT_EQ(FailureRuns(), 1);
  EXPECT_EQ(SuccessRuns(), 0);
}

TEST_F(DanceGameTest, LastLifeAndTenthPointInOneFrameReportOnlyTheLoss) {
  double start = Begin();
  for (int k = 0; k < 9; ++k) {
    NextPrompt();
    Press(Lit());
  }
  // Prompts 10 to 12 go unanswered; the third miss is counted as prompt 13 opens.
  while (Cue("wrong") < 3 && engine.time.time() < start + 60) Frames(1);
  ASSERT_EQ(Cue("wrong"), 3);
  EXPECT_NEAR(engine.time.time() - start, 51, 1.5 * kDt);
  Press(Lit());  // the next frame's press comes in before its check
  Frames(1);
  EXPECT_EQ(lives->text, "0");
  EXPECT_EQ(score->text, "10");
  EXPECT_EQ(FailureRuns(), 1);
  EXPECT_EQ(SuccessRuns(), 0);
}

TEST_F(DanceGameTest, TheNormalHudStaysHiddenEvenWhenShownElsewhere) {
  Begin();
  EXPECT_FALSE(hud->HUD->gameObject().activeSelf());
  hud->HUD->gameObject().SetActive(true);
  Frames(1);
  EXPECT_FALSE(hud->HUD->gameObject().activeSelf());
}

TEST_F(DanceGameTest, FewerButtonsThanFourAreReportedAndPromptsForTheMissingOnesGoUnanswered) {
  game->buttons.resize(2);
  game->livesnscore.resize(1);
  Begin();
  ASSERT_EQ(engine.log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(engine.log.Contains("2 dance buttons and 1 texts (expected 4 and 2)"));
  engine.log.Clear();
  Seconds(16);
  EXPECT_EQ(lives->text, "0") << "no prompt answered: the fourth one ends the game";
  EXPECT_EQ(FailureRuns(), 1);
}

}  // namespace
}  // namespace wm

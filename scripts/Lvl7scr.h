#pragma once
// Lvl7scr: the dance mini-game. Every few seconds one of four buttons lights up
// at random; pressing it before the next prompt scores a point, a wrong press or
// a missed prompt costs a life. Ten points win, no lives left loses; the result
// is reported to the game manager once. The normal HUD stays hidden meanwhile.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wm {

class Animator;
class AudioManager;
class Button;
class Text;

class Lvl7scr : public Behaviour {
  WM_COMPONENT(Lvl7scr, Behaviour)

  /// Carries the GameManager and the HUD_PopupManager. Editor-set.
  Ref<GameObject> gamemanager;
  /// Plays the correct and wrong cues. Editor-set.
  Ref<AudioManager> AM;
  /// The four dance buttons, 0 to 3; the Image on each button's object shows whether it is lit. Editor-set.
  std::vector<Ref<Button>> buttons;

 private:
  /// Lives left (3 from start).
  int32_t lives = 0;
  /// Correct presses so far.
  int32_t score = 0;
  /// Index of the button lit by the latest prompt.
  int32_t currentval = 0;
  /// A prompt is open: its first press counts, and unanswered it costs a life.
  bool canpress = false;
  /// The result has been reported to the game manager.
  bool runonce = false;

 public:
  /// Element 0 shows the lives, element 1 the score. Editor-set.
  std::vector<Ref<Text>> livesnscore;
  /// The player's animator; plays "dan" on layer 5. Editor-set.
  Ref<Animator> playeranimator;

  static constexpr int32_t kStartLives = 3;
  static constexpr int32_t kWinningScore = 10;
  static constexpr int32_t kButtonCount = 4;
  /// Seconds of game time from start to the first prompt.
  static constexpr float kFirstPromptSeconds = 3;
  /// Seconds of game time between prompts.
  static constexpr float kPromptIntervalSeconds = 4;
  /// Look of a button that is not lit.
  static constexpr Color32 kDimmed{255, 255, 255, 120};
  /// Look of the lit button.
  static constexpr Color32 kLit{255, 255, 255, 255};
  /// Animator layer and state of the dance.
  static constexpr int32_t kDanceLayer = 5;
  static constexpr const char* kDanceState = "dan";
  /// Cross-fade into the dance, seconds.
  static constexpr float kDanceFadeSeconds = 0.1f;

  /// Schedules the prompts, sets the lives, dims the buttons, starts the dance.
  void Start() override;
  /// Shows lives and score, keeps the HUD hidden, reports the result once.
  void Update() override;

  /// Presses of buttons 0 to 3 (the scene binds each button's click).
  void dance0() { Press(0); }
  void dance1() { Press(1); }
  void dance2() { Press(2); }
  void dance3() { Press(3); }
  /// Opens a new prompt; an unanswered previous prompt costs a life first.
  void chooserand();

  static void Reflect(TypeInfo<Lvl7scr>& t);

 private:
  void Press(int32_t button);
  void DimAll();
  void SetLook(int32_t button, Color32 look);
  void PlayCue(bool correct);
  /// Logs a scene fault once, so a per-frame step does not repeat it every frame.
  void ReportOnce(bool& reported, const std::string& what);
  bool reportedNoHud_ = false;
  bool reportedNoGameManager_ = false;
};

}  // namespace wm

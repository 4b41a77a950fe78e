#pragma once
// The autoplay bot inside one level of the gameplay scene: what it found in the
// level when it arrived (its HUD, player, car, checkpoints, chain links, exits,
// enemies, dance pads) and what it does each frame - answer the popups, skip the
// intro, press start, hit the lit dance pad, press the action button, fight the
// nearest enemy, board or leave the car, and walk or drive to the active checkpoint.

#include <vector>

#include "app/bot_moves.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wm {

class CharacterController;
class CheckPointSystem;
class Engine;
class GameObject;
class HUD_PopupManager;
class KitStatus;
class Lvl6scr;
class Lvl7scr;
class Transponder;
class Vexa_EnterExitCar;

/// What a frame in the level came to.
enum class LevelMoment { Playing, Won, Lost };

class LevelPlayer {
 public:
  /// Looks the level of `hud` over.
  explicit LevelPlayer(HUD_PopupManager& hud);
  /// True while this level is on screen (its HUD still exists and is active).
  bool OnScreen() const;
  /// Acts for this frame. Won and Lost are reported once, the frame their popup shows.
  LevelMoment Tick(Engine& engine);
  /// Lets go of the car's controls (on leaving the level).
  void Release(Engine& engine) { hands_.Release(engine); }

 private:
  struct Goal;
  bool AnswerPopups(Engine& engine, LevelMoment& moment);
  bool Dance(Engine& engine);
  Goal ChooseGoal() const;
  void Pursue(Engine& engine, const Goal& goal);
  void GoToCar(Engine& engine, CharacterController& body, float dt);
  bool Riding() const;
  bool Reached(const CheckPointSystem* cp) const;
  Vector3 Where() const;

  Ref<HUD_PopupManager> hud_;
  Ref<GameObject> player_;
  Ref<GameObject> car_;
  std::vector<Ref<CheckPointSystem>> checkpoints_;
  std::vector<Ref<Transponder>> links_;
  std::vector<Ref<Lvl6scr>> exits_;
  std::vector<Ref<KitStatus>> enemies_;
  std::vector<Ref<Lvl7scr>> dances_;
  CarHands hands_;
  bool started_ = false;
  bool wonShown_ = false;
  bool lostShown_ = false;
  double sitInPressedAt_ = -1e9;                // game time of the last sit-in press
  double attackAt_ = -1e9;                      // game time of the last blow
  std::vector<Ref<CheckPointSystem>> reached_;  // enter and stay zones the bot stood in
  Ref<CheckPointSystem> exitZone_;              // an exit-moment zone the bot has stepped into
  Vector3 exitFrom_;                            // where it stepped in from
};

}  // namespace wm

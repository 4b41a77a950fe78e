#pragma once
// CheckPointSystem: one link of a level's checkpoint chain. Its trigger zone
// accepts the player on foot, the vehicle or the police, fires at enter, stay
// or exit, runs one action (at once or from the HUD's action button) and then
// hands over to the next sibling, removing itself at the end of the frame.
//
// Choices this game makes where the level flow leaves room:
// - A Stay zone fires once per visit: on the first physics step an accepted
//   collider stays in it; it fires again only on a new entry (after leaving,
//   or after being switched off inside). Leaving takes back the action button
//   this zone offered.
// - A Police zone accepts colliders tagged "Police" (the chasing agents), with
//   no message to the player for any other collider.
// - The action button runs only the checkpoint that showed it last: hiding the
//   button (on leaving, on performing) drops that binding, so one press runs
//   exactly one action.
// - A Cutscene with activateearly that really hands over lifts its camera out
//   of the checkpoint (to the scene root), so the shot plays its waittime and
//   is then removed, instead of ending with the checkpoint that frame.

#include <cstdint>
#include <string>
#include <vector>

#include "missions/checkpoint_types.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"
#include "platform/sched/sequence.h"
#include "platform/ui/button.h"

namespace wm {

class LevelManager;
class HUD_PopupManager;

class CheckPointSystem : public Behaviour {
  WM_COMPONENT(CheckPointSystem, Behaviour)

  /// Tag every checkpoint gives itself at start; the arrow pointer looks for it.
  static constexpr const char* kTag = "CP";
  /// Tag of the colliders a Police zone accepts.
  static constexpr const char* kPoliceTag = "Police";
  /// Seconds a wrong-vehicle message stays on the HUD.
  static constexpr float kMessageSeconds = 2;

  // ---- CheckPoint Setting (editor-set unless noted)
  /// Which collider kind the zone accepts (default Player).
  Trigger trigger = Trigger::Player;
  /// The trigger-volume moment at which the zone fires (default Enter).
  TriggerType triggerType = TriggerType::Enter;
  /// The action that runs (default Simple).
  CheckPoint checkPointType = CheckPoint::Simple;
  /// Start the action as soon as the zone fires; otherwise offer the action button (default false).
  bool AutoAction = false;

  // ---- for ObjectiveTask
  /// Reported to the level manager when the task completes.
  std::string ObjectiveName;
  /// What the task does before it completes (default None).
  ObjectiveTaskType objectiveTaskType = ObjectiveTaskType::None;
  /// Move the accepted collider's object to the checkpoint when the action starts and at handover.
  bool PostionToCheckpoint = false;
  /// Turn it to the checkpoint's rotation at the same moments.
  bool RotationToCheckpoint = false;
  /// PickORPlace: hidden by the task; its rotation orients the effect copy.
  Ref<GameObject> BeforeActionObject;
  /// PickORPlace: shown by the task; its position places the effect copy.
  Ref<GameObject> AfterActionObject;
  /// PickORPlace: seconds from the player animation to the swap.
  float ActionDelay = 0;
  /// PickORPlace: object with a ParticleEffect, copied at the swap for the effect's duration.
  Ref<GameObject> ActionParticle;
  /// PickORPlace and OnlyAnimation: the player animation state to play.
  std::string ActionAnimationName;
  /// Seconds before an objective task completes.
  float ObjectiveCompletionDelay = 0;
  /// The map marker of this checkpoint; nothing reads it.
  Ref<Behaviour> MapMarker;

  // ---- for Cutscene
  /// Seconds the cutscene camera runs.
  int32_t waittime = 0;
  /// Hand over when the cutscene starts instead of when it ends.
  bool activateearly = false;

  // ---- for Dialogue
  /// Shown during the dialogue, removed after it.
  Ref<GameObject> dialogueinput;
  /// Keep the countdown off after the dialogue; when clear the dialogue's end switches it on.
  bool usetimer = false;
  /// Seconds the dialogue object stays.
  float time = 0;

  // ---- for SetActive
  /// The walkers to set going.
  std::vector<SetActiveObjects> Objects;

  // ---- for functions
  /// CallAFunction: the message sent to the level manager's object.
  std::string funcionname;
  /// Nothing reads it.
  std::vector<Ref<GameObject>> objects;

  // ---- for animations
  /// animation: the player state cross-faded to on layer 1.
  std::string animationname;
  /// animation: seconds before the animation.
  int32_t timebeforeanim = 0;
  /// animation: seconds after the animation.
  int32_t timeafteranim = 0;

  // ---- for FADER
  /// fader: hand over when the fade starts instead of after it.
  bool ACTIVATEBEFORE = false;

  // ---- engine moments
  /// Takes the level manager, the player's animator and the action button; tags itself "CP".
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // ---- operations
  /// The kind check: true when the collider is of the accepted kind (it becomes otherTrigger);
  /// a player or vehicle of the wrong kind gets a HUD message for 2 seconds.
  bool CheckTriggerType(Collider& other);
  /// Runs the action at once (AutoAction) or offers the action button.
  void Triggered();
  /// Hides the action button, places the collider, removes the first child and runs the action.
  void PerformAction();
  /// The handover: activates the next sibling and removes this checkpoint at the end of the frame.
  /// The last checkpoint of a chain stays and nothing moves.
  void ActivateNextCheckPoint();
  /// Completes the objective: reports ObjectiveName, hands over, shows the controls.
  void TaskOK();
  /// SetActive: sets the walkers going, hands over, shows the controls.
  void OnSetActiveObjects();
  /// Uncovers the screen over 1 second through the HUD's fader.
  void faderOut();
  /// Does nothing (kept for scene bindings).
  void ChangeBoyDestination() {}

  // ---- the timed sequences PerformAction starts
  /// ObjectiveTask: the task of objectiveTaskType, then TaskOK after ObjectiveCompletionDelay.
  Sequence ObjectiveCompletion();
  /// Cutscene: enables the camera below the checkpoint for waittime seconds.
  Sequence playcutscene();
  /// Dialogue: shows dialogueinput for `time` seconds with the countdown paused.
  Sequence startdialogue();
  /// animation: waits, cross-fades the player on layer 1, waits, hands over.
  Sequence onanimplay();
  /// fader: covers the screen over 1 s, hands over, uncovers it over the next second.
  Sequence fadergo();

  // ---- what the checkpoint took for itself (read-only)
  /// The HUD's action button, taken at start.
  Button* actionTriggerButton() const { return ActionTriggerButton.Get(); }
  /// The level manager, taken at start.
  LevelManager* levelManager() const;
  /// The player's animator, taken at start; null when the player has none.
  Animator* playerAnimator() const { return PlayerAnimator.Get(); }
  /// The collider that last passed the kind check.
  Collider* otherTriggerCollider() const { return otherTrigger.Get(); }

  static void Reflect(TypeInfo<CheckPointSystem>& t);

 private:
  Ref<Button> ActionTriggerButton;
  Ref<LevelManager> LM;
  Ref<Animator> PlayerAnimator;
  Ref<Collider> otherTrigger;

  /// The HUD that the actions reach through the level manager's game manager.
  HUD_PopupManager& ActionHud() const;
  /// The handover; false when this is the last checkpoint of its chain.
  bool HandOver();
  /// Moves and turns the accepted collider's object to the checkpoint (logRotation: the "rotated" line).
  void PlaceCollider(bool logRotation);
  void LogRotated(const Transform& moved);
  /// Kind check without messages and without recording the collider.
  bool Accepts(const Collider& other) const;
  void OfferActionButton();
  /// Hides the action button; the binding of whoever showed it is dropped.
  void HideActionButton();
  /// The action button's press, for the checkpoint that showed it last only.
  void OnActionButton();
  /// Keeps an early-handed-over cutscene camera running for waittime seconds.
  void KeepShotAfterHandover(GameObject& camera);

  bool buttonBound_ = false;      ///< our listener is on the action button
  bool stayFired_ = false;        ///< a Stay zone fired during the current visit
  bool dialogueRemoved_ = false;  ///< a Dialogue pass removed dialogueinput
};

}  // namespace wm

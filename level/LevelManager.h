#pragma once
// LevelManager: runs one level of the gameplay scene - start-up, the current
// objective and its countdown, the level-start cutscene and the start sequence,
// and whether the player is on foot or riding. Its object is tagged
// "LevelManager"; the game manager gets a reference to it at start.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/sched/sequence.h"
#include "scripts/CutSceneManager.h"
#include "scripts/DialogueManager.h"

namespace wm {

class GameManager;
class ObjectiveManager;
class HUD_PopupManager;
class AudioManager;

/// Whether the player is on foot or riding the level's vehicle.
enum class PlayerState : int32_t { onFoot = 0, onRide = 1 };

}  // namespace wm

WM_ENUM(wm::PlayerState, {"onFoot", 0}, {"onRide", 1})

namespace wm {

class LevelManager : public Behaviour {
  WM_COMPONENT(LevelManager, Behaviour)

  /// Tag of the level manager's object.
  static constexpr const char* kTag = "LevelManager";

  /// Name of the active scene, set at start; retry reloads it.
  std::string LevelName;
  /// The level being played (1-based), the stored "key", set at start.
  int32_t LevelNumber = 0;
  /// Text of the level-description line of the start sequence. Editor-set.
  std::string LevelDescription;
  /// The level's game manager. Editor-set.
  Ref<GameManager> gameManager;
  /// The level's objective table. Editor-set.
  Ref<ObjectiveManager> objectiveManager;
  /// The level's HUD. Editor-set.
  Ref<HUD_PopupManager> hudPopupManager;
  /// Not used here (the closing cutscene's manager). Editor-set.
  Ref<CutSceneManager> cutsceneManager;
  /// Not used here (the dialogue player). Editor-set.
  Ref<DialogueManager> dialogueManager;
  /// The audio cue player. Editor-set.
  Ref<::wm::AudioManager> AudioManager;
  /// Deactivated, in order, when the level-start cutscene ends. Editor-set.
  std::vector<Ref<GameObject>> ObjectsToOff;
  /// Root object of the player character. Editor-set.
  Ref<GameObject> Player;
  /// The level's vehicle. Editor-set.
  Ref<GameObject> Playervehicle;

 private:
  /// On foot or riding at the start of the level. Editor-set.
  PlayerState PlayerStartState = PlayerState::onFoot;

 public:
  /// The player's current state (default onFoot).
  PlayerState PlayerCurrentState = PlayerState::onFoot;
  /// Put the player (riding: the vehicle) at PlayerInitialPosition at start. Editor-set.
  bool MovePlayerToTransform = false;
  /// Start pose of the player; its angles also orient PlayerCamera at start. Editor-set.
  Ref<Transform> PlayerInitialPosition;
  /// Put the vehicle at VehicleInitialPosition at an on-foot start. Editor-set.
  bool MoveVehicleToTransform = false;
  /// Start pose of the vehicle for on-foot starts. Editor-set.
  Ref<Transform> VehicleInitialPosition;
  /// First animator on Player or below, found at start; nothing reads it.
  Ref<Animator> PlayerAnimator;
  /// On-foot camera object (a camera and the kit's follow camera). Editor-set.
  Ref<GameObject> PlayerCamera;
  /// Vehicle camera object. Editor-set.
  Ref<GameObject> VehiclesCamera;
  /// Closing camera, activated after the last objective. Editor-set.
  Ref<GameObject> EventCamera;
  /// Camera object carrying the LevelStartCutscene. Editor-set.
  Ref<GameObject> LevelStartCutsceneCamera;
  /// Not used by the game. Editor-set.
  std::vector<Ref<GameObject>> MotionCapturingCamera;
  /// Seconds the level-start cutscene runs before its closing fade. Editor-set.
  float LevelStartCutSceneTime = 0;
  /// Play the level-start cutscene before the start sequence. Editor-set.
  bool UseLevelStartCutscene = false;
  /// The countdown runs while true (default false).
  bool UseTimer = false;
  /// The level has a countdown (default true). Editor-set.
  bool isTimeTrial = true;
  /// Minutes part of the displayed countdown.
  int32_t minute = 0;
  /// Seconds part of the displayed countdown.
  int32_t Seconds = 0;
  /// Number of objectives, read at start.
  int32_t ObjectiveCount = 0;
  /// Next entry to take from the table (default -1); after a failure, the number completed.
  int32_t CurrentObjectiveCount = -1;
  /// Objectives completed so far.
  int32_t ObjectiveCompleted = 0;
  /// Remaining seconds of the current objective.
  float ObjectiveTimer = 0;
  /// Name of the current objective; reports must equal it exactly.
  std::string ObjectiveName;

 private:
  /// Copy of every description, filled at start; nothing reads it.
  std::vector<std::string> AllDescriptions;
  /// The descriptions handed to the HUD's objective list.
  std::vector<std::string> des;
  /// The running level-start cutscene, kept so the skip can stop it.
  SequenceHandle crtn;

 public:
  /// Hidden at the start sequence, shown again by the start button. Editor-set, optional.
  Ref<GameObject> LevelSpecifiedItems;

  void Start() override;
  void Update() override;

  /// Reports an objective done by name; only the current objective's exact name counts.
  void TaskCompleted(const std::string& TaskName);
  /// Fails the level now (the Lose cue plays twice, overlapping).
  void Failed();
  /// PlayerCurrentState := ps.
  void SetPlayerState(PlayerState ps);
  PlayerState getPlayerState() const;
  int32_t getLevelNumber() const;
  /// Ends the level-start cutscene and starts the start sequence.
  void EndCutscene();
  /// Takes the next objective from the table; its countdown restarts at its full time.
  void GetObjective();
  /// Fills the HUD's objective list with every description, entry 0 selected.
  void SetObjectiveList();
  /// Puts the player on foot or in the vehicle at the start pose.
  void SetPlayerStartState();
  /// Shows the first countdown value ("1 : 30") and a full bar.
  void ResetTimer();
  /// Does nothing.
  void ResumeCheckPoint();

  /// The editor-set start state (scene files set "PlayerStartState").
  PlayerState playerStartState() const { return PlayerStartState; }
  /// The start sequence's description line shows for this long, seconds.
  static constexpr float kDescriptionSeconds = 5;

  static void Reflect(TypeInfo<LevelManager>& t);

 private:
  void TaskFailed(int32_t FailedTaskNumber);
  Sequence StartCutscene(float time);
  Sequence StartLevel();
};

}  // namespace wm

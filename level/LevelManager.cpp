/*
 * Runs a level from scene start to win or loss. Start fills the HUD's objective list, places the
 * player and takes the first objective, then starts either the cutscene, which ends in
 * EndCutscene, or StartLevel directly. Update counts ObjectiveTimer down while UseTimer is set;
 * this class only clears that flag, and other code sets it. TaskCompleted moves on to the next
 * objective or wins the level, while Failed and an expired countdown both go through TaskFailed.
 * CurrentObjectiveCount runs one ahead of the objective being played, so the current entry sits at
 * CurrentObjectiveCount - 1.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "frontend/levelmanager.h"
#include "level/AudioManager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/ObjectiveManager.h"
#include "platform/core/engine.h"
#include "platform/packages/character_kit.h"
#include "platform/packages/hud_navigation.h"
#include "platform/render/camera.h"
#include "platform/scene/type_of.h"
#include "scripts/LevelStartCutscene.h"
#include "world/Vexa_EnterExitPlayer.h"

namespace wm {
namespace {

// trunc(v) mod 60 as an integer remainder (sign of v). Worked in double so a
// huge or non-finite time from the scene never turns into an out-of-range int.
int32_t TruncMod60(double v) {
  // 125.7 becomes 125 and then 5. An infinite or NaN input makes fmod return NaN, which is shown
  // as 0.
  double r = std::fmod(std::trunc(v), 60.0);
  return std::isfinite(r) ? static_cast<int32_t>(r) : 0;
}

}  // namespace

void LevelManager::Start() {
  if (!Player->activeSelf()) Player->SetActive(true);
  gameManager->levelManager = this;
  PlayerAnimator = Player->GetComponentInChildren<Animator>();
  // The camera takes the start angles even when MovePlayerToTransform is off and the player stays
  // where the scene put it.
  if (GameObject* cam = PlayerCamera.Get()) cam->transform().SetEulerAngles(PlayerInitialPosition->eulerAngles());
  LevelName = engine().scenes.activeSceneName();
  LevelNumber = levelmanager::GetLevel();
  // The counter starts out as -1, so it must be zeroed before GetObjective, which then reads entry
  // 0 and leaves the counter at 1.
  CurrentObjectiveCount = 0;
  ObjectiveCompleted = 0;
  // Read before SetObjectiveList, whose loop runs to this count.
  ObjectiveCount = objectiveManager->getObjectivesCount();
  SetObjectiveList();
  // The player is placed before the first objective is taken, so a boarding
  // report made while seating a riding start matches nothing.
  SetPlayerStartState();
  GetObjective();
  // The handle is kept for the cutscene because EndCutscene stops the sequence through crtn.
  if (UseLevelStartCutscene) crtn = StartSequence(StartCutscene(LevelStartCutSceneTime));
  else StartSequence(StartLevel());
  // Comes after GetObjective because it displays the ObjectiveTimer set there.
  ResetTimer();
}

// A riding start returns early, so it uses PlayerInitialPosition for the vehicle and ignores
// MoveVehicleToTransform and VehicleInitialPosition. An on-foot start can place player and vehicle
// independently.
void LevelManager::SetPlayerStartState() {
  if (PlayerStartState != PlayerState::onFoot) {
    // The vehicle is moved before boarding so that the player is seated at the start pose.
    Transform& vehicle = Playervehicle->transform();
    if (MovePlayerToTransform) {
      vehicle.SetPosition(PlayerInitialPosition->position());
      vehicle.SetRotation(PlayerInitialPosition->rotation());
    }
    // The boarding seats the player and switches the state and the minimap itself.
    Ref<Vexa_EnterExitPlayer>(Player->GetComponent<Vexa_EnterExitPlayer>())->startSitIn(vehicle);
    return;
  }
  GameObject* cam = PlayerCamera.Get();
  if (MovePlayerToTransform) {
    Quaternion rot = PlayerInitialPosition->rotation();
    Player->transform().SetPositionAndRotation(PlayerInitialPosition->position(), rot);
    // The camera is switched on only together with a moved player; otherwise it keeps the active
    // state the scene gave it.
    if (cam) {
      cam->transform().SetRotation(rot);
      cam->SetActive(true);
    }
  }
  if (MoveVehicleToTransform)
    Playervehicle->transform().SetPositionAndRotation(VehicleInitialPosition->position(),
                                                      VehicleInitialPosition->rotation());
  PlayerCurrentState = PlayerStartState;
  auto& nav = Ref<HudNavigationSystem>(hudPopupManager->Minimap->GetComponent<HudNavigationSystem>()).Require();
  nav.SetPlayerController(&Player->transform());
  // The minimap and the follow camera are both pointed at the player here; without a PlayerCamera
  // the minimap still gets its player transform.
  if (cam) {
    nav.SetPlayerCamera(cam->GetComponent<Camera>());
    Ref<KitFollowCamera>(cam->GetComponent<KitFollowCamera>())->SetTarget(&Player->transform());
  }
}

// Reads the entry at the counter, then steps the counter past it. Past the end of the table the
// name becomes empty and the time 0. UseTimer is left alone, so a running countdown carries on
// with the new time.
void LevelManager::GetObjective() {
  ObjectiveName = objectiveManager->getObjectiveName(CurrentObjectiveCount);
  ObjectiveTimer = objectiveManager->getObjectiveTime(CurrentObjectiveCount);
  CurrentObjectiveCount = CurrentObjectiveCount + 1;
}

void LevelManager::SetObjectiveList() {
  AllDescriptions.assign(static_cast<size_t>(std::max(ObjectiveCount, 0)), std::string());
  for (int32_t i = 0; i < ObjectiveCount; ++i) {
    AllDescriptions[static_cast<size_t>(i)] = objectiveManager->getObjectiveDescription(i);
    des.push_back(objectiveManager->getObjectiveDescription(i));
  }
  // Entry 0 is selected here and TaskCompleted advances the selection by one each time, so the
  // list must keep the table's order.
  hudPopupManager->setObjectiveList(des, 0);
}

// Refreshes the display only; ObjectiveTimer itself is not changed. The numbers are not padded
// here: 125 seconds shows as "2 : 5", where Update writes " 02 : 05".
void LevelManager::ResetTimer() {
  float T = ObjectiveTimer;
  // Minutes wrap at 60 like seconds, so 3725 seconds gives 62 minutes, shown as 2, and 5 seconds.
  minute = TruncMod60(T / 60.0f);
  Seconds = TruncMod60(T);
  if (Text* t = hudPopupManager->TimeText.Get()) t->text = std::to_string(minute) + " : " + std::to_string(Seconds);
  if (Image* bar = hudPopupManager->TimeBar.Get()) bar->SetFillAmount(1);
}

void LevelManager::Update() {
  if (!UseTimer) return;
  ObjectiveTimer = ObjectiveTimer - engine().time.deltaTime();
  // Truncation is toward zero, so a last frame that ends at -0.01 still shows " 00 : 00" and not a
  // negative time.
  minute = TruncMod60(ObjectiveTimer / 60.0f);
  Seconds = TruncMod60(ObjectiveTimer);
  HUD_PopupManager& hud = *hudPopupManager;
  if (Text* t = hud.TimeText.Get())
    t->text = " 0" + std::to_string(minute) + (Seconds < 10 ? " : 0" : " : ") + std::to_string(Seconds);
  // The image clamps the fraction (and a time limit of 0 fails this very frame).
  if (Image* bar = hud.TimeBar.Get())
    bar->SetFillAmount(ObjectiveTimer / objectiveManager->getObjectiveTime(CurrentObjectiveCount - 1));
  if (ObjectiveTimer <= 0) {
    // Cleared before failing; otherwise the timer, still at or below zero, would fail the level
    // again on the next frame.
    UseTimer = false;
    TaskFailed(ObjectiveCompleted);
  }
}

// A report that does not match the current name is ignored, so an objective reported early has to
// be reported again once it is current.
void LevelManager::TaskCompleted(const std::string& TaskName) {
  if (TaskName != ObjectiveName) return;
  ObjectiveCompleted = ObjectiveCompleted + 1;
  // With three objectives the third matching report makes the counts equal and wins the level; no
  // further objective is taken.
  if (ObjectiveCompleted == ObjectiveCount) {
    UseTimer = false;
    EventCamera->SetActive(true);
    if (GameObject* cam = PlayerCamera.Get()) cam->SetActive(false);
    if (GameObject* cam = VehiclesCamera.Get()) cam->SetActive(false);
    gameManager->onSuccess();
    AudioManager->PlaySound(AudioManager->Win);
    return;
  }
  GetObjective();
  Dropdown& list = *hudPopupManager->ObjectiveList;
  // Keeps the HUD's selected line on the objective GetObjective has just taken.
  list.SetValue(list.value() + 1);
  AudioManager->PlaySound(AudioManager->TaskSound);
}

// FailedTaskNumber is the number completed, which is also the index of the failed entry. Failing
// the third objective sets the counter from 3 back to 2, so a following GetObjective would take
// that objective again.
void LevelManager::TaskFailed(int32_t FailedTaskNumber) {
  CurrentObjectiveCount = FailedTaskNumber;
  gameManager->onFail();
  AudioManager->PlaySound(AudioManager->Lose);
}

void LevelManager::Failed() {
  // Stops the countdown first so that it cannot run out and fail the level a second time.
  UseTimer = false;
  AudioManager->PlaySound(AudioManager->Lose);
  TaskFailed(ObjectiveCompleted);
}

// Records the state only; no camera, minimap or HUD change follows from this call.
void LevelManager::SetPlayerState(PlayerState ps) { PlayerCurrentState = ps; }
PlayerState LevelManager::getPlayerState() const { return PlayerCurrentState; }
int32_t LevelManager::getLevelNumber() const { return LevelNumber; }
void LevelManager::ResumeCheckPoint() {}

Sequence LevelManager::StartCutscene(float time) {
  HUD_PopupManager& hud = *hudPopupManager;
  auto& shot = Ref<LevelStartCutscene>(LevelStartCutsceneCamera->GetComponent<LevelStartCutscene>()).Require();
  // A skip and the timed end both go through EndCutscene, so the level starts the same way in
  // either case.
  if (shot.IsSkipAble) {
    hud.CutSceneSkip->gameObject().SetActive(true);
    hud.CutSceneSkip->onClick.AddListener([this] { EndCutscene(); }, this);
  }
  hud.onHideHUD();
  // The start button stays hidden until StartLevel has shown the description.
  hud.StartOKButton->gameObject().SetActive(false);
  LevelStartCutsceneCamera->SetActive(true);
  co_await Wait(time);
  // The shot stays active during the one-second fade and is switched off once the screen is
  // covered. A time of 8 therefore ends the cutscene after 9 seconds.
  hudPopupManager->fader->FadeIn(1);
  co_await Wait(1);
  EndCutscene();
}

void LevelManager::EndCutscene() {
  AudioManager->PlaySound(AudioManager->Click);
  // After a skip the cutscene is still waiting; left running, it would call this method again and
  // start StartLevel twice.
  StopSequence(crtn);
  LevelStartCutsceneCamera->SetActive(false);
  for (const Ref<GameObject>& o : ObjectsToOff) o->SetActive(false);
  StartSequence(StartLevel());
  hudPopupManager->CutSceneSkip->gameObject().SetActive(false);
}

// The description appears after 1 second and gives way to the start button 5 seconds later, at 6
// seconds. The fade-out at 1 second uncovers the screen that the cutscene's fade left covered.
Sequence LevelManager::StartLevel() {
  if (GameObject* items = LevelSpecifiedItems.Get()) items->SetActive(false);
  co_await Wait(1);
  HUD_PopupManager& hud = *hudPopupManager;
  hud.fader->FadeOut(1);
  // The text is set before its object and canvas are shown, so no earlier text appears.
  hud.LevelDescptionT->text = LevelDescription;
  hud.LevelDescptionT->gameObject().SetActive(true);
  hud.PopCanvas->SetEnabled(true);
  co_await Wait(kDescriptionSeconds);
  hudPopupManager->StartOKButton->gameObject().SetActive(true);
  hudPopupManager->LevelDescptionT->gameObject().SetActive(false);
}

void LevelManager::Reflect(TypeInfo<LevelManager>& t) {
  using L = LevelManager;
  // The quoted names are the keys scene files use, so renaming a C++ member must leave its string
  // unchanged.
  t.Field("LevelDescription", &L::LevelDescription)
      .Field("gameManager", &L::gameManager)
      .Field("objectiveManager", &L::objectiveManager)
      .Field("hudPopupManager", &L::hudPopupManager)
      .Field("cutsceneManager", &L::cutsceneManager)
      .Field("dialogueManager", &L::dialogueManager)
      .Field("AudioManager", &L::AudioManager)
      .Field("ObjectsToOff", &L::ObjectsToOff)
      .Field("Player", &L::Player)
      .Field("Playervehicle", &L::Playervehicle)
      .Field("PlayerStartState", &L::PlayerStartState)
      .Field("MovePlayerToTransform", &L::MovePlayerToTransform)
      .Field("PlayerInitialPosition", &L::PlayerInitialPosition)
      .Field("MoveVehicleToTransform", &L::MoveVehicleToTransform)
      .Field("VehicleInitialPosition", &L::VehicleInitialPosition)
      .Field("PlayerCamera", &L::PlayerCamera)
      .Field("VehiclesCamera", &L::VehiclesCamera)
      .Field("EventCamera", &L::EventCamera)
      .Field("LevelStartCutsceneCamera", &L::LevelStartCutsceneCamera)
      .Field("MotionCapturingCamera", &L::MotionCapturingCamera)
      .Field("LevelStartCutSceneTime", &L::LevelStartCutSceneTime)
      .Field("UseLevelStartCutscene", &L::UseLevelStartCutscene)
      .Field("isTimeTrial", &L::isTimeTrial)
      .Field("LevelSpecifiedItems", &L::LevelSpecifiedItems)
      // Kept while the level runs: probes and traces read them, scene files never set them.
      .RunTimeField("LevelName", &L::LevelName)
      .RunTimeField("LevelNumber", &L::LevelNumber)
      .RunTimeField("PlayerCurrentState", &L::PlayerCurrentState)
      .RunTimeField("PlayerAnimator", &L::PlayerAnimator)
      .RunTimeField("UseTimer", &L::UseTimer)
      .RunTimeField("minute", &L::minute)
      .RunTimeField("Seconds", &L::Seconds)
      .RunTimeField("ObjectiveCount", &L::ObjectiveCount)
      .RunTimeField("CurrentObjectiveCount", &L::CurrentObjectiveCount)
      .RunTimeField("ObjectiveCompleted", &L::ObjectiveCompleted)
      .RunTimeField("ObjectiveTimer", &L::ObjectiveTimer)
      .RunTimeField("ObjectiveName", &L::ObjectiveName)
      .RunTimeField("AllDescriptions", &L::AllDescriptions)
      .RunTimeField("des", &L::des)
      .Method("TaskCompleted", &L::TaskCompleted)
      .Method("Failed", &L::Failed)
      .Method("SetPlayerState", &L::SetPlayerState)
      .Method("EndCutscene", &L::EndCutscene)
      .Method("GetObjective", &L::GetObjective)
      .Method("SetObjectiveList", &L::SetObjectiveList)
      .Method("SetPlayerStartState", &L::SetPlayerStartState)
      .Method("ResetTimer", &L::ResetTimer)
      .Method("ResumeCheckPoint", &L::ResumeCheckPoint);
}

}  // namespace wm

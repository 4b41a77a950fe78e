/*
 * Switches the level's screen elements on and off and picks the fader that uncovers the screen.
 * Which controls appear depends on the player state, which is read through the GameManager on the
 * same object and its level manager. The HUD starts hidden, and GameManager brings it back with
 * onShowHUD when play starts or resumes. The methods for hiding mostly disable canvas components
 * and leave their objects active, so showing them again is usually just a matter of enabling the
 * component.
 */
#include "level/HUD_PopupManager.h"

#include "level/AudioManager.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/packages/character_kit.h"
#include "platform/scene/type_of.h"

namespace wm {

void HUD_PopupManager::Start() {
  onHideHUD();
  const Template& prefab = *faderPrefab;
  // A fader of the template's kind that already exists is reused, so a second one is not stacked
  // over it. A copy is made when none is found or when the template yields no kind.
  const TypeInfoBase* kind = FaderKindOf(prefab);
  ScreenFader* existing = kind ? FindFaderOfKind(*kind) : nullptr;
  fader = existing ? existing : CreateFader(prefab);
  fader->FadeOut(kStartFadeSeconds);
}

// Looked up on each call and not kept, because the level manager puts itself into GameManager only
// at its own start, which may come after this component's.
LevelManager* HUD_PopupManager::levelManager() const {
  GameManager* gm = GetComponent<GameManager>();
  return gm ? gm->levelManager.Get() : nullptr;
}

void HUD_PopupManager::onHideHUD() {
  HUD->SetEnabled(false);
  VehicleCanvas->SetEnabled(false);
  PlayerControls->SetEnabled(false);
}

void HUD_PopupManager::onShowHUD() {
  HUD->SetEnabled(true);
  // A HUD without its game manager or level manager is a broken scene: Require reports it.
  LevelManager& lm = Ref<LevelManager>(levelManager()).Require();
  // This only enables. The canvas of the other state is not switched off here, so after a change
  // between foot and ride onHideHUD has to run first, or both sets of controls show.
  switch (lm.getPlayerState()) {
    case PlayerState::onFoot: PlayerControls->SetEnabled(true); break;
    case PlayerState::onRide: VehicleCanvas->SetEnabled(true); break;
  }
}

void HUD_PopupManager::setObjectiveList(const std::vector<std::string>& l, int32_t Val) {
  ObjectiveList->ClearOptions();
  ObjectiveList->AddOptions(l);
  // Selected last, so that the index refers to the new lines and not to the ones just cleared.
  ObjectiveList->SetValue(Val);
}

// Example: a message at 0 s with time 5 and another at 3 s with time 5 share one line. The first
// schedule hides it at 5 s, so the second text shows for 2 s, and the hide at 8 s finds it already
// hidden. The scheduled name has to match the HideMessage entry in Reflect.
void HUD_PopupManager::ShowMessage(const std::string& Message, float time) {
  SpecialMessage->text = Message;
  SpecialMessage->gameObject().SetActive(true);
  // Earlier schedules stay: each call hides the line `time` after itself.
  Invoke("HideMessage", time);
}

// This overload schedules nothing, so a line that is already showing keeps the hide time it had.
void HUD_PopupManager::ShowMessage(const std::string& Message) { SpecialMessage->text = Message; }

void HUD_PopupManager::HideMessage() { SpecialMessage->gameObject().SetActive(false); }

// Unlike onHideHUD, this leaves the main HUD canvas enabled and takes away only the pause button
// and the controls.
void HUD_PopupManager::onhideControl() {
  PauseButton->gameObject().SetActive(false);
  if (Canvas* c = PlayerControls->GetComponent<Canvas>()) c->SetEnabled(false);
  PlayerControls->SetEnabled(false);
  VehicleCanvas->SetEnabled(false);
  engine().input.simulateMouseWithTouches = true;
}

void HUD_PopupManager::onshowcontrol() {
  LevelManager& lm = Ref<LevelManager>(levelManager()).Require();
  switch (lm.getPlayerState()) {
    case PlayerState::onFoot:
      PauseButton->gameObject().SetActive(true);
      if (Canvas* c = PlayerControls->GetComponent<Canvas>()) c->SetEnabled(true);
      PlayerControls->SetEnabled(true);
      engine().input.simulateMouseWithTouches = true;
      // onhideControl does not deactivate this object; activating it matters when something else
      // has done so, since an enabled canvas on an inactive object would not show.
      PlayerControls->gameObject().SetActive(true);
      break;
    case PlayerState::onRide: VehicleCanvas->SetEnabled(true); break;
  }
}

void HUD_PopupManager::ChangeWalkState() {
  LevelManager& lm = Ref<LevelManager>(levelManager()).Require();
  bool on = WalkModeToggle->isOn();
  // Toggle on means sprint on. A player without the input controller skips this step, and the
  // graphic below is still updated.
  if (KitInputController* input = lm.Player->GetComponent<KitInputController>()) input->SwitchSprint(on);
  // The graphic is the inverse of the state: it shows while the toggle is off and is hidden while
  // it is on.
  if (Image* graphic = WalkModeToggle->targetGraphic.Get()) graphic->SetEnabled(!on);
}

void HUD_PopupManager::OnBlock(bool val) {
  LevelManager& lm = Ref<LevelManager>(levelManager()).Require();
  // The component is looked up on the current player at each call; without one, the block request
  // is dropped.
  if (KitAttack* attack = lm.Player->GetComponent<KitAttack>()) attack->SetBlock(val);
}

// The strings are the names scene files use. ShowMessage is overloaded, so each entry needs its
// cast to say which version it registers. The fader is entered as a run-time field because Start
// chooses it.
void HUD_PopupManager::Reflect(TypeInfo<HUD_PopupManager>& t) {
  using H = HUD_PopupManager;
  t.Field("HUD", &H::HUD)
      .Field("VehicleCanvas", &H::VehicleCanvas)
      .Field("PlayerControls", &H::PlayerControls)
      .Field("Minimap", &H::Minimap)
      .Field("ScoreText", &H::ScoreText)
      .Field("TimeBar", &H::TimeBar)
      .Field("TimeText", &H::TimeText)
      .Field("SpecialMessage", &H::SpecialMessage)
      .Field("PauseButton", &H::PauseButton)
      .Field("SitInCar", &H::SitInCar)
      .Field("GetOutOfCar", &H::GetOutOfCar)
      .Field("ActionButton", &H::ActionButton)
      .Field("WalkModeToggle", &H::WalkModeToggle)
      .Field("AttackB", &H::AttackB)
      .Field("SAttack1", &H::SAttack1)
      .Field("SAttack2", &H::SAttack2)
      .Field("JumpUp", &H::JumpUp)
      .Field("HealthBar", &H::HealthBar)
      .Field("staminaBar", &H::staminaBar)
      .Field("PopCanvas", &H::PopCanvas)
      .Field("PausePopup", &H::PausePopup)
      .Field("LevelUpPopup", &H::LevelUpPopup)
      .Field("LevelFailPopup", &H::LevelFailPopup)
      .Field("RateUsPopup", &H::RateUsPopup)
      .Field("StartOKButton", &H::StartOKButton)
      .Field("LevelDescptionT", &H::LevelDescptionT)
      .Field("faderPrefab", &H::faderPrefab)
      .RunTimeField("fader", &H::fader)
      .Field("ObjectiveList", &H::ObjectiveList)
      .Field("CutSceneSkip", &H::CutSceneSkip)
      .Method("onHideHUD", &H::onHideHUD)
      .Method("onShowHUD", &H::onShowHUD)
      .Method("ShowMessage", static_cast<void (H::*)(const std::string&)>(&H::ShowMessage))
      .Method("ShowMessage", static_cast<void (H::*)(const std::string&, float)>(&H::ShowMessage))
      .Method("HideMessage", &H::HideMessage)
      .Method("onhideControl", &H::onhideControl)
      .Method("onshowcontrol", &H::onshowcontrol)
      .Method("ChangeWalkState", &H::ChangeWalkState)
      .Method("OnBlock", &H::OnBlock);
}

}  // namespace wm

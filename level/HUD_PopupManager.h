#pragma once
// HUD_PopupManager: the level's screen layer - canvases, countdown display,
// objective list, message line, popups, start and skip buttons, and the screen
// fader the whole level fades through. Sits on the object tagged "GameManager";
// the player state comes from the game manager's level manager.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/packages/screen_fader.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace wm {

class AudioManager;
class LevelManager;

class HUD_PopupManager : public Behaviour {
  WM_COMPONENT(HUD_PopupManager, Behaviour)

  /// Main HUD canvas. Editor-set (as every field unless noted).
  Ref<Canvas> HUD;
  /// Controls shown while riding.
  Ref<Canvas> VehicleCanvas;
  /// Controls shown while on foot.
  Ref<Canvas> PlayerControls;
  /// Carries the HUD navigation system (minimap and compass).
  Ref<GameObject> Minimap;
  /// Not used by the game.
  Ref<Text> ScoreText;
  /// Countdown bar; the level manager sets its fill.
  Ref<Image> TimeBar;
  /// Countdown text; the level manager writes it.
  Ref<Text> TimeText;

 private:
  /// The message line of ShowMessage.
  Ref<Text> SpecialMessage;

 public:
  Ref<Button> PauseButton;
  /// Board the vehicle (bound by vehicle boarding).
  Ref<Button> SitInCar;
  /// Leave the vehicle (bound by vehicle boarding).
  Ref<Button> GetOutOfCar;
  /// Context action of checkpoints.
  Ref<Button> ActionButton;
  /// Walk or run; read by ChangeWalkState.
  Ref<Toggle> WalkModeToggle;
  /// Attack (bound by the kit's attack component).
  Ref<Button> AttackB;
  /// Not used by the game.
  Ref<Button> SAttack1;
  /// Not used by the game.
  Ref<Button> SAttack2;
  /// Jump (bound by the kit's input controller).
  Ref<Button> JumpUp;
  /// Not used by the game.
  Ref<Image> HealthBar;
  /// Not used by the game.
  Ref<Image> staminaBar;
  /// Popup canvas: level description and the popups.
  Ref<Canvas> PopCanvas;
  Ref<GameObject> PausePopup;
  Ref<GameObject> LevelUpPopup;
  Ref<GameObject> LevelFailPopup;
  Ref<GameObject> RateUsPopup;
  /// The start button.
  Ref<Button> StartOKButton;
  /// Level-description text of the start sequence.
  Ref<Text> LevelDescptionT;
  /// Fader template ("template:ScreenFader"), copied at start when the scenes hold no fader of its kind.
  Ref<Template> faderPrefab;
  /// The fader in use; chosen at start (run time, not in scene files).
  Ref<ScreenFader> fader;

 private:
  /// Never set or used.
  Ref<::wm::AudioManager> AM;

 public:
  /// Objective list: one line per description; the selected line is the current objective.
  Ref<Dropdown> ObjectiveList;

 private:
  /// Never set or used.
  std::vector<std::string> ml;

 public:
  /// Skip button of the level-start cutscene.
  Ref<Button> CutSceneSkip;

  void Start() override;

  /// Disables HUD, VehicleCanvas and PlayerControls.
  void onHideHUD();
  /// Enables HUD and the control canvas of the player state.
  void onShowHUD();
  /// Replaces the list's lines with `l` and selects line `Val`.
  void setObjectiveList(const std::vector<std::string>& l, int32_t Val);
  /// Shows a message line and hides it `time` seconds later (earlier schedules still hide it).
  void ShowMessage(const std::string& Message, float time);
  /// Sets the message text without changing whether it shows.
  void ShowMessage(const std::string& Message);
  /// Hides the message line.
  void HideMessage();
  /// Hides the pause button and both control canvases around a scripted moment.
  void onhideControl();
  /// Brings back the controls of the player state.
  void onshowcontrol();
  /// Hands the walk-mode toggle's state to the kit's sprint switch.
  void ChangeWalkState();
  /// Sets the kit attack component's block flag.
  void OnBlock(bool val);

  /// Seconds of the fade that uncovers the screen at start.
  static constexpr float kStartFadeSeconds = 1;

  static void Reflect(TypeInfo<HUD_PopupManager>& t);

 private:
  /// The level manager through the game manager on this object; null when either is missing.
  LevelManager* levelManager() const;
};

}  // namespace wm

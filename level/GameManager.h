#pragma once
// GameManager: the level's flow around the play itself - the start button,
// pause and resume, the success and failure flows with their popups, the rating
// prompt, the ways out of the level - plus the time scale, the frame-rate target
// and the advert moments. Sits on the object tagged "GameManager" beside the HUD.

#include <string>

#include "platform/core/component.h"
#include "platform/sched/sequence.h"

namespace wm {

class HUD_PopupManager;
class AudioManager;
class LevelManager;

class GameManager : public Behaviour {
  WM_COMPONENT(GameManager, Behaviour)

  /// The level's HUD. Editor-set.
  Ref<HUD_PopupManager> hudPopupManager;
  /// The audio cue player. Editor-set.
  Ref<::wm::AudioManager> AudioManager;
  /// The level's level manager; the level manager sets it to itself at its start.
  Ref<LevelManager> levelManager;

  /// Time scale while the pause popup is open.
  static constexpr float kPausedTimeScale = 0.001f;
  /// Time scale once the failure popup is open (never 0: the UI keeps animating).
  static constexpr float kFailedTimeScale = 0.00001f;
  /// Frame-rate target asked for every frame.
  static constexpr int kTargetFrameRate = 300;
  /// Store key of the rating flag (1 once the player chose to rate).
  static constexpr const char* kRatedKey = "Rated";

  void Start() override;
  void Update() override;

  /// The start button: shows the HUD and, in time-trial levels, starts the countdown.
  void StartOK();
  /// Opens the pause popup; time scale 0.001, countdown stopped.
  void OnPause();
  /// Closes the pause popup; time scale 1, countdown restarted in time-trial levels.
  void OnResume();
  /// The success flow: next level unlocked now, rating prompt, popup after 2 s.
  void onSuccess();
  /// The failure flow: popup after 2 s, then time scale 0.00001.
  void onFail();
  /// Retry: reloads the gameplay scene (same stored "key").
  void onReload();
  /// Home from a popup: time scale 1, loads "Menu".
  void onHome();
  /// Home from the success popup: loads "Menu", time scale untouched.
  void onHomeSuccess();
  /// Selects the next level and ends on the level-select screen.
  void onNextLevel();
  /// Skip by rewarded video: shows one, then listens for completions (never withdrawn).
  void onVideoSkip();
  /// Completion of a rewarded video after a skip press: as onNextLevel, without the cue.
  void ggggg();
  /// Rating prompt: rate now (stores 1, opens the store page).
  void onRateUs();
  /// Rating prompt: later (stores 0; the prompt returns at the next success from level 2).
  void OnRateUsLater();
  /// Closes the objective list and the popup canvas.
  void onHideObjective();

  static void Reflect(TypeInfo<GameManager>& t);

 private:
  Sequence Success();
  Sequence failed();
  void PlayCue(const char* cue);

  /// Mirrors the stored rating flag; nothing reads it (the prompt reads the store).
  bool Rated = false;
  std::string Rateds = kRatedKey;
};

}  // namespace wm

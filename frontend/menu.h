#pragma once
// menu: the main menu's buttons - play (through an interstitial to the
// level-select screen), rate (the store page), and the exit popup with its
// yes and no answers. Resets the time scale a paused level may have left.

#include "platform/core/component.h"
#include "platform/sched/sequence.h"

namespace wm {

class GameObject;

class menu : public Behaviour {
  WM_COMPONENT(menu, Behaviour)

  /// Interstitial placement asked for by the play button.
  static constexpr int kPlayInterstitial = 3;
  /// Interstitial placement asked for by the exit button.
  static constexpr int kExitInterstitial = 0;
  /// Seconds (scaled) the exit popup stays after its no button.
  static constexpr float kExitPopupLinger = 1.0f;

  /// The exit confirmation popup; inactive in the scene until exit shows it. Editor-set.
  Ref<GameObject> exitpopup;

  void Start() override;

  /// Play button: interstitial, then the level-select screen, without waiting for the advert.
  void play();
  /// Rate button: opens the store page; the in-level "Rated" flag is left alone.
  void rateus();
  /// Exit button: interstitial, then shows the exit popup.
  void exit();
  /// The popup's yes button: quits the app.
  void exityes();
  /// The popup's no button: hides the popup one second later.
  void exitno();

  static void Reflect(TypeInfo<menu>& t);

 private:
  Sequence closeexit();
};

}  // namespace wm

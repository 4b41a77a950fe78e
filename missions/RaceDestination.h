#pragma once
// RaceDestination: the finish of a race. The rival (tagged "Rival") reaching
// it fails the level, every time; anything else only writes its name to the log.

#include "platform/core/component.h"

namespace wm {

class LevelManager;

class RaceDestination : public Behaviour {
  WM_COMPONENT(RaceDestination, Behaviour)

  /// Tag of the collider that wins the race against the player.
  static constexpr const char* kRivalTag = "Rival";

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  /// The level manager on the object tagged "LevelManager", taken at start.
  Ref<LevelManager> LM;
};

}  // namespace wm

#pragma once
// startNavmesh: wakes the walkers on its object when the player presses the
// level's start button (the HUD's StartOKButton).

#include "platform/core/component.h"

namespace wm {

class GameManager;

class startNavmesh : public Behaviour {
  WM_COMPONENT(startNavmesh, Behaviour)

  /// The game manager on the object tagged "GameManager", taken at start.
  Ref<GameManager> GM;

  void Start() override;
  /// Enables this object's NM_Patrol, then its NM_MoveToDes, whichever it carries.
  void startNM();

  static void Reflect(TypeInfo<startNavmesh>& t);
};

}  // namespace wm

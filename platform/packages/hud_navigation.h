#pragma once
// HUD navigation package (minimap and compass): the game tells it which
// transform to track and which camera the player looks through. A real
// package derives from HudNavigationSystem and overrides the two setters.

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace wm {

/// The minimap and compass of the HUD. The stand-in only keeps what it was told.
class HudNavigationSystem : public Behaviour {
  WM_COMPONENT(HudNavigationSystem, Behaviour)

  /// Points the minimap and compass at a transform (the player or the vehicle).
  virtual void SetPlayerController(Transform* player) { playerController = Ref<Transform>(player); }
  /// The camera whose heading the compass follows.
  virtual void SetPlayerCamera(Camera* camera) { playerCamera = Ref<Camera>(camera); }

  /// Transform tracked now (unset until told).
  Ref<Transform> playerController;
  /// Camera followed now (unset until told).
  Ref<Camera> playerCamera;

  static void Reflect(TypeInfo<HudNavigationSystem>& t) {
    t.Field("playerController", &HudNavigationSystem::playerController)
        .Field("playerCamera", &HudNavigationSystem::playerCamera);
  }
};

}  // namespace wm

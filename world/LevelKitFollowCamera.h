#pragma once
// LevelKitFollowCamera: the character kit's follow camera, starting at the
// angles of the level's player start pose (pitch from its x angle, yaw from
// its y angle).

#include "platform/packages/character_kit_follow_camera.h"

namespace wm {

class LevelKitFollowCamera : public KitFollowCamera {
  WM_COMPONENT(LevelKitFollowCamera, KitFollowCamera)

  void Start() override;
};

}  // namespace wm

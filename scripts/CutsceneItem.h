#pragma once
// CutsceneItem: one cutscene as the scene editor describes it. Scene data only;
// no code reads it.

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/scene/reflection.h"

namespace wm {

struct CutsceneItem {
  static constexpr const char* kTypeName = "CutsceneItem";

  /// Cameras of the cutscene.
  std::vector<Ref<Camera>> cutsceneCameras;
  /// Object shown for the cutscene.
  Ref<GameObject> CutsceneObject;
  /// Length, seconds.
  float CutsceneTime = 0;
  /// Whether the player may skip it.
  bool isSkipable = false;

  static void Reflect(RecordInfo<CutsceneItem>& r) {
    r.Field("cutsceneCameras", &CutsceneItem::cutsceneCameras)
        .Field("CutsceneObject", &CutsceneItem::CutsceneObject)
        .Field("CutsceneTime", &CutsceneItem::CutsceneTime)
        .Field("isSkipable", &CutsceneItem::isSkipable);
  }
};

}  // namespace wm

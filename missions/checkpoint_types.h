#pragma once
// The value types of checkpoints: what a checkpoint does, when its zone fires,
// which collider it accepts, what an objective task does first, and the walker
// record of the set-active action. Scene files store the enums as integers.

#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/scene/reflection.h"

namespace wm {

/// The action a checkpoint runs once it fires.
enum class CheckPoint : int32_t {
  Simple = 0,
  ObjectiveTask = 1,
  Cutscene = 2,
  Dialogue = 3,
  SetActive = 4,
  animation = 5,
  fader = 6
};

}  // namespace wm

WM_ENUM(wm::CheckPoint, {"Simple", 0}, {"ObjectiveTask", 1}, {"Cutscene", 2}, {"Dialogue", 3}, {"SetActive", 4},
        {"animation", 5}, {"fader", 6})

namespace wm {

/// The trigger-volume moment at which a zone fires.
enum class TriggerType : int32_t { Enter = 0, Stay = 1, Exit = 2 };

}  // namespace wm

WM_ENUM(wm::TriggerType, {"Enter", 0}, {"Stay", 1}, {"Exit", 2})

namespace wm {

/// Which collider a checkpoint accepts.
enum class Trigger : int32_t { Player = 0, Vehicle = 1, Police = 2 };

}  // namespace wm

WM_ENUM(wm::Trigger, {"Player", 0}, {"Vehicle", 1}, {"Police", 2})

namespace wm {

/// What an objective-task checkpoint does before it completes.
enum class ObjectiveTaskType : int32_t { None = 0, PickORPlace = 1, OnlyAnimation = 2, CallAFunction = 3 };

}  // namespace wm

WM_ENUM(wm::ObjectiveTaskType, {"None", 0}, {"PickORPlace", 1}, {"OnlyAnimation", 2}, {"CallAFunction", 3})

namespace wm {

/// A walker that a set-active checkpoint sets going.
struct SetActiveObjects {
  static constexpr const char* kTypeName = "SetActiveObjects";
  /// The walker (carries a disabled NM_Patrol and an animator with "walk"). Editor-set.
  Ref<GameObject> gameObject;
  /// Kept for the editor layout; nothing reads it (default false).
  bool state = false;
  static void Reflect(RecordInfo<SetActiveObjects>& r) {
    r.Field("gameObject", &SetActiveObjects::gameObject).Field("state", &SetActiveObjects::state);
  }
};

}  // namespace wm

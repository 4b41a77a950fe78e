/*
 * Places the camera once at start, then each frame swings it around a point tied to the target.
 * Each turn keeps the current distance and height relative to that point, so the starting position
 * sets the shape of the circle. Facing is set after the move, so the view is aimed from the new
 * position.
 */
#include "scripts/EventCamera.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene/type_of.h"

namespace wm {

void EventCamera::Start() {
  if (Transform* start = StartPoint.Get()) transform().SetPositionAndRotation(start->position(), start->rotation());
}

void EventCamera::Update() {
  Transform* target = Target.Get();
  if (!target) {
    // Without a target there is nothing to circle: the camera holds still. Logged once.
    if (!reportedNoTarget_)
      engine().log.Error(gameObject().Path() + " (EventCamera): no Target; the camera holds still");
    reportedNoTarget_ = true;
    return;
  }
  Vector3 centre = target->position() + Offset;
  // At RotateSpeed 0.5 and time scale 1, 60 frames turn the camera 30 degrees; time scale 0 stops
  // the orbit.
  transform().RotateAround(centre, Vector3::up(), RotateSpeed * engine().time.timeScale());
  transform().LookAt(centre, Vector3::up());
}

void EventCamera::Reflect(TypeInfo<EventCamera>& t) {
  t.Field("StartPoint", &EventCamera::StartPoint)
      .Field("Target", &EventCamera::Target)
      .Field("Offset", &EventCamera::Offset)
      .Field("RotateSpeed", &EventCamera::RotateSpeed);
}

}  // namespace wm

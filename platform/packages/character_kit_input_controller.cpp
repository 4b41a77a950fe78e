/*
 * Turns the two stick axes into a heading relative to the camera, then faces and moves the
 * CharacterController on the same object that way.
 */
#include "platform/packages/character_kit_input_controller.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/packages/character_kit_follow_camera.h"
#include "platform/physics/character_controller.h"

namespace wm {

namespace {

// Where "up" on the stick points: the follow camera's heading, else world forward.
float CameraYawDegrees(Engine& e) {
  for (KitFollowCamera* c : e.FindObjectsOfType<KitFollowCamera>())
    if (c->isActiveAndEnabled()) return c->initialYaw + c->orbitYaw;
  return 0;
}

}  // namespace

void KitInputController::Update() {
  Engine& e = engine();
  const float h = e.input.GetAxis("Horizontal"), v = e.input.GetAxis("Vertical");
  // Leaving here at rest also keeps dir from being zero length when it is normalised below.
  if (std::fabs(h) < kDeadZone && std::fabs(v) < kDeadZone) return;
  auto* body = GetComponent<CharacterController>();
  if (!body) return;
  const float yaw = CameraYawDegrees(e) * 3.14159265f / 180.0f;
  const Vector3 forward{std::sin(yaw), 0, std::cos(yaw)}, right{std::cos(yaw), 0, -std::sin(yaw)};
  Vector3 dir = forward * v + right * h;
  // A full diagonal has length 1.41 and is capped at 1, so it is no faster than straight ahead;
  // half stick walks at 1.5 m/s.
  const float amount = std::min(1.0f, dir.magnitude());
  dir = dir / dir.magnitude();
  body->transform().SetRotation(Quaternion::LookRotation(dir));
  body->Move(dir * (amount * (sprint ? runSpeed : walkSpeed) * e.time.deltaTime()));
}

}  // namespace wm

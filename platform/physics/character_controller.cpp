/*
 * Walks the capsule through the physics system and keeps the result of the last Move, which
 * SimpleMove reads to decide whether its fall starts again.
 */
#include "platform/physics/character_controller.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"

namespace wm {

CollisionFlags CharacterController::Move(Vector3 motion) {
  PhysicsSystem* system = physicsSystem();
  // An early return leaves the stored flags and velocity as they were.
  if (!isActiveAndEnabled() || !system) return {};
  // Taken first, since MoveCharacter writes the transform.
  Vector3 before = transform().position();
  MoveResult result = system->MoveCharacter(*this, motion);
  flags_ = {result.flags};
  float dt = engine().time.deltaTime();
  velocity_ = dt > 0 ? (transform().position() - before) / dt : Vector3::zero();
  return flags_;
}

bool CharacterController::SimpleMove(Vector3 speed) {
  PhysicsSystem* system = physicsSystem();
  if (!isActiveAndEnabled() || !system) return false;
  float dt = engine().time.deltaTime();
  // Grounded characters keep a small pull so they stay in touch with the floor.
  if (isGrounded()) fallSpeed_ = 0;
  // In the air this adds up from call to call, so call SimpleMove once per frame.
  fallSpeed_ += system->gravity().y * dt;
  Move(Vector3{speed.x, fallSpeed_, speed.z} * dt);
  return isGrounded();
}

void CharacterController::Reflect(TypeInfo<CharacterController>& t) {
  t.Field("radius", &CharacterController::radius).Field("height", &CharacterController::height);
}

}  // namespace wm

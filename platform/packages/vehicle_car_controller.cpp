/*
 * Turns input into a signed speed along the car's forward axis once per physics step, then
 * rebuilds the velocity from that speed. The starting velocity is read back from the Rigidbody, or
 * from velocity_ when there is none, so a change made to the body between steps carries into the
 * next one. Steering comes after the speed change, because its rate and direction depend on the
 * new speed.
 */
#include "platform/packages/vehicle_car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/type_of.h"

namespace wm {
namespace {

// Lands exactly on target once it is within maxDelta: 0.3 toward 0 with a step of 0.4 gives 0, not
// -0.1. Braking and coasting thus end at a true zero, which the steering test relies on.
float Toward(float value, float target, float maxDelta) {
  if (std::fabs(target - value) <= maxDelta) return target;
  return value + (target > value ? maxDelta : -maxDelta);
}

}  // namespace

void VehicleCarController::SetCanControl(bool value) {
  canControl_ = value;
  if (value) engineRunning_ = true;
}

Rigidbody* VehicleCarController::body() const { return GetComponent<Rigidbody>(); }

Vector3 VehicleCarController::velocity() const {
  if (Rigidbody* rb = body()) return rb->velocity();
  return velocity_;
}

void VehicleCarController::FixedUpdate() {
  const float dt = engine().time.fixedDeltaTime;
  const Input& input = engine().input;
  float throttle = 0, steer = 0;
  bool brake = false;
  if (canControl_) {
    throttle = std::clamp(input.GetAxis("Vertical"), -1.0f, 1.0f);
    steer = std::clamp(input.GetAxis("Horizontal"), -1.0f, 1.0f);
    brake = input.GetKey(KeyCode::Space);
  }
  if (!engineRunning_) throttle = 0;

  Transform& t = transform();
  Vector3 v = velocity();
  Vector3 forward = t.forward();
  float ahead = Vector3::Dot(v, forward);
  // The brake wins over the throttle. Throttle against the motion slows the car at the
  // acceleration rate, then carries it through zero.
  if (brake) ahead = Toward(ahead, 0, brakeDeceleration * dt);
  else if (throttle != 0) ahead = std::clamp(ahead + throttle * acceleration * dt, -maxReverseSpeed, maxSpeed);
  else ahead = Toward(ahead, 0, coastDeceleration * dt);

  // A standing car does not turn on the spot; reversing turns the other way.
  if (steer != 0 && ahead != 0) {
    // With the defaults, 2 m/s gives a grip of 0.4, so full lock yaws 24 degrees per second. A
    // fullSteerSpeed of zero skips the division.
    float grip = fullSteerSpeed > 0 ? std::min(std::fabs(ahead) / fullSteerSpeed, 1.0f) : 1.0f;
    t.Rotate({0, steer * steerRate * grip * dt * (ahead > 0 ? 1.0f : -1.0f), 0}, Space::World);
    forward = t.forward();
  }

  Vector3 driven = forward * ahead + Vector3{0, v.y, 0};
  if (Rigidbody* rb = body()) {
    rb->SetVelocity(driven);
  } else {
    velocity_ = driven;
    t.SetPosition(t.position() + driven * dt);
  }
}

void VehicleCarController::Reflect(TypeInfo<VehicleCarController>& t) {
  using C = VehicleCarController;
  t.Field("maxSpeed", &C::maxSpeed)
      .Field("maxReverseSpeed", &C::maxReverseSpeed)
      .Field("acceleration", &C::acceleration)
      .Field("brakeDeceleration", &C::brakeDeceleration)
      .Field("coastDeceleration", &C::coastDeceleration)
      .Field("steerRate", &C::steerRate)
      .Field("fullSteerSpeed", &C::fullSteerSpeed)
      .Field("canControl", &C::canControl_)
      .Field("engineRunning", &C::engineRunning_)
      .Method("SetCanControl", &C::SetCanControl)
      .Method("SetEngineRunning", &C::SetEngineRunning);
}

}  // namespace wm

/*
 * Turns a target point into one frame of movement, for a walking body or for a car. Walking sets
 * the rotation and moves the body directly, while driving only sets input axes and the brake key,
 * which the car reads. Both work on the ground plane and keep no route, so the caller repeats the
 * call each frame with the current target. The one state kept between calls is whether the brake
 * key is held.
 */
#include "app/bot_moves.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/packages/vehicle_car_controller.h"
#include "platform/physics/character_controller.h"

namespace wm {

namespace {

constexpr float kRadToDeg = 57.2957795f;
// Steering reaches full lock at this heading error, degrees.
constexpr float kFullLockDegrees = 25.0f;
// Speed lost per metre of remaining distance when slowing to arrive, (m/s) per m.
constexpr float kApproachRate = 1.0f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Heading of a direction on the ground plane, degrees clockwise from +z (positive yaw turns right).
float Yaw(Vector3 v) { return std::atan2(v.x, v.z) * kRadToDeg; }

// Takes the short way round: a target yaw of 170 and a heading of -170 differ by 340, which
// becomes -20, a slight left turn.
float WrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

}  // namespace

float FlatDistance(Vector3 a, Vector3 b) { return Flat(b - a).magnitude(); }

void FaceToward(CharacterController& body, Vector3 to) {
  Vector3 d = Flat(to - body.transform().position());
  // Within a millimetre there is no usable direction, so the body keeps its rotation.
  if (d.sqrMagnitude() > 1e-6f) body.transform().SetRotation(Quaternion::LookRotation(d.normalized()));
}

bool WalkToward(CharacterController& body, Vector3 to, float dt) {
  Transform& t = body.transform();
  Vector3 d = Flat(to - t.position());
  const float distance = d.magnitude();
  if (distance <= kBotArrive) return true;
  Vector3 dir = d / distance;
  t.SetRotation(Quaternion::LookRotation(dir));
  // Capping the step at the remaining distance prevents overshoot; at 6 m/s and dt 0.02 a step is
  // at most 0.12 m.
  body.Move(dir * std::min(distance, kBotWalkSpeed * dt));
  // Measured again because the move may have been blocked.
  return FlatDistance(t.position(), to) <= kBotArrive;
}

bool CarHands::DriveToward(Engine& engine, VehicleCarController& car, Vector3 to, float cruise, bool stopThere,
                           float arrive) {
  Transform& t = car.transform();
  const Vector3 d = Flat(to - t.position());
  const float distance = d.magnitude();
  const float speed = car.speed();
  if (stopThere && distance <= arrive) return Stop(engine, car);

  const float error = distance > 1e-3f ? WrapDegrees(Yaw(d) - Yaw(t.forward())) : 0.0f;
  engine.input.SetAxis("Horizontal", std::clamp(error / kFullLockDegrees, -1.0f, 1.0f));
  // With cruise 12 and arrive 2, 10 m away gives 8 m/s; the floor of 1 m/s keeps the car creeping
  // until it is within `arrive`.
  float want = stopThere ? std::min(cruise, std::max(1.0f, (distance - arrive) * kApproachRate)) : cruise;
  if (std::fabs(error) > 60) want = std::min(want, 5.0f);  // turn before speeding up
  if (speed < want) {
    engine.input.SetAxis("Vertical", 1);
    Brake(engine, false);
  } else {
    engine.input.SetAxis("Vertical", 0);
    // Up to 1.5 m/s above the wanted speed the car coasts, so throttle and brake do not alternate
    // around it.
    Brake(engine, speed > want + 1.5f);
  }
  return false;
}

bool CarHands::Stop(Engine& engine, VehicleCarController& car) {
  engine.input.SetAxis("Vertical", 0);
  engine.input.SetAxis("Horizontal", 0);
  const bool still = car.speed() < 0.05f;
  Brake(engine, !still);
  return still;
}

void CarHands::Release(Engine& engine) {
  engine.input.ClearAxis("Vertical");
  engine.input.ClearAxis("Horizontal");
  Brake(engine, false);
}

void CarHands::Brake(Engine& engine, bool on) {
  // Queues a key event only when the state changes, so a held brake is one key-down.
  if (on == braking_) return;
  braking_ = on;
  if (on) engine.input.QueueKeyDown(KeyCode::Space);
  else engine.input.QueueKeyUp(KeyCode::Space);
}

}  // namespace wm

/*
 * Derives wheel roll and steering from the change in the car's position and yaw between frames,
 * then writes both to the wheel pivots. The last pose links one frame to the next, and haveLast_
 * tells whether it can be used. Steering is eased toward its target, while roll follows the
 * distance directly.
 */
#include "platform/packages/vehicle_wheels.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/packages/vehicle_car_controller.h"
#include "platform/scene/type_of.h"

namespace wm {
namespace {

constexpr float kDegPerRad = 57.29578f;
// Past this the car was placed, not driven (level start, a script's move).
constexpr float kMaxStepMetres = 5;

// Signed shortest turn in degrees: from 350 to 10 gives 200 after the fmod, then 20. The last line
// corrects a negative fmod result.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return d < -180 ? d + 360 : d;
}

}  // namespace

// The first frame after enabling only records the pose, so movement made while disabled does not
// spin the wheels.
void VehicleWheels::OnEnable() { haveLast_ = false; }

void VehicleWheels::LateUpdate() {
  const float dt = engine().time.deltaTime();
  const Transform& car = transform();
  const Vector3 now = car.position();
  const float yaw = car.eulerAngles().y;
  // The last pose stays untouched here, so movement during a zero-length frame counts in the next
  // one.
  if (dt <= 0) return;
  float target = 0;
  if (haveLast_) {
    const Vector3 moved = now - lastPosition_;
    const float ahead = Vector3::Dot(moved, car.forward());
    // Distance over radius is the angle in radians: 0.35 m on a 0.35 m tyre rolls about 57.3
    // degrees.
    if (std::fabs(ahead) < kMaxStepMetres) roll_ = std::fmod(roll_ + ahead / radius * kDegPerRad + 360.0f, 360.0f);
    const auto* drive = GetComponent<VehicleCarController>();
    if (drive && drive->canControl()) {
      target = std::clamp(engine().input.GetAxis("Horizontal"), -1.0f, 1.0f) * maxSteer;
    } else if (std::fabs(ahead) > 1e-4f) {
      // Turning by its own: the lock that gives this yaw over this distance (a bicycle model, 2.6 m wheelbase).
      const float turn = DeltaAngle(lastYaw_, yaw) / kDegPerRad;
      target = std::clamp(std::atan2(turn * 2.6f, std::fabs(ahead)) * kDegPerRad, -maxSteer, maxSteer);
    }
  }
  // Closes a fifth of the gap in a 0.02 s frame; the cap prevents overshoot in frames longer than
  // 0.1 s.
  steer_ += (target - steer_) * std::min(1.0f, 10.0f * dt);
  lastPosition_ = now, lastYaw_ = yaw, haveLast_ = true;
  const Quaternion spin = Quaternion::Euler(roll_, 0, 0);
  for (auto& w : frontWheels)
    if (Transform* t = w.Get()) t->localRotation = Quaternion::Euler(0, steer_, 0) * spin;
  for (auto& w : rearWheels)
    if (Transform* t = w.Get()) t->localRotation = spin;
}

void VehicleWheels::Reflect(TypeInfo<VehicleWheels>& t) {
  t.Field("frontWheels", &VehicleWheels::frontWheels)
      .Field("rearWheels", &VehicleWheels::rearWheels)
      .Field("radius", &VehicleWheels::radius)
      .Field("maxSteer", &VehicleWheels::maxSteer);
}

}  // namespace wm

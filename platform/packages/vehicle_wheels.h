#pragma once
// Vehicle package: the car's wheels, posed from how the car moves. They roll
// with the distance the car covers (backwards when it reverses) and the front
// pair turns with the steering input while someone drives, else with the car's
// own turning (a rival on its route).
//
// Each wheel is a pivot whose local rotation is set every frame: a yaw (front
// wheels only), then the roll about its own x axis. The tyre's shape sits in
// a child of the pivot.

#include <vector>

#include "platform/core/component.h"

namespace wm {

class VehicleWheels : public Behaviour {
  WM_COMPONENT(VehicleWheels, Behaviour)

  /// Wheels that steer (pivots).
  std::vector<Ref<Transform>> frontWheels;
  /// Wheels that only roll (pivots).
  std::vector<Ref<Transform>> rearWheels;
  /// Tyre radius, metres (default 0.35).
  float radius = 0.35f;
  /// Steering angle at full lock, degrees (default 30).
  float maxSteer = 30;

  /// Roll angle of every wheel, degrees (0..360).
  float roll() const { return roll_; }
  /// Current steering angle of the front wheels, degrees (positive: to the right).
  float steer() const { return steer_; }

  void OnEnable() override;
  void LateUpdate() override;

  static void Reflect(TypeInfo<VehicleWheels>& t);

 private:
  Vector3 lastPosition_{};
  float lastYaw_ = 0;
  bool haveLast_ = false;
  float roll_ = 0, steer_ = 0;
};

}  // namespace wm

#pragma once
// Vehicle package: the car controller. While it may be controlled it drives
// from the input every physics step - throttle from the "Vertical" axis,
// steering from "Horizontal", brake on Space - so a player, a touch stick or a
// headless bot (Input::SetAxis) drive it the same way.
//
// Rules:
// - It drives the Rigidbody on its object (velocity along its forward axis,
//   gravity's part kept); without one it moves its transform directly.
// - Gaining control starts the engine; losing it does not stop it (the
//   boarding decides that). A stopped engine gives no throttle; brakes and
//   steering still work.
// - Without throttle or brake the car coasts down at coastDeceleration.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wm {

class Rigidbody;

class VehicleCarController : public Behaviour {
  WM_COMPONENT(VehicleCarController, Behaviour)

  /// Top speed forward, metres per second (default 30).
  float maxSpeed = 30;
  /// Top speed in reverse, metres per second (default 8).
  float maxReverseSpeed = 8;
  /// Speed gained per second at full throttle, m/s² (default 8).
  float acceleration = 8;
  /// Speed lost per second on the brake, m/s² (default 20).
  float brakeDeceleration = 20;
  /// Speed lost per second with no throttle and no brake, m/s² (default 1).
  float coastDeceleration = 1;
  /// Yaw rate at full lock, degrees per second (default 60).
  float steerRate = 60;
  /// Speed from which steering has its full rate, m/s (default 5); slower cars turn less.
  float fullSteerSpeed = 5;

  /// Whether the player's input drives the car (default false).
  bool canControl() const { return canControl_; }
  /// Hands the controls over (true starts the engine) or takes them away.
  void SetCanControl(bool value);
  /// Whether the engine runs (default false).
  bool engineRunning() const { return engineRunning_; }
  void SetEngineRunning(bool value) { engineRunning_ = value; }

  /// Speed of the car's body, metres per second (the rigid body's velocity, else the car's own).
  float speed() const { return velocity().magnitude(); }
  /// Velocity of the car's body, metres per second, world axes.
  Vector3 velocity() const;

  /// Drives from the input (or coasts) once per physics step.
  void FixedUpdate() override;

  static void Reflect(TypeInfo<VehicleCarController>& t);

 private:
  Rigidbody* body() const;

  bool canControl_ = false;
  bool engineRunning_ = false;
  Vector3 velocity_{};  // used only without a rigid body
};

}  // namespace wm

#pragma once
// How the autoplay bot moves, the way a player's stick and pedals would: it
// walks the player's character controller and drives the car through the car
// controller's input axes ("Vertical" throttle, "Horizontal" steering, Space
// brake). Nothing here calls a game operation.

#include "platform/core/math.h"

namespace wm {

class CharacterController;
class Engine;
class VehicleCarController;

/// Walking pace of the bot, metres per second.
inline constexpr float kBotWalkSpeed = 6.0f;
/// Within this horizontal distance of a point the bot has arrived, metres.
inline constexpr float kBotArrive = 0.25f;

/// Horizontal distance between two points (y ignored), metres.
float FlatDistance(Vector3 a, Vector3 b);

/// Walks `body` toward `to` on the ground plane for `dt` seconds, turning it to face the way it
/// goes; true once it stands within kBotArrive. A body that cannot move (disabled, inactive) stays.
bool WalkToward(CharacterController& body, Vector3 to, float dt);

/// Turns `body` to face `to` on the ground plane without moving it.
void FaceToward(CharacterController& body, Vector3 to);

/// The bot's hands on the car's controls: it holds the axes and the brake key between frames.
class CarHands {
 public:
  /// Steers toward `to` at up to `cruise` metres per second; with `stopThere` it slows to
  /// arrive and brakes to a standstill once within `arrive` metres. True once stopped there.
  bool DriveToward(Engine& engine, VehicleCarController& car, Vector3 to, float cruise, bool stopThere,
                   float arrive = 2.0f);
  /// Lets go of the throttle and brakes; true once the car stands still (below 0.05 m/s).
  bool Stop(Engine& engine, VehicleCarController& car);
  /// Lets go of every control.
  void Release(Engine& engine);

 private:
  void Brake(Engine& engine, bool on);
  bool braking_ = false;
};

}  // namespace wm

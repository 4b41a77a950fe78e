#pragma once
// Character kit: the status component of every character (player, allies,
// enemies) - its health and what happens when the health runs out.
//
// Rules:
// - Damage lowers the health; the hit that takes it to 0 or below runs Die()
//   once. Later hits on a dead character change nothing, so two blows landing
//   in one frame (before the removal at the end of it) kill only once.
// - Die() is the routine a game changes to hear about deaths: derive, override
//   it, and build it from SendDeathMessage and ReplaceWithDeathBody.

#include <string>

#include "platform/core/component.h"
#include "platform/scene/template.h"

namespace wm {

/// Health and death of a character.
class KitStatus : public Behaviour {
  WM_COMPONENT(KitStatus, Behaviour)

  /// Health left, points (default 100); 0 once dead.
  float health = 100;
  /// Sent to the character's own components when it dies; empty sends nothing (default empty).
  std::string deathMessage;
  /// Copied where the character stood when it dies; optional (default none).
  Ref<Template> deathBody;

  /// Takes `amount` points of health; the blow that empties it runs Die(). Ignored once dead
  /// and for amounts that are not positive.
  void Damage(float amount);
  /// True once the health ran out.
  bool isDead() const { return dead_; }

  /// The death routine. The kit's own: the death message, then the death body.
  virtual void Die();

  static void Reflect(TypeInfo<KitStatus>& t);

 protected:
  /// Sends `deathMessage` to this object's components; no receiver is no error.
  void SendDeathMessage();
  /// Removes the character's object and copies `deathBody` at its position and rotation,
  /// with its local scale; without one, logs "This Object didn't assign the Death Body".
  void ReplaceWithDeathBody();

 private:
  bool dead_ = false;
};

}  // namespace wm

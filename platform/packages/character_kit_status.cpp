/*
 * Takes health away and, on the blow that empties it, runs the death routine: first the message,
 * then the swap of the object for its body.
 */
#include "platform/packages/character_kit_status.h"

#include "platform/core/engine.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/type_of.h"

namespace wm {

void KitStatus::Damage(float amount) {
  if (dead_ || !(amount > 0)) return;  // also rejects NaN, which would never kill
  health -= amount;
  if (health > 0) return;
  health = 0;
  // Set before Die() runs, so a Damage call made from within the death message returns at once
  // instead of starting a second death.
  dead_ = true;
  Die();
}

void KitStatus::Die() {
  SendDeathMessage();
  ReplaceWithDeathBody();
}

void KitStatus::SendDeathMessage() {
  if (deathMessage.empty()) return;
  SendMessage(gameObject(), deathMessage, {}, SendMessageOptions::DontRequireReceiver);
}

void KitStatus::ReplaceWithDeathBody() {
  Transform& t = transform();
  // Read the pose first: the object goes, and the body takes its place.
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  const Vector3 scale = t.localScale;
  // The object is removed whether or not a body is assigned; a missing body only adds the log
  // line.
  engine().Destroy(&gameObject());
  if (Template* body = deathBody.Get()) {
    if (GameObject* copy = Instantiate(*body, position, rotation)) copy->transform().localScale = scale;
  } else {
    engine().log.Info("This Object didn't assign the Death Body");
  }
}

void KitStatus::Reflect(TypeInfo<KitStatus>& t) {
  t.Field("health", &KitStatus::health)
      .Field("deathMessage", &KitStatus::deathMessage)
      .Field("deathBody", &KitStatus::deathBody)
      .Method("Damage", &KitStatus::Damage);
}

}  // namespace wm

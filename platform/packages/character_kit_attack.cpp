/*
 * Resolves a blow by scanning the engine's KitStatus components for the closest living, enabled
 * one on the other side and passing it the damage.
 */
#include "platform/packages/character_kit_attack.h"

#include "platform/core/engine.h"
#include "platform/packages/character_kit_ai.h"
#include "platform/packages/character_kit_status.h"

namespace wm {

void KitAttack::Attack() {
  ++attacks;
  const bool iAmEnemy = GetComponent<KitEnemyAI>() != nullptr;
  const Vector3 here = transform().position();
  KitStatus* nearest = nullptr;
  // Compared as squared metres: range 2 gives 4, so a target exactly 2 m away is still hit.
  float best = range * range;
  for (KitStatus* s : engine().FindObjectsOfType<KitStatus>()) {
    if (&s->gameObject() == &gameObject() || s->isDead() || !s->enabled()) continue;
    const bool isEnemy = s->GetComponent<KitEnemyAI>() != nullptr;
    if (isEnemy == iAmEnemy) continue;  // same side
    const float d2 = (s->transform().position() - here).sqrMagnitude();
    if (d2 <= best) {
      best = d2;
      nearest = s;
    }
  }
  if (nearest) nearest->Damage(damage);
}

}  // namespace wm

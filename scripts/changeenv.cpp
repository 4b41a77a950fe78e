/*
 * Compares the entering collider's tag with two fixed ones and schedules the swap by name: the
 * string given to Invoke must match the one registered in Reflect, so rename both together.
 */
#include "scripts/changeenv.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_of.h"

namespace wm {

void changeenv::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player") || other.CompareTag("PlayerVehicle")) Invoke("st", kSwapDelaySeconds);
}

void changeenv::st() {
  env1->SetActive(false);
  env2->SetActive(true);
}

void changeenv::Reflect(TypeInfo<changeenv>& t) {
  t.Field("tagname", &changeenv::tagname)
      .Field("env1", &changeenv::env1)
      .Field("env2", &changeenv::env2)
      .Method("st", &changeenv::st);
}

}  // namespace wm

/*
 * Computes startP once from the object's world position; offset is added unrotated, and later
 * movement of the object does not update the result.
 */
#include "world/PlayerController.h"

#include "platform/scene/type_of.h"

namespace wm {

void PlayerController::Start() { startP = transform().position() + offset; }

void PlayerController::Reflect(TypeInfo<PlayerController>& t) {
  t.Field("animator", &PlayerController::animator)
      .Field("MaxRay", &PlayerController::MaxRay)
      .Field("offset", &PlayerController::offset)
      .Field("startP", &PlayerController::startP);
}

}  // namespace wm

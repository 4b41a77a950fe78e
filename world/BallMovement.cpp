/*
 * Applies one fixed force per player entry to the body cached in Start; 2 kg and a 0.02 s step
 * give (0.001, 0, 0.01) m/s.
 */
#include "world/BallMovement.h"

#include "platform/physics/collider.h"
#include "platform/scene/type_of.h"

namespace wm {

void BallMovement::Start() { body = GetComponent<Rigidbody>(); }

void BallMovement::OnTriggerEnter(Collider& other) {
  if (other.tag() != "Player") return;
  body->AddForce(kPush, ForceMode::Force);
}

void BallMovement::Reflect(TypeInfo<BallMovement>& t) {
  t.Field("pushPower", &BallMovement::pushPower).Field("body", &BallMovement::body);
}

}  // namespace wm

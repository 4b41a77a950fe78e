#include "world/Vexa_EnterExitPlayer.h"

namespace wm {

void Vexa_EnterExitPlayer::startSitIn(Transform& Mycar) {
  (void)Mycar;  // seating comes with the vehicle boarding
}

}  // namespace wm

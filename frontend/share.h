#pragma once
// share: the menu's share button. Sends the phone's send intent with a short
// subject and the store page address as plain text, step by step through the
// engine's Android bridge.
//
// Off a phone the same steps run against the bridge's off-device stand-in, which
// records them and reports the intent it would start (engine log and its
// listener); nothing is shown and nothing leaves the process.

#include "platform/core/component.h"

namespace wm {

class share : public Behaviour {
  WM_COMPONENT(share, Behaviour)

  /// Subject line of the share intent.
  static constexpr const char* kShareSubject = "Hi Guys Download This Game At";

  /// Share button: starts the send intent (not wrapped in a chooser).
  void shareus();

  static void Reflect(TypeInfo<share>& t);
};

}  // namespace wm

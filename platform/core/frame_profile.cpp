/*
 * Turns a frame phase into the fixed label the developer overlay shows.
 */
#include "platform/core/frame_profile.h"

namespace wm {

const char* FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "Input";
    case FramePhase::Start: return "Start";
    case FramePhase::Physics: return "Physics";
    case FramePhase::UiEvents: return "UI events";
    case FramePhase::Update: return "Update";
    case FramePhase::Sequences: return "Sequences";
    case FramePhase::Invokes: return "Delayed calls";
    case FramePhase::LateUpdate: return "LateUpdate";
    case FramePhase::Gui: return "GUI";
    case FramePhase::EndOfFrame: return "End of frame";
    // Count is the number of phases, not a phase, so it leaves the switch and gets "?", like a
    // value outside the enum.
    case FramePhase::Count: break;
  }
  return "?";
}

}  // namespace wm

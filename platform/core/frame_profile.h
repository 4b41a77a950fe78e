#pragma once
// FrameProfile: what each phase of the last frame cost, for the developer
// overlay. The engine measures only while Engine::profile points at one, so
// a closed overlay costs one test of a null pointer per phase.

#include <array>
#include <chrono>
#include <cstddef>

namespace wm {

/// The phases of a frame, in the order they run (see Engine::Frame).
enum class FramePhase {
  Input,
  Start,
  Physics,
  UiEvents,
  Update,
  Sequences,
  Invokes,
  LateUpdate,
  Gui,
  EndOfFrame,
  Count
};

inline constexpr size_t kFramePhaseCount = static_cast<size_t>(FramePhase::Count);

/// Name of a phase, for the overlay.
const char* FramePhaseName(FramePhase phase);

struct FrameProfile {
  /// Seconds each phase took in the last measured frame.
  std::array<double, kFramePhaseCount> seconds{};
  /// Seconds of the whole last measured frame.
  double total = 0;
  /// Frames measured so far.
  long frames = 0;
};

/// Marks phase ends of one frame into a profile; does nothing without one.
class PhaseClock {
 public:
  using Clock = std::chrono::steady_clock;
  explicit PhaseClock(FrameProfile* profile) : profile_(profile) {
    if (profile_) start_ = last_ = Clock::now();
  }
  /// The phase that just ended.
  void Mark(FramePhase phase) {
    if (!profile_) return;
    const auto now = Clock::now();
    profile_->seconds[static_cast<size_t>(phase)] = std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }
  /// The frame ended.
  void Finish() {
    if (!profile_) return;
    profile_->total = std::chrono::duration<double>(Clock::now() - start_).count();
    ++profile_->frames;
  }

 private:
  FrameProfile* profile_;
  Clock::time_point start_, last_;
};

}  // namespace wm

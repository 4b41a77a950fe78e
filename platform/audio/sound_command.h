#pragma once
// SoundCommandQueue: how the game thread tells the mixing thread what to play.
//
// One producer (the game thread) and one consumer (whoever calls the mixer: the
// device callback, or a test). A fixed ring of plain commands with two atomic
// indices: pushing and popping never lock and never allocate, so the device
// callback can drain it. A full ring drops the command and counts it.

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/audio/mixer.h"

namespace wm {

/// One instruction for the mixer.
struct SoundCommand {
  enum class Kind : uint8_t { Play, Stop, Params, Listener, Master };
  Kind kind = Kind::Play;
  bool oneShot = false;
  bool loop = false;
  uint64_t source = 0;
  const SoundClip* clip = nullptr;
  float value = 1;  ///< Play: the one-shot's volume scale; Master: the master volume
  VoiceParams params;
  ListenerPose listener;

  /// Carries the command out on the mixer.
  void ApplyTo(Mixer& mixer) const;
};

class SoundCommandQueue {
 public:
  /// Commands the ring holds (a power of two).
  static constexpr uint32_t kCapacity = 4096;

  /// Producer side. False (and counted in dropped()) when the ring is full.
  bool Push(const SoundCommand& c);
  /// Consumer side: applies every command pushed so far, in order.
  void DrainInto(Mixer& mixer);
  /// Commands lost to a full ring since the start.
  uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

 private:
  std::array<SoundCommand, kCapacity> ring_{};
  std::atomic<uint32_t> head_{0};  // next slot to write (producer)
  std::atomic<uint32_t> tail_{0};  // next slot to read (consumer)
  std::atomic<uint64_t> dropped_{0};
};

}  // namespace wm

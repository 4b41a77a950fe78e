/*
 * Carries commands from one producer thread to the one that mixes: Push fills a slot and then
 * advances head_, while DrainInto replays slots on the Mixer and then advances tail_.
 */
#include "platform/audio/sound_command.h"

namespace wm {

static_assert((SoundCommandQueue::kCapacity & (SoundCommandQueue::kCapacity - 1)) == 0, "capacity is a power of two");

void SoundCommand::ApplyTo(Mixer& mixer) const {
  switch (kind) {
    case Kind::Play: mixer.Play(source, clip, oneShot, loop, value, params); break;
    case Kind::Stop: mixer.Stop(source); break;
    case Kind::Params: mixer.SetParams(source, params); break;
    case Kind::Listener: mixer.SetListener(listener); break;
    case Kind::Master: mixer.SetMasterVolume(value); break;
  }
}

bool SoundCommandQueue::Push(const SoundCommand& c) {
  const uint32_t head = head_.load(std::memory_order_relaxed);
  // The indices run freely and wrap at 2^32; unsigned subtraction still gives the fill count: head
  // 2 with tail 4294967290 means 8 waiting.
  if (head - tail_.load(std::memory_order_acquire) >= kCapacity) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  ring_[head & (kCapacity - 1)] = c;
  head_.store(head + 1, std::memory_order_release);  // publishes the slot
  return true;
}

void SoundCommandQueue::DrainInto(Mixer& mixer) {
  uint32_t tail = tail_.load(std::memory_order_relaxed);
  // Commands pushed after this load wait for the next drain.
  const uint32_t head = head_.load(std::memory_order_acquire);
  for (; tail != head; ++tail) ring_[tail & (kCapacity - 1)].ApplyTo(mixer);
  tail_.store(tail, std::memory_order_release);  // frees the slots for the producer
}

}  // namespace wm

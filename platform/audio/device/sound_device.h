#pragma once
// The sound device: SDL2 audio pulling from the engine's sound system.
//
// StartSound is the one call a program makes: it installs a SoundSystem on the
// engine and opens the default output at 48 kHz stereo with ~10 ms blocks
// (about 20 ms from a cue to the speaker with SDL's double buffering). The
// device thread's callback drains the game's commands and mixes; it takes no
// lock and allocates nothing. With no device (no sound card, or the driver
// refuses) it is one warning in the log, no sound system, and the game goes on
// silently. SDL_AUDIODRIVER picks the driver ("dummy" in CI, "disk" in tests).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/sound_system.h"

namespace wm {

class Engine;

class SoundDevice {
 public:
  /// Frames per device block (10.7 ms at 48 kHz).
  static constexpr int kBlockFrames = 512;

  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  /// True when a device is open and pulling sound.
  bool open() const { return device_ != 0; }
  /// The sound system it plays (null when no device opened).
  SoundSystem* sound() const { return sound_.get(); }
  /// The driver in use ("alsa", "pulseaudio", "disk", ...), or "" without a device.
  const char* driver() const;

 private:
  friend std::unique_ptr<SoundDevice> StartSound(Engine& engine, const std::filesystem::path& audioDir);
  SoundDevice() = default;
  static void Callback(void* self, uint8_t* stream, int len);

  std::shared_ptr<SoundSystem> sound_;
  uint32_t device_ = 0;
  std::vector<float> mix_;  // sized at open: the callback never allocates
};

/// Opens the device and makes the engine's sources audible; clips come from `audioDir`. Never
/// fails: without a device the result is closed and the game is silent. Keep the result alive
/// while the engine plays; destroying it closes the device.
std::unique_ptr<SoundDevice> StartSound(Engine& engine, const std::filesystem::path& audioDir);

}  // namespace wm

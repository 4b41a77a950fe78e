#pragma once
// SoundSystem: the engine's sound, between the game thread and the mixer.
//
// Audio sources call it on the game thread (play, stop, their parameters each
// frame); it turns those calls into SoundCommands. Whoever produces sound
// (the device callback, a test, a tool writing a file) calls Render on its own
// thread, which applies the commands and mixes. Nothing here knows game time.
//
// Present only when installed (InstallSound): without it sources just record
// their plays, as before, and cost nothing more. Reached as FindSound(engine).

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_command.h"
#include "platform/audio/sound_clip.h"

namespace wm {

class Engine;
class Log;

class SoundSystem {
 public:
  /// Clips are read from `audioDir`/<clip name>.wav (or .ogg) when their scene loads or first played.
  explicit SoundSystem(std::filesystem::path audioDir);
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // ------------------------------------------------------------ game thread
  /// The clip of that name, loaded and resampled on first use; null when its file is missing
  /// or bad, which is one warning in `log` per clip (the game goes on, silently for that clip).
  const SoundClip* Clip(const std::string& name, Log& log);
  /// Loads every clip the asset library names that is not loaded yet, so a cue's first play
  /// costs nothing (InstallSound calls it whenever a scene becomes active).
  void Preload(Engine& engine);
  /// Adds a clip made in memory (tests, tools) under its name; later plays of that name use it.
  void AddClip(SoundClip clip);
  /// Starts a voice (see Mixer::Play). A clip that cannot load plays nothing.
  void Play(uint64_t source, const std::string& clip, bool oneShot, bool loop, float volumeScale,
            const VoiceParams& params, Log& log);
  /// Stops every voice of the source.
  void Stop(uint64_t source);
  /// Parameters of every voice of the source.
  void SetParams(uint64_t source, const VoiceParams& params);
  /// Once per frame at most: takes the listener's pose (an AudioListener, else the main camera).
  void FollowListener(Engine& engine);
  /// The player's sound setting: on or off, and a volume 0..1.
  void SetSetting(bool on, float volume);
  bool soundOn() const { return on_; }
  float volume() const { return volume_; }

  // ------------------------------------------------------------ mixing thread
  /// Applies the commands sent so far, then mixes `frames` stereo frames into `stereo`.
  void Render(float* stereo, int frames);
  /// Commands lost because the mixing side fell behind (none in a healthy run).
  uint64_t droppedCommands() const { return queue_.dropped(); }

 private:
  void Send(const SoundCommand& c);

  std::filesystem::path dir_;
  std::unordered_map<std::string, std::unique_ptr<SoundClip>> clips_;  // null: tried and failed
  std::vector<std::unique_ptr<SoundClip>> replaced_;                   // voices may still read them
  SoundCommandQueue queue_;
  Mixer mixer_;  // touched only by Render
  bool on_ = true;
  float volume_ = 1;
  uint64_t listenerFrame_ = ~uint64_t{0};
  ListenerPose listener_;
};

/// Makes sound part of this engine: sources start feeding `sound`, and each scene's clips load as
/// it becomes active. The caller (the device, a test) keeps its own reference to call Render.
void InstallSound(Engine& engine, std::shared_ptr<SoundSystem> sound);
/// The engine's sound system, or null when none is installed.
SoundSystem* FindSound(Engine& engine);

}  // namespace wm

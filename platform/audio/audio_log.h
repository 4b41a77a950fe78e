#pragma once
// AudioLog: every sound the game starts, in order, whether or not a sound
// system hears it: what tests and traces (`cue` events) check.
// Reached as engine.Service<AudioLog>().

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wm {

/// One sound started by an audio source.
struct AudioPlay {
  std::string clip;         ///< clip name
  double time = 0;          ///< game time of the play, seconds
  double unscaledTime = 0;  ///< real time of the play, seconds
  uint64_t frame = 0;       ///< engine frame of the play
  std::string source;       ///< name of the object whose source played it
  bool oneShot = false;     ///< PlayOneShot (overlapping) rather than Play
  float volume = 1;         ///< source volume times the one-shot's volume scale
};

class AudioLog {
 public:
  /// Keeps every play in `entries` (default true; a long-running program may turn it off).
  bool capture = true;
  /// Plays captured so far, oldest first.
  std::vector<AudioPlay> entries;

  /// Appends a play and tells the listeners.
  void Record(const AudioPlay& play);
  /// Called for every play (after capture).
  void AddListener(std::function<void(const AudioPlay&)> listener) { listeners_.push_back(std::move(listener)); }
  /// Number of captured plays of a clip.
  int Count(const std::string& clip) const;
  void Clear() { entries.clear(); }

 private:
  std::vector<std::function<void(const AudioPlay&)>> listeners_;
};

}  // namespace wm

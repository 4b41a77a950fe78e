#pragma once
// WAV files: RIFF/WAVE with PCM (8, 16, 24 or 32 bits) or 32-bit float samples,
// mono or stereo. Read into a SoundClip at the mixer's rate.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace wm {

/// Decodes a WAV file held in memory. On failure returns false and says why in `error`.
bool DecodeWav(const std::vector<unsigned char>& bytes, const std::string& name, SoundClip& out, std::string& error);
/// Writes a 16-bit stereo WAV at kMixRate as the sound comes, so an hour of it never sits in
/// memory: the sizes in the header are filled in by Close (or the destructor).
class StereoWavWriter {
 public:
  /// Creates (or truncates) the file; ok() says whether that worked.
  explicit StereoWavWriter(const std::filesystem::path& path);
  ~StereoWavWriter() { Close(); }
  StereoWavWriter(const StereoWavWriter&) = delete;
  StereoWavWriter& operator=(const StereoWavWriter&) = delete;

  /// Appends `frames` interleaved stereo frames (floats, clamped to -1..1).
  void Append(const float* stereo, size_t frames);
  /// Finishes the header; true when every byte was written.
  bool Close();
  bool ok() const { return static_cast<bool>(out_); }

 private:
  void Header(uint32_t dataBytes);
  std::ofstream out_;
  uint64_t frames_ = 0;
  bool closed_ = false;
};

/// Writes interleaved stereo floats (-1..1) at kMixRate as a 16-bit WAV file; false when it
/// cannot be written.
bool WriteStereoWavFile(const std::filesystem::path& path, const std::vector<float>& stereo);

}  // namespace wm

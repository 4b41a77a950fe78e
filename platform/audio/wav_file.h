#pragma once
// WAV files: RIFF/WAVE with PCM (8, 16, 24 or 32 bits) or 32-bit float samples,
// mono or stereo. Read into a SoundClip at the mixer's rate.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace wm {

/// Decodes a WAV file held in memory. On failure returns false and says why in `error`.
bool DecodeWav(const std::vector<unsigned char>& bytes, const std::string& name, SoundClip& out, std::string& error);
/// Writes interleaved stereo floats (-1..1) at kMixRate as a 16-bit WAV file; false when it
/// cannot be written.
bool WriteStereoWavFile(const std::filesystem::path& path, const std::vector<float>& stereo);

}  // namespace wm

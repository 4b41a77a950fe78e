#pragma once
// Ogg Vorbis files, decoded with stb_vorbis (libstb) into a SoundClip at the mixer's rate.
// For long clips (music) where a WAV would be large.

#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace wm {

/// Decodes an Ogg Vorbis stream held in memory (mono or stereo). False with the reason in `error`.
bool DecodeOgg(const std::vector<unsigned char>& bytes, const std::string& name, SoundClip& out, std::string& error);

}  // namespace wm

#pragma once
// Sound files: a WAV or Ogg Vorbis file (by its extension, .ogg or anything else for WAV)
// read and decoded into a SoundClip at the mixer's rate.

#include <filesystem>
#include <string>

#include "platform/audio/sound_clip.h"

namespace wm {

/// Reads and decodes the file; false with the reason in `error`, which names the file.
bool LoadSoundFile(const std::filesystem::path& path, const std::string& name, SoundClip& out, std::string& error);

}  // namespace wm

/*
 * Reads a whole sound file into memory, then has the decoder chosen by extension fill the clip.
 */
#include "platform/audio/sound_file.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/ogg_file.h"
#include "platform/audio/wav_file.h"

namespace wm {

bool LoadSoundFile(const std::filesystem::path& path, const std::string& name, SoundClip& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.generic_string() + ": cannot be read";
    return false;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const bool ok = path.extension() == ".ogg" ? DecodeOgg(bytes, name, out, error) : DecodeWav(bytes, name, out, error);
  // The decoders are given only bytes and a clip name, so the path is put in front of their reason
  // here.
  if (!ok) error = path.generic_string() + ": " + error;
  return ok;
}

}  // namespace wm

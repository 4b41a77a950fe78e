/*
 * Turns an in-memory Ogg Vorbis stream into a mixer-ready clip by decoding it whole to 16-bit
 * samples, scaling them to floats and passing them to MakeSoundClip for resampling.
 */
#include "platform/audio/ogg_file.h"

#include <cstdlib>

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

namespace wm {

bool DecodeOgg(const std::vector<unsigned char>& bytes, const std::string& name, SoundClip& out, std::string& error) {
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &pcm);
  if (frames < 0 || !pcm) {
    std::free(pcm);
    error = "not an Ogg Vorbis stream";
    return false;
  }
  if (channels < 1 || channels > 2 || rate < 1000) {
    std::free(pcm);
    error = std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz (mono or stereo are supported)";
    return false;
  }
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so nothing leaves
  // -1..1.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = pcm[i] / 32768.0f;
  std::free(pcm);  // stb_vorbis hands over a malloc'd buffer
  out = MakeSoundClip(name, channels, rate, samples);
  return true;
}

}  // namespace wm

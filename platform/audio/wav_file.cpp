/*
 * Converts between WAV bytes and float samples. Decoding walks the chunks once to note the format
 * and find the sample data, checks both, then turns every sample into a float and hands the lot to
 * MakeSoundClip; `out` is assigned only on success. Writing goes the other way as a stream: the
 * constructor puts down a header with zero sizes, Append adds 16-bit frames and counts them, and
 * Close returns to the start to write the real sizes.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace wm {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The top byte is widened to unsigned first: as an int, a byte of 0x80 or more shifted by 24 would
// run into the sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// One 8-, 16- or 32-bit sample (24-bit ones are read by the caller).
float Sample(const unsigned char* p, uint16_t format, int bits) {
  if (format == kFormatFloat) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
  }
  switch (bits) {
    // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes 127/128.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
    default: return static_cast<int32_t>(U32(p)) / 2147483648.0f;
  }
}

}  // namespace

bool DecodeWav(const std::vector<unsigned char>& bytes, const std::string& name, SoundClip& out, std::string& error) {
  const size_t n = bytes.size();
  const unsigned char* b = bytes.data();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  // Chunks are word-aligned; a truncated last chunk is read as far as it goes.
  for (size_t at = 12; at + 8 <= n;) {
    const uint32_t size = U32(b + at + 4);
    const size_t body = at + 8;
    // The loop condition keeps `body` within `n`, so the subtraction cannot wrap.
    const size_t avail = std::min<size_t>(size, n - body);
    if (std::memcmp(b + at, "fmt ", 4) == 0) {
      if (avail < 16) {
        error = "fmt chunk too short";
        return false;
      }
      format = U16(b + body);
      channels = U16(b + body + 2);
      rate = U32(b + body + 4);
      bits = U16(b + body + 14);
      if (format == kFormatExtensible && avail >= 26) format = U16(b + body + 24);  // the sub-format's first field
    } else if (std::memcmp(b + at, "data", 4) == 0) {
      data = b + body;
      dataSize = avail;
    }
    // Steps by the declared size, not `avail`, so a truncated chunk ends the walk. An odd size has
    // a pad byte after it: a 5-byte body at 20 puts the next chunk at 26.
    at = body + size + (size & 1);
    if (at < body) break;  // size overflowed
  }
  if (!format) {
    error = "no fmt chunk";
    return false;
  }
  if (!data) {
    error = "no data chunk";
    return false;
  }
  const bool pcmOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!pcmOk && !(format == kFormatFloat && bits == 32)) {
    error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
    return false;
  }
  if (channels < 1 || channels > 2) {
    error = std::to_string(channels) + " channels (1 or 2 are supported)";
    return false;
  }
  if (rate < 1000 || rate > 384000) {
    error = "sample rate " + std::to_string(rate) + " is out of range";
    return false;
  }
  const size_t frameBytes = static_cast<size_t>(bits / 8) * channels;
  // Division drops a partial last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
  // frames.
  const size_t frames = dataSize / frameBytes;
  std::vector<float> samples(frames * channels);
  const int width = bits / 8;
  for (size_t i = 0; i < samples.size(); ++i) {
    const unsigned char* p = data + i * width;
    if (bits == 24 && format == kFormatPcm) {
      // Three bytes, little-endian: shift into the top of an int32 so the sign carries.
      const int32_t v = static_cast<int32_t>((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24));
      // With the sample in the top 24 bits, the 32-bit divisor still gives full scale: bytes 00 00
      // 80 become -2^31, hence -1.
      samples[i] = v / 2147483648.0f;
    } else {
      samples[i] = Sample(p, format, bits);
    }
  }
  out = MakeSoundClip(name, channels, static_cast<int>(rate), samples);
  return true;
}

StereoWavWriter::StereoWavWriter(const std::filesystem::path& path) : out_(path, std::ios::binary | std::ios::trunc) {
  if (out_) Header(0);
}

void StereoWavWriter::Header(uint32_t dataBytes) {
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.put(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out_.put(static_cast<char>(v & 0xFF));
    out_.put(static_cast<char>(v >> 8));
  };
  out_.write("RIFF", 4);
  // The RIFF size counts what follows its own field: 4 bytes of "WAVE", 24 of fmt chunk, 8 of data
  // chunk header, then the samples.
  u32(36 + dataBytes);
  out_.write("WAVEfmt ", 8);
  u32(16);
  u16(kFormatPcm);
  u16(2);
  u32(kMixRate);
  // Bytes per second: a frame is two 16-bit samples, 4 bytes.
  u32(kMixRate * 4);
  u16(4);
  u16(16);
  out_.write("data", 4);
  u32(dataBytes);
}

void StereoWavWriter::Append(const float* stereo, size_t frames) {
  if (!out_ || closed_) return;
  std::vector<char> bytes(frames * 4);
  for (size_t i = 0; i < 2 * frames; ++i) {
    // Clamping before scaling keeps the result inside int16: 1 gives 32767, -1 gives -32767, and
    // louder input flattens instead of wrapping round.
    const auto v = static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * 32767)));
    bytes[2 * i] = static_cast<char>(v & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(v >> 8);
  }
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  frames_ += frames;
}

bool StereoWavWriter::Close() {
  // The destructor calls Close too, so a second call must only report the state and leave the
  // finished header alone.
  if (closed_) return ok();
  closed_ = true;
  if (!out_) return false;
  // A RIFF size is 32 bits: past about 6 hours of sound the header says the most it can.
  const uint64_t bytes = std::min<uint64_t>(frames_ * 4, 0xFFFFFFFFu - 36);
  // The header has the same length whatever its sizes, so rewriting it covers the first one
  // exactly and leaves the samples untouched.
  out_.seekp(0);
  Header(static_cast<uint32_t>(bytes));
  // Closing flushes the buffered bytes, so a failure to write them shows only after this.
  out_.close();
  return !out_.fail();
}

bool WriteStereoWavFile(const std::filesystem::path& path, const std::vector<float>& stereo) {
  StereoWavWriter w(path);
  w.Append(stereo.data(), stereo.size() / 2);
  return w.Close();
}

}  // namespace wm

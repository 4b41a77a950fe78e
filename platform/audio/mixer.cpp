#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wm {

namespace {
// 0..1, with NaN as 0: a broken value from a scene or script is silence, never a NaN in the sum.
float Unit(float x) { return x > 0 ? (x < 1 ? x : 1) : 0; }
}  // namespace

float Mixer::DistanceGain(float distance, float minDistance, float maxDistance) {
  const float near = std::max(minDistance, 1e-3f);
  if (!(distance > near)) return 1;  // NaN too
  if (maxDistance > near) distance = std::min(distance, maxDistance);
  return near / distance;
}

StereoGain Mixer::Gains(const VoiceParams& p, float volumeScale, const ListenerPose& listener) {
  if (p.mute) return {0, 0};
  const float g = Unit(p.volume) * (volumeScale > 0 ? volumeScale : 0.0f);
  const float blend = Unit(p.spatialBlend);
  if (blend <= 0) return {g, g};
  const Vector3 d = p.position - listener.position;
  const float dist = d.magnitude();
  const float att = DistanceGain(dist, p.minDistance, p.maxDistance);
  // Balance law: centre is unity on both sides, a source hard right is silent on the left.
  const float pan = dist > 1e-4f ? std::clamp(Vector3::Dot(d, listener.right) / dist, -1.0f, 1.0f) : 0.0f;
  const float sl = att * (pan > 0 ? 1 - pan : 1);
  const float sr = att * (pan < 0 ? 1 + pan : 1);
  return {g * (1 - blend + blend * sl), g * (1 - blend + blend * sr)};
}

float Mixer::SoftClip(float x) {
  const float a = std::fabs(x);
  if (a <= kSoftKnee) return x;
  if (a != a) return 0;  // NaN: silence rather than poison the device
  const float u = (a - kSoftKnee) / (1 - kSoftKnee);
  // Slope 1 at the knee, approaching 1 as the sum grows: loud, never wrapped.
  return std::copysign(kSoftKnee + (1 - kSoftKnee) * u / (1 + u), x);
}

void Mixer::SetMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

Mixer::Voice* Mixer::FreeVoice() {
  Voice* oldest = nullptr;
  Voice* oldestOneShot = nullptr;
  for (Voice& v : voices_) {
    if (!v.active) return &v;
    if (!oldest || v.serial < oldest->serial) oldest = &v;
    if (!v.main && (!oldestOneShot || v.serial < oldestOneShot->serial)) oldestOneShot = &v;
  }
  return oldestOneShot ? oldestOneShot : oldest;
}

void Mixer::Play(uint64_t source, const SoundClip* clip, bool oneShot, bool loop, float volumeScale,
                 const VoiceParams& p) {
  if (!clip || clip->frames() <= 0) return;
  if (!oneShot)
    for (Voice& v : voices_)
      if (v.active && v.main && v.source == source) {
        v.main = false;  // the old main voice fades out under the new one
        if (v.fadeLeft == 0) v.fadeLeft = kFadeFrames;
      }
  Voice& v = *FreeVoice();
  v = Voice{};
  v.clip = clip;
  v.source = source;
  v.serial = ++serial_;
  v.volumeScale = volumeScale;
  v.params = p;
  v.gain = Gains(p, volumeScale, listener_);
  v.active = true;
  v.main = !oneShot;
  v.loop = loop && !oneShot;
}

void Mixer::Stop(uint64_t source) {
  for (Voice& v : voices_)
    if (v.active && v.source == source && v.fadeLeft == 0) v.fadeLeft = kFadeFrames;
}

void Mixer::SetParams(uint64_t source, const VoiceParams& p) {
  for (Voice& v : voices_)
    if (v.active && v.source == source) v.params = p;
}

int Mixer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

namespace {

// Adds `run` frames of one voice into out, from clip position cur; gains ramp by dl, dr per frame.
// The position walks in 32.32 fixed point within the run: one integer add per frame, and the
// split into index and fraction is a shift and a mask.
template <int Channels>
void AddRun(const float* s, double cur, double step, int run, float& gl, float& gr, float dl, float dr, float* out) {
  constexpr double kOne = 4294967296.0;
  const int64_t base = static_cast<int64_t>(cur);
  uint64_t pos = static_cast<uint64_t>((cur - static_cast<double>(base)) * kOne);
  const uint64_t inc = static_cast<uint64_t>(step * kOne);
  const float* clip = s + base * Channels;
  float l0 = gl, r0 = gr;
  for (int j = 0; j < run; ++j, pos += inc) {
    const float* a = clip + static_cast<int64_t>(pos >> 32) * Channels;
    const float frac = static_cast<float>(pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    const float l = a[0] + (a[Channels] - a[0]) * frac;
    const float r = Channels == 1 ? l : a[1] + (a[1 + Channels] - a[1]) * frac;
    const float fj = static_cast<float>(j);
    out[2 * j] += l * (l0 + dl * fj);
    out[2 * j + 1] += r * (r0 + dr * fj);
  }
  gl = l0 + dl * static_cast<float>(run);
  gr = r0 + dr * static_cast<float>(run);
}

}  // namespace

void Mixer::MixVoice(Voice& v, float* out, int frames) {
  const SoundClip& c = *v.clip;
  const int64_t n = c.frames();
  StereoGain target = Gains(v.params, v.volumeScale, listener_);
  int len = frames;
  if (v.fadeLeft > 0) {
    len = std::min(frames, v.fadeLeft);
    const float k = static_cast<float>(v.fadeLeft - len) / static_cast<float>(v.fadeLeft);
    target = {v.gain.left * k, v.gain.right * k};
  }
  float gl = v.gain.left, gr = v.gain.right;
  const float dl = (target.left - gl) / static_cast<float>(len);
  const float dr = (target.right - gr) / static_cast<float>(len);
  // A broken pitch (NaN from a script, say) plays at normal speed rather than derailing the cursor.
  const float pitch = v.params.pitch;
  const double step = std::isnan(pitch) ? 1.0 : std::clamp(pitch, kMinPitch, kMaxPitch);
  const float* s = c.samples.data();
  // A loop interpolates into the guard frame (its first frame again); a one-shot's last
  // frame fades toward silence instead, on the slow path below.
  const double limit = static_cast<double>(v.loop ? n : n - 1);
  double cur = v.cursor;
  bool ended = false;
  for (int i = 0; i < len;) {
    if (cur < limit) {
      int64_t k = static_cast<int64_t>(std::ceil((limit - cur) / step));
      while (k > 1 && cur + static_cast<double>(k - 1) * step >= limit) --k;  // rounding
      const int run = static_cast<int>(std::clamp<int64_t>(k, 1, len - i));
      if (c.channels == 1) AddRun<1>(s, cur, step, run, gl, gr, dl, dr, out + 2 * i);
      else AddRun<2>(s, cur, step, run, gl, gr, dl, dr, out + 2 * i);
      cur += static_cast<double>(run) * step;
      i += run;
    } else if (v.loop) {
      cur = std::fmod(cur, static_cast<double>(n));
    } else if (cur < static_cast<double>(n)) {
      const float w = 1 - static_cast<float>(cur - static_cast<double>(n - 1));
      const float* a = s + (n - 1) * c.channels;
      out[2 * i] += a[0] * w * gl;
      out[2 * i + 1] += a[c.channels - 1] * w * gr;
      gl += dl;
      gr += dr;
      cur += step;
      ++i;
    } else {
      ended = true;
      break;
    }
  }
  v.cursor = cur;
  v.gain = {gl, gr};
  if (v.fadeLeft > 0) {
    v.fadeLeft -= len;
    if (v.fadeLeft <= 0) ended = true;
  }
  if (ended) v.active = false;
}

void Mixer::Mix(float* stereo, int frames) {
  if (frames <= 0) return;
  std::memset(stereo, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  for (Voice& v : voices_)
    if (v.active) MixVoice(v, stereo, frames);
  // The master gain ramps too: turning the sound off or on mid-note does not click.
  float m = appliedMaster_;
  const float dm = (master_ - m) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i, m += dm) {
    stereo[2 * i] = SoftClip(stereo[2 * i] * m);
    stereo[2 * i + 1] = SoftClip(stereo[2 * i + 1] * m);
  }
  appliedMaster_ = master_;
}

}  // namespace wm

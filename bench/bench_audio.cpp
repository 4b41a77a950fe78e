// Sound: mixing a busy moment (32 voices) for one 10 ms device block. Target: at most 50 us.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/content_dir.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_file.h"

namespace wm {
namespace {

SoundClip BenchTone(double hz, double seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * kMixRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.2f * static_cast<float>(std::sin(2 * M_PI * hz * i / kMixRate));
  return MakeSoundClip("bench", 1, kMixRate, s);
}

// 32 looping voices, as a worst case: every other one positional, pitches spread so few
// hit the unit-rate path, each block ramps new gains (a source moving every frame).
void BM_Mix32Voices10ms(benchmark::State& state) {
  const SoundClip clip = BenchTone(220, 2.0);
  Mixer mixer;
  for (int i = 0; i < 32; ++i) {
    VoiceParams p;
    p.pitch = 0.75f + 0.02f * i;
    p.spatialBlend = i % 2 ? 1.0f : 0.0f;
    p.position = {float(i - 16), 0, 5};
    mixer.Play(static_cast<uint64_t>(i + 1), &clip, false, true, 1, p);
  }
  std::vector<float> out(2 * kMixRate / 100);
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    for (int i = 1; i < 32; i += 2) {
      VoiceParams p;
      p.pitch = 0.75f + 0.02f * i;
      p.spatialBlend = 1;
      p.position = {float(i - 16) + x, 0, 5};
      mixer.SetParams(static_cast<uint64_t>(i + 1), p);
    }
    mixer.Mix(out.data(), kMixRate / 100);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = mixer.activeVoices();
}
BENCHMARK(BM_Mix32Voices10ms)->Unit(benchmark::kMicrosecond);

// Loading the longest clip of the campaign (8 s of music at 22.05 kHz, resampled to 48 kHz):
// what the first play of a clip costs the game thread.
void BM_LoadMusicClip(benchmark::State& state) {
  const auto path = BundledContentDir() / "audio" / "LevelMusic.wav";
  for (auto _ : state) {
    SoundClip clip;
    std::string error;
    if (!LoadSoundFile(path, "LevelMusic", clip, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(clip.samples.data());
  }
}
BENCHMARK(BM_LoadMusicClip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wm

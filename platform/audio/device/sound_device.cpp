#include "platform/audio/device/sound_device.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/audio/sound_settings.h"
#include "platform/core/engine.h"

namespace wm {

namespace {

// ALSA's library prints its own lines to stderr when there is no card, before SDL reports the
// failure; our one warning says it all. SDL loads the same library, so a quiet handler set here
// holds for SDL's attempt too. (Nothing happens where the library is missing.)
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaLibrary() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && *driver && std::string(driver) != "alsa") return;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsaError);
  // The library stays loaded: SDL uses it, and the handler must outlive every ALSA call.
}

}  // namespace

const char* SoundDevice::driver() const {
  const char* d = device_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

void SoundDevice::Callback(void* self, uint8_t* stream, int len) {
  auto& dev = *static_cast<SoundDevice*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  int frames = len / static_cast<int>(2 * sizeof(int16_t));
  const int room = static_cast<int>(dev.mix_.size() / 2);
  while (frames > 0) {
    const int n = std::min(frames, room);
    dev.sound_->Render(dev.mix_.data(), n);
    for (int i = 0; i < 2 * n; ++i)  // the mix is already within -1..1 (soft-clipped)
      out[i] = static_cast<int16_t>(std::lround(std::clamp(dev.mix_[i], -1.0f, 1.0f) * 32767.0f));
    out += 2 * n;
    frames -= n;
  }
}

SoundDevice::~SoundDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // returns once the callback has stopped for good
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SoundDevice> StartSound(Engine& engine, const std::filesystem::path& audioDir) {
  std::unique_ptr<SoundDevice> dev(new SoundDevice());
  SilenceAlsaLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine.log.Warning(std::string("sound: no audio (") + SDL_GetError() + "); the game plays silently");
    return dev;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = SoundDevice::kBlockFrames;
  want.callback = &SoundDevice::Callback;
  want.userdata = dev.get();
  SDL_AudioSpec have{};
  // The callback is written for exactly this format; SDL converts if the hardware wants another.
  dev->mix_.resize(2 * static_cast<size_t>(SoundDevice::kBlockFrames));
  dev->sound_ = std::make_shared<SoundSystem>(audioDir);
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    engine.log.Warning(std::string("sound: no audio device (") + SDL_GetError() + "); the game plays silently");
    dev->sound_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return dev;
  }
  dev->device_ = id;
  InstallSound(engine, dev->sound_);
  ApplyStoredSoundSetting(engine);
  SDL_PauseAudioDevice(id, 0);
  return dev;
}

}  // namespace wm

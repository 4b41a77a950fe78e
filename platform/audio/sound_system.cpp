/*
 * Sits between the game and the mixer: it loads clips by name, turns calls into SoundCommands and
 * queues them, and Render replays them on the mixer before mixing. Play, Stop and the setters
 * therefore take effect at the next rendered block, not at once. Commands carry raw clip pointers,
 * which is why cached clips are kept even after being replaced.
 */
#include "platform/audio/sound_system.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/sound_file.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/assets.h"

namespace wm {

SoundSystem::SoundSystem(std::filesystem::path audioDir) : dir_(std::move(audioDir)) {}

const SoundClip* SoundSystem::Clip(const std::string& name, Log& log) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
  auto clip = std::make_unique<SoundClip>();
  std::string error;
  // <name>.wav, else <name>.ogg; a file that is there but bad is reported as it is.
  const auto wav = dir_ / (name + ".wav"), ogg = dir_ / (name + ".ogg");
  std::error_code ec;
  // The .ogg is taken only when no .wav exists; with neither, the .wav path is tried and its
  // failure gives the warning.
  const bool oggOnly = std::filesystem::exists(ogg, ec) && !std::filesystem::exists(wav, ec);
  const bool ok = LoadSoundFile(oggOnly ? ogg : wav, name, *clip, error);
  if (!ok) {
    log.Warning("sound: clip \"" + name + "\" plays silently: " + error);
    clip.reset();
  }
  // A failed load is stored as null, so later calls return null without touching the disk or
  // warning again.
  return clips_.emplace(name, std::move(clip)).first->second.get();
}

// Decodes clips ahead of their first Play, which would otherwise do the file work itself; names
// already cached are left as they are.
void SoundSystem::Preload(Engine& engine) {
  for (const auto& asset : engine.Service<AssetLibrary>().all())
    if (dynamic_cast<const AudioClip*>(asset.get())) Clip(asset->name, engine.log);
}

void SoundSystem::AddClip(SoundClip clip) {
  auto& slot = clips_[clip.name];
  // Queued commands and playing voices may still point at the old clip, so it is set aside, not
  // freed.
  if (slot) replaced_.push_back(std::move(slot));
  slot = std::make_unique<SoundClip>(std::move(clip));
}

// A full ring (the mixing side stalled) drops the command; droppedCommands() counts it.
void SoundSystem::Send(const SoundCommand& c) { queue_.Push(c); }

void SoundSystem::Play(uint64_t source, const std::string& clip, bool oneShot, bool loop, float volumeScale,
                       const VoiceParams& params, Log& log) {
  const SoundClip* c = Clip(clip, log);
  if (!c) return;
  SoundCommand cmd;
  cmd.kind = SoundCommand::Kind::Play;
  cmd.source = source;
  cmd.clip = c;
  cmd.oneShot = oneShot;
  cmd.loop = loop;
  cmd.value = volumeScale;
  cmd.params = params;
  Send(cmd);
}

void SoundSystem::Stop(uint64_t source) {
  SoundCommand cmd;
  cmd.kind = SoundCommand::Kind::Stop;
  cmd.source = source;
  Send(cmd);
}

void SoundSystem::SetParams(uint64_t source, const VoiceParams& params) {
  SoundCommand cmd;
  cmd.kind = SoundCommand::Kind::Params;
  cmd.source = source;
  cmd.params = params;
  Send(cmd);
}

void SoundSystem::FollowListener(Engine& engine) {
  // Repeated calls within one frame do the lookup once.
  const uint64_t frame = engine.time.frameCount();
  if (frame == listenerFrame_) return;
  listenerFrame_ = frame;
  const Transform* ears = nullptr;
  if (AudioListener* l = AudioListener::Current(engine)) ears = &l->transform();
  else if (Camera* cam = Camera::main()) ears = &cam->transform();
  if (!ears) return;  // keep the last pose: no camera for a frame is not a jump to the origin
  ListenerPose pose{ears->position(), ears->right()};
  if (pose == listener_) return;
  listener_ = pose;
  SoundCommand cmd;
  cmd.kind = SoundCommand::Kind::Listener;
  cmd.listener = pose;
  Send(cmd);
}

void SoundSystem::SetSetting(bool on, float volume) {
  on_ = on;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  SoundCommand cmd;
  cmd.kind = SoundCommand::Kind::Master;
  cmd.value = on_ ? volume_ : 0.0f;
  Send(cmd);
}

void SoundSystem::Render(float* stereo, int frames) {
  // Drained first, so commands already queued are heard in this block.
  queue_.DrainInto(mixer_);
  mixer_.Mix(stereo, frames);
}

void InstallSound(Engine& engine, std::shared_ptr<SoundSystem> sound) {
  // The weak pointer keeps the scene listener from prolonging the system's life, and the FindSound
  // comparison stops a replaced system from preloading.
  std::weak_ptr<SoundSystem> weak = sound;
  engine.scenes.AddActivatedListener([&engine, weak](const std::string&) {
    if (auto s = weak.lock(); s && FindSound(engine) == s.get()) s->Preload(engine);
  });
  engine.SetService<SoundSystem>(std::move(sound));
}

SoundSystem* FindSound(Engine& engine) { return engine.FindService<SoundSystem>(); }

}  // namespace wm

/*
 * Keeps the player's sound choice in the key-value store and passes it to the installed sound
 * system. The setters write one key, then ApplyStoredSoundSetting reads both back, so changing one
 * setting carries the other along. Awake goes from the store to the widgets instead.
 */
#include "platform/audio/sound_settings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/audio/sound_system.h"
#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"

namespace wm {

SoundSetting ReadSoundSetting(const KeyValueStore& store) {
  SoundSetting s;
  if (store.HasKey(SoundSettings::kOnKey)) s.on = store.GetInt(SoundSettings::kOnKey) != 0;
  if (store.HasKey(SoundSettings::kVolumeKey)) {
    const float v = store.GetFloat(SoundSettings::kVolumeKey, 1);
    // NaN would pass through clamp, since its comparisons are all false, so non-finite values
    // become full volume first.
    s.volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
  }
  return s;
}

void ApplyStoredSoundSetting(Engine& engine) {
  SoundSystem* sound = FindSound(engine);
  if (!sound) return;
  const SoundSetting s = ReadSoundSetting(engine.store());
  sound->SetSetting(s.on, s.volume);
}

void SoundSettings::SetSoundOn(bool on) {
  engine().store().SetInt(kOnKey, on ? 1 : 0);
  ApplyStoredSoundSetting(engine());
}

void SoundSettings::SetVolumeLevel(int32_t index) {
  const int32_t last = static_cast<int32_t>(std::size(kVolumeSteps)) - 1;
  engine().store().SetFloat(kVolumeKey, kVolumeSteps[std::clamp(index, 0, last)]);
  ApplyStoredSoundSetting(engine());
}

void SoundSettings::Awake() {
  const SoundSetting s = ReadSoundSetting(engine().store());
  if (Toggle* t = soundToggle.Get()) t->SetIsOnWithoutNotify(s.on);
  if (Dropdown* d = volumeDropdown.Get()) {
    d->ClearOptions();
    std::vector<std::string> labels;
    for (float step : kVolumeSteps) labels.push_back("Volume " + std::to_string(std::lround(step * 100)) + "%");
    d->AddOptions(labels);
    // The step nearest the stored volume (a volume stored by hand may fall between steps).
    int32_t best = 0;
    // A stored 0.6 picks index 2 (0.5, off by 0.1) over index 1 (0.75, off by 0.15); on a tie the
    // strict comparison keeps the earlier, louder step.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kVolumeSteps)); ++i)
      if (std::fabs(kVolumeSteps[i] - s.volume) < std::fabs(kVolumeSteps[best] - s.volume)) best = i;
    // A notifying set could reach SetVolumeLevel and overwrite a stored 0.6 with 0.5 just by
    // opening the menu.
    d->SetValueWithoutNotify(best);
    d->RefreshShownValue();
  }
}

void SoundSettings::Reflect(TypeInfo<SoundSettings>& t) {
  t.Field("soundToggle", &SoundSettings::soundToggle)
      .Field("volumeDropdown", &SoundSettings::volumeDropdown)
      .Method("SetSoundOn", &SoundSettings::SetSoundOn)
      .Method("SetVolumeLevel", &SoundSettings::SetVolumeLevel);
}

}  // namespace wm

#pragma once
// SoundSettings: the player's sound on/off and volume, kept in the store and
// applied to the sound system. A menu puts it beside a toggle and a dropdown
// (both optional) and binds their value changes to SetSoundOn / SetVolumeLevel.
//
// Store keys: "SoundOn" (integer, 1 on, 0 off; missing means on) and
// "SoundVolume" (float 0..1; missing means 1). Nothing is written until the
// player changes a setting, so opening the menu leaves the store alone.

#include "platform/core/component.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"

namespace wm {

class Engine;
class KeyValueStore;

/// The stored setting.
struct SoundSetting {
  bool on = true;
  float volume = 1;
};

/// Reads the setting from the store (missing keys give the defaults; volume clamped to 0..1).
SoundSetting ReadSoundSetting(const KeyValueStore& store);
/// Applies the stored setting to the engine's sound system, if one is installed.
void ApplyStoredSoundSetting(Engine& engine);

class SoundSettings : public Behaviour {
  WM_COMPONENT(SoundSettings, Behaviour)

  static constexpr const char* kOnKey = "SoundOn";
  static constexpr const char* kVolumeKey = "SoundVolume";
  /// The volume steps the dropdown offers, loudest first.
  static constexpr float kVolumeSteps[] = {1.0f, 0.75f, 0.5f, 0.25f};

  /// Shows and changes the on/off setting (optional).
  Ref<Toggle> soundToggle;
  /// Offers the volume steps (optional); its options are filled at load.
  Ref<Dropdown> volumeDropdown;

  /// Stores and applies on (true) or off.
  void SetSoundOn(bool on);
  /// Stores and applies the volume step at `index` (clamped to the steps there are).
  void SetVolumeLevel(int32_t index);

  /// Shows the stored setting on the widgets, without firing their events.
  void Awake() override;

  static void Reflect(TypeInfo<SoundSettings>& t);
};

}  // namespace wm

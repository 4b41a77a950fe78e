#pragma once
// levelmanager: the level-select screen and the stored level progress.
//
// Progress is two integers in the store: "openlevel" (highest unlocked level,
// 1-based, only ever raised) and "key" (the selected level, 1-based). The static
// operations are how the gameplay scene reads, selects and unlocks levels.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace wm {

class GameObject;
class Sprite;

class levelmanager : public Behaviour {
  WM_COMPONENT(levelmanager, Behaviour)

  /// Store key of the highest unlocked level.
  static constexpr const char* kOpenLevelKey = "openlevel";
  /// Store key of the selected level.
  static constexpr const char* kSelectedLevelKey = "key";

  /// The selected level as read at start (default 1).
  int32_t level = 1;
  /// Face of each unlocked button, by button position (0-based). Editor-set.
  std::vector<Ref<Sprite>> levelIcons;
  /// Parent of the level buttons, in level order. Editor-set.
  Ref<GameObject> container;
  /// Face of a locked button. Editor-set.
  Ref<Sprite> lockImage;

  void Start() override;
  void Update() override;

  /// Selects a level if it is unlocked: stores it under "key" and loads "Loading".
  static void setLevel(int32_t selectedLevel);
  /// Raises "openlevel" to levelNo (logging it) when it is higher; otherwise nothing.
  static void UpdateLevel(int32_t levelNo);
  /// The stored "key" (0 when absent).
  static int32_t GetLevel();
  /// The level buttons' binding: the same as setLevel.
  void setupLevel(int32_t selectedLevel);

  static void Reflect(TypeInfo<levelmanager>& t);
};

}  // namespace wm

#include "frontend/levelmanager.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/scene/type_of.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/image.h"

namespace wm {

void levelmanager::Reflect(TypeInfo<levelmanager>& t) {
  t.Field("level", &levelmanager::level)
      .Field("levelIcons", &levelmanager::levelIcons)
      .Field("container", &levelmanager::container)
      .Field("lockImage", &levelmanager::lockImage)
      .Method("setupLevel", &levelmanager::setupLevel);
}

void levelmanager::Start() {
  Engine& e = engine();
  // A skip completed while the failure popup was open arrives here at 0.00001;
  // this screen runs at normal speed, as the menu does.
  e.time.SetTimeScale(1);

  KeyValueStore& store = e.store();
  // A stored value that is no level number (text, 0 or below) would lock every level:
  // it reads as missing, so the progress starts again at level 1.
  const bool stored = store.HasKey(kOpenLevelKey);
  if (stored && store.GetInt(kOpenLevelKey) < 1)
    e.log.Warning("stored \"openlevel\" is not a level number; read as missing");
  if (!stored || store.GetInt(kOpenLevelKey) < 1) {
    store.SetInt(kOpenLevelKey, 1);
    store.SetInt(kSelectedLevelKey, 1);
    e.log.Info("doesnt have key");
  }
  level = store.GetInt(kSelectedLevelKey);

  Transform& buttons = container->transform();
  // The highlight is the child at position "key" (0-based), the button after the
  // selected one. When "key" names the last level there is no such button and
  // nothing is highlighted.
  if (level >= 0 && level < buttons.childCount()) {
    if (auto* animator = buttons.GetChild(level)->gameObject().GetComponent<Animator>()) animator->SetEnabled(true);
  }

  for (int p = 0; p < buttons.childCount(); ++p) {
    GameObject& button = buttons.GetChild(p)->gameObject();
    auto* face = button.GetComponent<Image>();
    if (p < store.GetInt(kOpenLevelKey) && p < static_cast<int>(levelIcons.size())) {
      if (face) face->sprite = levelIcons[static_cast<size_t>(p)];
    }
    if (p >= store.GetInt(kOpenLevelKey)) {
      if (face) face->sprite = lockImage;
      if (button.transform().childCount() > 0) button.transform().GetChild(0)->gameObject().SetActive(false);
    }
  }
}

void levelmanager::Update() {
  Engine& e = engine();
  if (e.input.GetKey(KeyCode::Escape)) e.scenes.LoadScene("Menu");
}

void levelmanager::setLevel(int32_t selectedLevel) {
  Engine& e = Engine::Current();
  if (e.store().GetInt(kOpenLevelKey) >= selectedLevel) {
    e.store().SetInt(kSelectedLevelKey, selectedLevel);
    e.scenes.LoadScene("Loading");
  }
}

void levelmanager::setupLevel(int32_t selectedLevel) { setLevel(selectedLevel); }

void levelmanager::UpdateLevel(int32_t levelNo) {
  Engine& e = Engine::Current();
  if (e.store().GetInt(kOpenLevelKey) < levelNo) {
    e.store().SetInt(kOpenLevelKey, levelNo);
    e.log.Info(std::to_string(levelNo));
  }
}

int32_t levelmanager::GetLevel() { return Engine::Current().store().GetInt(kSelectedLevelKey); }

}  // namespace wm

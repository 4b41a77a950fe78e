/*
 * Opens and closes windows by switching their objects' active state, with no separate record of
 * what is open, so AnyWindowOpen asks the objects themselves.
 */
#include "platform/packages/character_kit_ui_master.h"

#include "platform/core/game_object.h"
#include "platform/scene/type_of.h"

namespace wm {

void KitUIMaster::OpenWindow(int32_t index) {
  // With three windows, 0 to 2 pass. Opening one leaves the others as they are.
  if (index < 0 || static_cast<size_t>(index) >= windows.size()) return;
  if (GameObject* w = windows[static_cast<size_t>(index)].Get()) w->SetActive(true);
}

void KitUIMaster::CloseAllWindows() {
  for (const Ref<GameObject>& w : windows)
    if (GameObject* go = w.Get()) go->SetActive(false);
}

bool KitUIMaster::AnyWindowOpen() const {
  for (const Ref<GameObject>& w : windows)
    if (GameObject* go = w.Get(); go && go->activeSelf()) return true;
  return false;
}

void KitUIMaster::Reflect(TypeInfo<KitUIMaster>& t) {
  t.Field("windows", &KitUIMaster::windows)
      .Method("OpenWindow", &KitUIMaster::OpenWindow)
      .Method("CloseAllWindows", &KitUIMaster::CloseAllWindows);
}

}  // namespace wm

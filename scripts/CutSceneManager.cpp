/*
 * Registers the cutscene list by name with the component's reflection data.
 */
#include "scripts/CutSceneManager.h"

#include "platform/scene/type_of.h"

namespace wm {

void CutSceneManager::Reflect(TypeInfo<CutSceneManager>& t) {
  t.Field("CutsceneItems", &CutSceneManager::CutsceneItems);
}

}  // namespace wm

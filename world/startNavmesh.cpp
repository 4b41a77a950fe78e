/*
 * Connects the HUD's start button to the movement components beside this one: Start subscribes to
 * the click, and the click runs startNM.
 */
#include "world/startNavmesh.h"

#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "platform/core/engine.h"
#include "platform/scene/type_of.h"
#include "world/NM_MoveToDes.h"
#include "world/NM_Patrol.h"

namespace wm {

void startNavmesh::Start() {
  GameObject* central = engine().FindWithTag("GameManager");
  GM = central ? central->GetComponent<GameManager>() : nullptr;
  // Never removed: a later click enables what is already enabled.
  GM->hudPopupManager->StartOKButton->onClick.AddListener([this] { startNM(); }, this);
}

void startNavmesh::startNM() {
  // Both lookups happen at the click, and a missing component is skipped, so the object may carry
  // either, both or neither.
  if (NM_Patrol* p = GetComponent<NM_Patrol>()) p->SetEnabled(true);
  if (NM_MoveToDes* m = GetComponent<NM_MoveToDes>()) m->SetEnabled(true);
}

void startNavmesh::Reflect(TypeInfo<startNavmesh>& t) { t.Method("startNM", &startNavmesh::startNM); }

}  // namespace wm

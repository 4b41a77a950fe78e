#pragma once
// ControlObjectives: the objectives popup. At start it gives the entries of the
// objective list their background (once per object lifetime: the entry
// template is restyled, and every entry is built from it) and opens the list;
// every frame it opens the list again, so a tap outside or a choice that
// closes it is undone until the popup is closed.

#include <vector>

#include "platform/core/component.h"
#include "platform/scene/assets.h"
#include "platform/ui/dropdown.h"

namespace wm {

class ControlObjectives : public Behaviour {
  WM_COMPONENT(ControlObjectives, Behaviour)

  /// The dropdown whose open list shows the objectives. Editor-set.
  Ref<Dropdown> ObjectiveList;
  /// Not used.
  std::vector<DropdownOption> objectivesList;
  /// Not used.
  DropdownOption objectives;
  /// Background of the open list's entries. Editor-set.
  Ref<Sprite> sp;

  void Start() override;
  void Update() override;
  /// Closes the popup: deactivates this component's object.
  void closeObjectivePopUp();

  static void Reflect(TypeInfo<ControlObjectives>& t);
};

}  // namespace wm

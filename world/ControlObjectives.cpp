#include "world/ControlObjectives.h"

#include "platform/core/engine.h"
#include "platform/scene/type_of.h"
#include "platform/ui/image.h"

namespace wm {
namespace {

// The background image of the list's entries: the first child of the entry
// template (the parent of the label the dropdown writes). Null when the
// template is not laid out that way.
Image* EntryBackground(const Dropdown& list) {
  const Text* label = list.itemText.Get();
  GameObject* entry = label ? label->gameObject().parent() : nullptr;
  if (!entry || entry->transform().childCount() == 0) return nullptr;
  return entry->transform().GetChild(0)->gameObject().GetComponent<Image>();
}

}  // namespace

void ControlObjectives::Start() {
  Dropdown& list = ObjectiveList.Require();
  if (Image* background = EntryBackground(list)) background->sprite = sp;
  else
    engine().log.Error(gameObject().Path() +
                       " (ControlObjectives.Start): the objective list's entry has no first child with an image");
  list.Show();
}

void ControlObjectives::Update() { ObjectiveList->Show(); }

void ControlObjectives::closeObjectivePopUp() { gameObject().SetActive(false); }

void ControlObjectives::Reflect(TypeInfo<ControlObjectives>& t) {
  t.Field("ObjectiveList", &ControlObjectives::ObjectiveList)
      .Field("objectivesList", &ControlObjectives::objectivesList)
      .Field("objectives", &ControlObjectives::objectives)
      .Field("sp", &ControlObjectives::sp)
      .Method("closeObjectivePopUp", &ControlObjectives::closeObjectivePopUp);
}

}  // namespace wm

#include "level/ObjectiveManager.h"

#include "platform/scene/type_of.h"

namespace wm {

const ObjectiveManager::Objectives* ObjectiveManager::Entry(int32_t index) const {
  // Negative indices never come from the game's callers; they read as past the end
  // rather than touching memory before the table.
  if (index < 0 || index >= getObjectivesCount()) return nullptr;
  return &objectives[static_cast<size_t>(index)];
}

int32_t ObjectiveManager::getObjectivesCount() const { return static_cast<int32_t>(objectives.size()); }

std::string ObjectiveManager::getObjectiveName(int32_t ObjectiveValue) const {
  const Objectives* e = Entry(ObjectiveValue);
  return e ? e->ObjectiveName : std::string();
}

std::string ObjectiveManager::getObjectiveDescription(int32_t ObjectiveValue) const {
  const Objectives* e = Entry(ObjectiveValue);
  return e ? e->ObjectiveDescription : std::string();
}

float ObjectiveManager::getObjectiveTime(int32_t ObjectiveValue) const {
  const Objectives* e = Entry(ObjectiveValue);
  // Written as "greater than 0" so that NaN also reads as 0.
  return e && e->ObjectiveTime > 0 ? e->ObjectiveTime : 0.0f;
}

void ObjectiveManager::setObjective(int32_t ObjectiveValue, const std::string& Name, const std::string& Descrition,
                                    float time) {
  // No caller checks the index; outside the table the write is dropped instead of
  // corrupting memory.
  if (ObjectiveValue < 0 || ObjectiveValue >= getObjectivesCount()) return;
  Objectives& e = objectives[static_cast<size_t>(ObjectiveValue)];
  e.ObjectiveName = Name;
  e.ObjectiveDescription = Descrition;
  e.ObjectiveTime = time;
}

void ObjectiveManager::Reflect(TypeInfo<ObjectiveManager>& t) { t.Field("objectives", &ObjectiveManager::objectives); }

}  // namespace wm

/*
 * Turns the names used by scripts into objects, types and components, and components back into
 * names. The Require functions build on the plain lookups and throw a RunError where those give
 * null, so their callers can use the returned reference directly.
 */
#include "app/object_lookup.h"

#include <vector>

#include "app/run_error.h"
#include "platform/core/engine.h"
#include "platform/scene/type_of.h"

namespace wm {

GameObject* FindObjectAt(Engine& engine, const std::string& path) { return engine.FindPreferActive(path); }

GameObject& RequireObjectAt(Engine& engine, const std::string& path) {
  if (GameObject* go = FindObjectAt(engine, path)) return *go;
  throw RunError("no object at \"" + path + "\" in scene \"" + engine.scenes.activeSceneName() + "\"");
}

const TypeInfoBase& RequireType(const std::string& typeName) {
  if (const TypeInfoBase* t = Registry::Global().Find(typeName)) return *t;
  if (typeName == Transform::kTypeName) return TypeOf<Transform>();  // every object has one; scenes never list it
  throw RunError("unknown component type \"" + typeName + "\"");
}

Component& RequireComponent(GameObject& object, const std::string& typeName) {
  // An unknown type name throws in RequireType first, so the error below means that the type
  // exists but this object lacks it.
  if (Component* c = object.GetComponent(RequireType(typeName))) return *c;
  throw RunError(object.Path() + " has no " + typeName);
}

std::string ComponentPath(const Component& component) {
  return component.gameObject().Path() + ":" + component.GetType().name;
}

}  // namespace wm

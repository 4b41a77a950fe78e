#pragma once
// Finding what a script names: objects by path (inactive ones too, since a
// script probes hidden popups) and components by "Path:Type".

#include <string>

namespace wm {

class Engine;
class GameObject;
class Component;
class TypeInfoBase;

/// The object at a path of names from a scene root ("HUD/PopCanvas/Pause"), or, for a bare
/// name, the first object of that name anywhere. Active matches win over inactive ones.
/// Null when nothing is there.
GameObject* FindObjectAt(Engine& engine, const std::string& path);

/// Like FindObjectAt, but throws RunError ("no object at \"path\"") when nothing is there.
GameObject& RequireObjectAt(Engine& engine, const std::string& path);

/// The registered component type of that name; throws RunError when there is none.
const TypeInfoBase& RequireType(const std::string& typeName);

/// The object's component of that type (or a derived one); throws RunError when it has none.
Component& RequireComponent(GameObject& object, const std::string& typeName);

/// "Path:Type" of a component, the way scenes and scripts name it.
std::string ComponentPath(const Component& component);

}  // namespace wm

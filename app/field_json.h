#pragma once
// Reflected values as JSON, for probes: numbers and texts as they are, enums by
// member name, vectors and colours as arrays, records as objects, references
// by the path a scene would write, UI events as their bindings.

#include "app/trace.h"
#include "platform/scene/reflection.h"

namespace wm {

class Engine;

/// The value at `address`, of type `type`, as JSON.
Json FieldToJson(const TypeDesc& type, void* address);

/// How a scene file would name this object (a path, "Path:Type", "asset:x", "template:x"); null for none.
Json ReferenceToJson(const Object* target);

/// A script's argument for an operation taking `kind`; throws RunError when it does not fit.
/// Object arguments are object paths, looked up in the running scenes.
Arg ArgFromJson(const Json* value, ArgKind kind, Engine& engine);

}  // namespace wm

#pragma once
// Reflected values as JSON, for probes: numbers and texts as they are, enums by
// member name, vectors and colours as arrays, records as objects, references
// by the path a scene would write, UI events as their bindings.

#include <string>
#include <utility>
#include <vector>

#include "app/trace.h"
#include "platform/scene/reflection.h"

namespace wm {

class Engine;

/// The value at `address`, of type `type`, as JSON.
Json FieldToJson(const TypeDesc& type, void* address);

/// How a scene file would name this object (a path, "Path:Type", "asset:x", "template:x"); null for none.
Json ReferenceToJson(const Object* target);

/// A script's value for one parameter; throws RunError when it does not fit. Object arguments
/// are object paths, looked up in the running scenes; enum arguments name their member.
Arg ArgFromJson(const Json& value, const ParamInfo& param, Engine& engine);

/// The operation of that name on the type (or its bases) that takes the script's `arg` (none,
/// one value, or an array with one value per parameter), with the arguments converted.
/// Throws RunError when there is none or an argument does not fit.
std::pair<const MethodInfo*, std::vector<Arg>> ResolveCall(const TypeInfoBase& type, const std::string& op,
                                                           const Json* arg, Engine& engine);

}  // namespace wm

/*
 * Converts between reflected values and JSON in both directions. FieldToJson walks a type
 * description and reads the memory beside it, calling itself for array elements and record fields
 * and handing references to ReferenceToJson. The other direction starts at ResolveCall, which
 * picks a method by name and argument count, then has ArgFromJson convert each value for its
 * parameter. Reading falls back to null or a placeholder, while a script value that does not fit
 * ends in a RunError.
 */
#include "app/field_json.h"

#include <limits>

#include "app/object_lookup.h"
#include "app/run_error.h"
#include "platform/core/engine.h"
#include "platform/scene/assets.h"
#include "platform/scene/template.h"

namespace wm {

// Tries the kinds in turn by dynamic_cast, so the target's runtime type decides the form. An
// object that is none of the four kinds becomes "?", which keeps it distinct from the null of an
// empty reference.
Json ReferenceToJson(const Object* target) {
  if (!target) return nullptr;
  if (auto* go = dynamic_cast<const GameObject*>(target)) return go->Path();
  if (auto* c = dynamic_cast<const Component*>(target)) return ComponentPath(*c);
  if (auto* t = dynamic_cast<const Template*>(target)) return "template:" + t->name;
  if (auto* a = dynamic_cast<const Asset*>(target)) return "asset:" + a->name;
  return "?";
}

// The pointer is cast without a check, so p must address a live value of exactly the kind that
// type describes.
Json FieldToJson(const TypeDesc& type, void* p) {
  switch (type.kind) {
    case FieldKind::Bool: return *static_cast<bool*>(p);
    case FieldKind::Int: return *static_cast<int32_t*>(p);
    case FieldKind::Float: return FloatJson(*static_cast<float*>(p));
    case FieldKind::String: return *static_cast<std::string*>(p);
    case FieldKind::Enum: {
      const int v = type.getEnum(p);
      // A value that matches no member is written as its number, so it still shows up in the
      // output.
      if (const EnumMember* m = type.FindMember(v)) return m->name;
      return v;
    }
    case FieldKind::Vector2: {
      auto& v = *static_cast<Vector2*>(p);
      return Json::array({FloatJson(v.x), FloatJson(v.y)});
    }
    case FieldKind::Vector3: {
      auto& v = *static_cast<Vector3*>(p);
      return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
    }
    case FieldKind::Quaternion: {
      auto& q = *static_cast<Quaternion*>(p);
      return Json::array({FloatJson(q.x), FloatJson(q.y), FloatJson(q.z), FloatJson(q.w)});
    }
    case FieldKind::Color: {
      auto& c = *static_cast<Color*>(p);
      return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
    }
    case FieldKind::Color32: {
      auto& c = *static_cast<Color32*>(p);
      return Json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Array: {
      Json out = Json::array();
      const size_t n = type.arraySize(p);
      for (size_t i = 0; i < n; ++i) out.push_back(FieldToJson(*type.element, type.arrayAt(p, i)));
      return out;
    }
    case FieldKind::Record: {
      Json out = Json::object();
      for (const FieldInfo& f : type.fields) out[f.name] = FieldToJson(*f.type, f.address(p));
      return out;
    }
    case FieldKind::Reference: return ReferenceToJson(type.getRef(p));
    case FieldKind::Event: {
      Json out = Json::array();
      // Each binding gives one entry, in stored order. One whose target is gone or whose method is
      // unset keeps its place with a null "call", so positions still match the list.
      for (const PersistentCall& call : *type.calls(p)) {
        Json c = Json::object();
        const Component* target = call.target.Get();
        c["call"] = target && call.method ? Json(ComponentPath(*target) + "." + call.method->name) : Json(nullptr);
        if (call.hasArg) c["arg"] = ArgToString(call.arg);
        out.push_back(std::move(c));
      }
      return out;
    }
  }
  return nullptr;
}

// The enum test comes before the switch on kind, so an enum parameter never reaches the plain
// integer case.
Arg ArgFromJson(const Json& v, const ParamInfo& param, Engine& engine) {
  auto bad = [](const std::string& why) -> RunError { return RunError(why); };
  if (param.enumType) {
    std::string type = param.enumType->name;
    // Only the text for messages is shortened: "wm::Mode" is reported as "Mode".
    if (type.rfind("wm::", 0) == 0) type.erase(0, 4);  // as scripts and scenes write it
    if (v.is_string()) {
      if (const EnumMember* m = param.enumType->FindMember(v.get<std::string>())) return m->value;
      std::string names;
      for (const EnumMember& m : param.enumType->members) names += (names.empty() ? "" : ", ") + std::string(m.name);
      throw bad(v.dump() + " is not a member of " + type + " (" + names + ")");
    }
    // A number passes only when some member has that value; other numbers fall through to the
    // error.
    if (v.is_number_integer() && param.enumType->FindMember(v.get<int>())) return v.get<int32_t>();
    throw bad("the operation takes a member of " + type + " by name, not " + v.dump());
  }
  switch (param.kind) {
    case ArgKind::Int:
      // The value is read as 64 bits and compared before it is narrowed, so 2147483648 is refused
      // instead of wrapping to a negative number.
      if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
          v.get<int64_t>() > std::numeric_limits<int32_t>::max())
        throw bad("the operation takes a 32-bit integer, not " + v.dump());
      return v.get<int32_t>();
    case ArgKind::Float:
      if (!v.is_number()) throw bad("the operation takes a number, not " + v.dump());
      return v.get<float>();
    case ArgKind::Bool:
      if (!v.is_boolean()) throw bad("the operation takes true or false, not " + v.dump());
      return v.get<bool>();
    case ArgKind::String:
      if (!v.is_string()) throw bad("the operation takes a string, not " + v.dump());
      return v.get<std::string>();
    case ArgKind::Object:
      // Null passes an empty reference on purpose, whereas a path that leads to no object throws
      // in RequireObjectAt.
      if (v.is_null()) return Ref<GameObject>();
      if (!v.is_string()) throw bad("the operation takes an object path, not " + v.dump());
      return Ref<GameObject>(&RequireObjectAt(engine, v.get<std::string>()));
    case ArgKind::None: break;
  }
  throw bad("the operation takes no argument");
}

// Searches the type first and then its bases, so a derived method wins over a base one with the
// same name and count. The first match on count is final: if its arguments do not convert, the
// RunError leaves here and no other overload is tried.
std::pair<const MethodInfo*, std::vector<Arg>> ResolveCall(const TypeInfoBase& type, const std::string& op,
                                                           const Json* arg, Engine& engine) {
  // No arg counts as 0, a single value such as 5 as 1, [1, 2] as 2 and an empty array as 0.
  const size_t given = !arg ? 0 : arg->is_array() ? arg->size() : 1;
  std::string arities;
  for (const TypeInfoBase* t = &type; t; t = t->base)
    for (const MethodInfo& m : t->methods) {
      if (m.name != op) continue;
      if (m.params.size() != given) {
        // Collects the counts of same-named methods for the message, such as "1 or 2". If it is
        // still empty after the walk, the name itself was not found.
        arities += (arities.empty() ? "" : " or ") + std::to_string(m.params.size());
        continue;
      }
      std::vector<Arg> args;
      for (size_t i = 0; i < given; ++i)
        args.push_back(ArgFromJson(arg->is_array() ? (*arg)[i] : *arg, m.params[i], engine));
      return {&m, std::move(args)};
    }
  if (arities.empty()) throw RunError(type.name + " has no operation \"" + op + "\"");
  throw RunError(type.name + "." + op + " takes " + arities + " argument" + (arities == "1" ? "" : "s") + ", not " +
                 std::to_string(given) + (given > 1 ? " (arg is an array of one value per parameter)" : ""));
}

}  // namespace wm

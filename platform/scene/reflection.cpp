/*
 * Answers questions about reflected types by name and converts the loosely typed arguments of
 * operations called by name. Field and method lookups walk from a type along its base chain and
 * return pointers into the descriptions themselves, or null when nothing matches. The registry
 * likewise stores addresses, so a registered type must outlive its use.
 */
#include "platform/scene/reflection.h"

#include <stdexcept>

#include <cstdlib>
#include <stdexcept>
#include <cxxabi.h>

#include "platform/core/game_object.h"

namespace wm {

// The demangled text is allocated with malloc, hence the free. If demangling fails, the raw name
// is used.
std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string s = status == 0 && d ? d : type.name();
  std::free(d);
  if (s.rfind("wm::", 0) == 0) s = s.substr(4);
  return s;
}

const EnumMember* TypeDesc::FindMember(std::string_view memberName) const {
  for (auto& m : members)
    if (memberName == m.name) return &m;
  return nullptr;
}

const EnumMember* TypeDesc::FindMember(int value) const {
  for (auto& m : members)
    if (m.value == value) return &m;
  return nullptr;
}

const FieldInfo* TypeDesc::FindField(std::string_view fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

std::string ArgToString(const Arg& arg) {
  // std::visit needs an overload for each alternative of Arg, so a new alternative needs one here
  // too.
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const Ref<GameObject>& v) const { return v ? v->name : "null"; }
  };
  return std::visit(V{}, arg);
}

namespace detail {
void ThrowArgumentCount(const std::string& method, size_t count) {
  throw std::invalid_argument(method + " takes " + std::to_string(count) + " arguments");
}

// A float is cut towards zero (2.9 gives 2) and true gives 1. Strings, objects and an empty
// argument give 0.
int32_t ArgAsInt(const Arg& a) {
  if (auto* v = std::get_if<int32_t>(&a)) return *v;
  if (auto* v = std::get_if<float>(&a)) return static_cast<int32_t>(*v);
  if (auto* v = std::get_if<bool>(&a)) return *v ? 1 : 0;
  return 0;
}
float ArgAsFloat(const Arg& a) {
  if (auto* v = std::get_if<float>(&a)) return *v;
  if (auto* v = std::get_if<int32_t>(&a)) return static_cast<float>(*v);
  return 0;
}
bool ArgAsBool(const Arg& a) {
  if (auto* v = std::get_if<bool>(&a)) return *v;
  if (auto* v = std::get_if<int32_t>(&a)) return *v != 0;
  return false;
}
std::string ArgAsString(const Arg& a) { return std::holds_alternative<std::monostate>(a) ? "" : ArgToString(a); }
Ref<GameObject> ArgAsObject(const Arg& a) {
  if (auto* v = std::get_if<Ref<GameObject>>(&a)) return *v;
  return {};
}
}  // namespace detail

// Own operations are searched before base ones, so a derived type's operation hides a base
// operation of the same name.
const MethodInfo* TypeInfoBase::FindMethod(std::string_view methodName) const {
  for (const TypeInfoBase* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == methodName) return &m;
  return nullptr;
}

const FieldInfo* TypeInfoBase::FindField(std::string_view fieldName) const {
  for (const TypeInfoBase* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfoBase::AllFields() const {
  std::vector<const TypeInfoBase*> chain;
  for (const TypeInfoBase* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  // The chain was gathered from derived to base, so walking it backwards puts base fields first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

std::vector<const FieldInfo*> TypeInfoBase::SceneFields() const {
  std::vector<const FieldInfo*> out = AllFields();
  std::erase_if(out, [](const FieldInfo* f) { return f->runTime; });
  return out;
}

// Built on first call, so types can register during static initialisation whatever the order of
// source files.
Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

// emplace leaves an existing entry alone. Comparing addresses then tells a repeated registration
// from a second type claiming the name.
void Registry::Add(const TypeInfoBase& type) {
  auto [it, added] = types_.emplace(type.name, &type);
  if (!added && it->second != &type)
    throw std::logic_error("two component types are registered as '" + type.name +
                           "': give each class its own WM_COMPONENT name");
}

const TypeInfoBase* Registry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

}  // namespace wm

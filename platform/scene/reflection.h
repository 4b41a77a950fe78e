#pragma once
// Reflection: what each component type tells the engine about itself.
//
// A component type lists, in one static `Reflect(TypeInfo<T>&)`, the fields a
// scene file sets and the operations that can be called by name (delayed calls,
// messages, UI bindings). Scene loading, templates, delayed calls, messages and
// the runner's probes all read this description; nothing keeps a second list.
//
// Sections: field types (TypeDesc, DescOf) - enums (WM_ENUM) - value records -
// operations by name (MethodInfo, Arg) - component types (TypeInfo, TypeOf) -
// the registry of type names.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/hooks.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wm {

class GameObject;
class Component;
class Transform;

// ---------------------------------------------------------------- field types

/// What kind of value a reflected field holds.
enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Enum,
  Vector2,
  Vector3,
  Quaternion,
  Color,
  Color32,
  Array,
  Record,
  Reference,
  Event
};

/// One member of a reflected enum.
struct EnumMember {
  const char* name;
  int value;
};

struct TypeDesc;
struct MethodInfo;

/// Kind of the one optional argument an operation takes.
enum class ArgKind { None, Int, Float, Bool, String, Object };

/// An argument passed to an operation by name (UI binding, message).
using Arg = std::variant<std::monostate, int32_t, float, bool, std::string, Ref<GameObject>>;

/// A scene binding: an operation of a target component, with an optional fixed argument.
/// Without one, the event's own value (a toggle's state, a dropdown's index) is passed.
struct PersistentCall {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  bool hasArg = false;
  Arg arg;
};

/// A named field of a component or record: its type and where it lives.
struct FieldInfo {
  std::string name;
  const TypeDesc* type = nullptr;
  std::function<void*(void*)> address;  ///< from the owner's address to the field's (null: no value now)
  /// Kept by the game while it runs: probes and traces read it; scene files never set it
  /// and copies of an object start from its default.
  bool runTime = false;
};

/// What a reference field may point at.
enum class RefTarget { GameObject, Transform, Component, Asset };

/// Description of a field type. Only the members of its kind are set.
struct TypeDesc {
  FieldKind kind = FieldKind::Int;
  std::string name;  ///< "bool", "int", ..., or the enum / record / referenced type's name

  // Enum
  std::vector<EnumMember> members;
  std::function<int(const void*)> getEnum;
  std::function<void(void*, int)> setEnum;

  // Array (std::vector<element>)
  const TypeDesc* element = nullptr;
  std::function<size_t(const void*)> arraySize;
  std::function<void(void*, size_t)> arrayResize;
  std::function<void*(void*, size_t)> arrayAt;

  // Record (a value struct with its own fields)
  std::vector<FieldInfo> fields;

  // Reference (Ref<T>)
  RefTarget refTarget = RefTarget::GameObject;
  std::function<bool(Object*)> accepts;
  std::function<void(void*, Object*)> setRef;
  std::function<Object*(const void*)> getRef;

  // Event (a UI event field: scene bindings are added to it)
  std::function<void(void*, PersistentCall)> addCall;
  std::function<std::vector<PersistentCall>*(void*)> calls;

  /// Copies a value of this type (used when cloning templates).
  std::function<void(void*, const void*)> copy;

  const EnumMember* FindMember(std::string_view memberName) const;
  const EnumMember* FindMember(int value) const;
  const FieldInfo* FindField(std::string_view fieldName) const;
};

/// Specialise with WM_ENUM to make an enum usable in reflected fields.
template <class E>
struct EnumInfo;

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires {
  EnumInfo<E>::Members();
};

template <class R>
class RecordInfo;

template <class R>
concept ReflectedRecord = std::is_class_v<R> && requires(RecordInfo<R>& r) {
  R::Reflect(r);
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

/// Type name used in errors for Ref<T>'s target; defined where T is complete.
template <class T>
std::string RefTargetName();
template <class T>
RefTarget RefTargetKindOf();

/// The description of field type F (built once).
template <class F>
const TypeDesc& DescOf();

// ------------------------------------------------------------- value records

/// Builder that a record's `static void Reflect(RecordInfo<R>&)` fills.
template <class R>
class RecordInfo {
 public:
  explicit RecordInfo(std::vector<FieldInfo>& fields) : fields_(fields) {}
  template <class F, class C>
  RecordInfo& Field(const char* name, F C::*member) {
    fields_.push_back({name, &DescOf<F>(), [member](void* o) -> void* { return &(static_cast<R*>(o)->*member); }});
    return *this;
  }

 private:
  std::vector<FieldInfo>& fields_;
};

template <class F>
const TypeDesc& DescOf() {
  static const TypeDesc desc = [] {
    TypeDesc d;
    d.copy = [](void* dst, const void* src) { *static_cast<F*>(dst) = *static_cast<const F*>(src); };
    if constexpr (std::is_same_v<F, bool>) {
      d.kind = FieldKind::Bool, d.name = "bool";
    } else if constexpr (std::is_same_v<F, int32_t>) {
      d.kind = FieldKind::Int, d.name = "int";
    } else if constexpr (std::is_same_v<F, float>) {
      d.kind = FieldKind::Float, d.name = "float";
    } else if constexpr (std::is_same_v<F, std::string>) {
      d.kind = FieldKind::String, d.name = "string";
    } else if constexpr (std::is_same_v<F, Vector2>) {
      d.kind = FieldKind::Vector2, d.name = "Vector2";
    } else if constexpr (std::is_same_v<F, Vector3>) {
      d.kind = FieldKind::Vector3, d.name = "Vector3";
    } else if constexpr (std::is_same_v<F, Quaternion>) {
      d.kind = FieldKind::Quaternion, d.name = "Quaternion";
    } else if constexpr (std::is_same_v<F, Color>) {
      d.kind = FieldKind::Color, d.name = "Color";
    } else if constexpr (std::is_same_v<F, Color32>) {
      d.kind = FieldKind::Color32, d.name = "Color32";
    } else if constexpr (ReflectedEnum<F>) {
      d.kind = FieldKind::Enum;
      d.name = EnumInfo<F>::Name();
      d.members = EnumInfo<F>::Members();
      d.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const F*>(p)); };
      d.setEnum = [](void* p, int v) { *static_cast<F*>(p) = static_cast<F>(v); };
    } else if constexpr (IsVector<F>::value) {
      using E = typename IsVector<F>::Element;
      d.kind = FieldKind::Array;
      d.element = &DescOf<E>();
      d.name = d.element->name + "[]";
      d.arraySize = [](const void* p) { return static_cast<const F*>(p)->size(); };
      d.arrayResize = [](void* p, size_t n) { static_cast<F*>(p)->resize(n); };
      d.arrayAt = [](void* p, size_t i) -> void* { return &(*static_cast<F*>(p))[i]; };
    } else if constexpr (IsRef<F>::value) {
      using T = typename IsRef<F>::Target;
      d.kind = FieldKind::Reference;
      d.name = RefTargetName<T>();
      d.refTarget = RefTargetKindOf<T>();
      d.accepts = [](Object* o) { return o == nullptr || dynamic_cast<T*>(o) != nullptr; };
      d.setRef = [](void* p, Object* o) { *static_cast<F*>(p) = F(dynamic_cast<T*>(o)); };
      d.getRef = [](const void* p) -> Object* { return static_cast<const F*>(p)->Get(); };
    } else if constexpr (requires(F & f) { f.persistentCalls; }) {
      d.kind = FieldKind::Event;
      d.name = "event";
      d.addCall = [](void* p, PersistentCall c) { static_cast<F*>(p)->persistentCalls.push_back(std::move(c)); };
      d.calls = [](void* p) { return &static_cast<F*>(p)->persistentCalls; };
    } else if constexpr (ReflectedRecord<F>) {
      d.kind = FieldKind::Record;
      if constexpr (requires { F::kTypeName; }) d.name = F::kTypeName;
      else d.name = "record";
      RecordInfo<F> r(d.fields);
      F::Reflect(r);
    } else {
      static_assert(sizeof(F) == 0, "field type is not reflectable");
    }
    return d;
  }();
  return desc;
}

// ------------------------------------------------------ operations by name

/// Text form of an argument, for logs and errors.
std::string ArgToString(const Arg& arg);

/// One parameter of an operation.
struct ParamInfo {
  ArgKind kind = ArgKind::None;
  /// For an enum parameter (passed as its Int value): its members, so callers can name them.
  const TypeDesc* enumType = nullptr;
};

/// An operation callable by name. Delayed calls, messages and scene bindings pass at most one
/// argument (`arg`, `call`); a script may call any operation with one Arg per parameter.
struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;  ///< the one argument of `call` (None for none, or for several)
  std::function<void(Component&, const Arg&)> call;
  std::vector<ParamInfo> params;                                      ///< every parameter, in order
  std::function<void(Component&, const std::vector<Arg>&)> callWith;  ///< one Arg per parameter
};

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
  using P = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<P, int32_t>) return ArgKind::Int;
  else if constexpr (std::is_same_v<P, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<P, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<P, std::string>) return ArgKind::String;
  else if constexpr (std::is_same_v<P, GameObject*> || std::is_same_v<P, Ref<GameObject>>) return ArgKind::Object;
  else if constexpr (ReflectedEnum<P>) return ArgKind::Int;  // by its value; scripts name the member
  else static_assert(sizeof(A) == 0, "operation argument type is not supported");
}

template <class A>
ParamInfo ParamOf() {
  using P = std::remove_cvref_t<A>;
  if constexpr (ReflectedEnum<P>) return {ArgKind::Int, &DescOf<P>()};
  else return {ArgKindOf<A>(), nullptr};
}

int32_t ArgAsInt(const Arg& a);
float ArgAsFloat(const Arg& a);
bool ArgAsBool(const Arg& a);
std::string ArgAsString(const Arg& a);
Ref<GameObject> ArgAsObject(const Arg& a);

template <class A>
decltype(auto) ConvertArg(const Arg& a) {
  using P = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<P, int32_t>) return ArgAsInt(a);
  else if constexpr (std::is_same_v<P, float>) return ArgAsFloat(a);
  else if constexpr (std::is_same_v<P, bool>) return ArgAsBool(a);
  else if constexpr (std::is_same_v<P, std::string>) return ArgAsString(a);
  else if constexpr (std::is_same_v<P, Ref<GameObject>>) return ArgAsObject(a);
  else if constexpr (ReflectedEnum<P>) return static_cast<P>(ArgAsInt(a));
  else return ArgAsObject(a).Get();
}

[[noreturn]] void ThrowArgumentCount(const std::string& method, size_t count);
}  // namespace detail

// ---------------------------------------------------------- component types

/// Everything the engine knows about a component type.
class TypeInfoBase {
 public:
  virtual ~TypeInfoBase() = default;
  std::string name;                    ///< the type's name in scene files
  const TypeInfoBase* base = nullptr;  ///< reflected base type, if any
  std::vector<FieldInfo> fields;       ///< own fields (base fields live on `base`)
  std::vector<MethodInfo> methods;     ///< own operations
  uint32_t hookMask = 0;               ///< HookBit set of overridden hooks
  bool isBehaviour = false;
  Component* (*create)(GameObject&) = nullptr;     ///< adds a new instance to an object
  bool (*isInstance)(const Component*) = nullptr;  ///< true when the component is this type or derived

  /// An operation by name, searching own operations first, then the base chain.
  const MethodInfo* FindMethod(std::string_view methodName) const;
  /// A field by name, own first, then the base chain.
  const FieldInfo* FindField(std::string_view fieldName) const;
  /// Every field, base fields first.
  std::vector<const FieldInfo*> AllFields() const;
  /// The fields scene files set and copies carry (every field but the run-time ones), base first.
  std::vector<const FieldInfo*> SceneFields() const;
};

/// Builder that a component's `static void Reflect(TypeInfo<T>&)` fills.
template <class T>
class TypeInfo : public TypeInfoBase {
 public:
  template <class F, class C>
  TypeInfo& Field(const char* fieldName, F C::*member) {
    fields.push_back({fieldName, &DescOf<F>(), [member](void* o) -> void* {
                        return &(static_cast<C*>(static_cast<T*>(static_cast<Component*>(o)))->*member);
                      }});
    return *this;
  }

  /// A field the game keeps while it runs (readable by probes, never set by scene files).
  template <class F, class C>
  TypeInfo& RunTimeField(const char* fieldName, F C::*member) {
    Field(fieldName, member);
    fields.back().runTime = true;
    return *this;
  }

  /// A run-time field that points at a record it does not own (read through the pointer;
  /// reads as null while the pointer is).
  template <ReflectedRecord F, class C>
  TypeInfo& RunTimeField(const char* fieldName, F* C::*member) {
    fields.push_back(
        {fieldName, &DescOf<F>(),
         [member](void* o) -> void* { return static_cast<C*>(static_cast<T*>(static_cast<Component*>(o)))->*member; },
         true});
    return *this;
  }

  /// An operation by name. Several may share a name (overloads); FindMethod gives the first.
  template <class R, class C, class... A>
  TypeInfo& Method(const char* methodName, R (C::*fn)(A...)) {
    MethodInfo m;
    m.name = methodName;
    m.params = {detail::ParamOf<A>()...};
    m.callWith = [fn](Component& c, const std::vector<Arg>& args) {
      CallWith(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
    };
    if constexpr (sizeof...(A) == 0) {
      m.arg = ArgKind::None;
      m.call = [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); };
    } else if constexpr (sizeof...(A) == 1) {
      m.arg = (detail::ArgKindOf<A>(), ...);
      m.call = [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::ConvertArg<A>(a)...); };
    } else {
      // Messages and bindings carry one argument; only scripts pass several.
      m.arg = ArgKind::None;
      m.call = [name = m.name](Component&, const Arg&) { detail::ThrowArgumentCount(name, sizeof...(A)); };
    }
    methods.push_back(std::move(m));
    return *this;
  }

 private:
  template <class C, class R, class... A, size_t... I>
  static void CallWith(T& c, R (C::*fn)(A...), const std::vector<Arg>& args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) detail::ThrowArgumentCount("the operation", sizeof...(A));
    (c.*fn)(detail::ConvertArg<A>(args[I])...);
  }

 public:
};

/// The description of component type T, built on first use. Defined in type_of.h.
template <class T>
const TypeInfoBase& TypeOf();

// ------------------------------------------------------------------ registry

/// Component types by name, for scene files. Types are static, so one registry serves every engine.
class Registry {
 public:
  static Registry& Global();
  /// Adds a type; adding the same type again is harmless. A second type under a name already
  /// taken is a programmer error (two classes claiming one scene-file name): throws logic_error.
  void Add(const TypeInfoBase& type);
  template <class T>
  void Register() {
    Add(TypeOf<T>());
  }
  /// The type of that name, or null.
  const TypeInfoBase* Find(std::string_view name) const;
  const std::map<std::string, const TypeInfoBase*, std::less<>>& All() const { return types_; }

 private:
  std::map<std::string, const TypeInfoBase*, std::less<>> types_;
};

}  // namespace wm

/// Makes enum E usable in reflected fields: WM_ENUM(PlayerState, {"onFoot", 0}, {"onRide", 1})
#define WM_ENUM(E, ...)                                              \
  template <>                                                        \
  struct wm::EnumInfo<E> {                                           \
    static const char* Name() { return #E; }                         \
    static const std::vector<wm::EnumMember>& Members() {            \
      static const std::vector<wm::EnumMember> members{__VA_ARGS__}; \
      return members;                                                \
    }                                                                \
  };

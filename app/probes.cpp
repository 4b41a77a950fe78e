/*
 * Answers a script's queries about the running game as JSON. EvaluateProbe finds the object and
 * component a ProbeQuery names and converts the value asked for, throwing RunError when something
 * named is absent. ReadProbe wraps it and turns that error into text beside a null value.
 * StoreValueJson does the same conversion for a stored key and also serves the pref probe.
 */
#include "app/probes.h"

#include <climits>

#include "app/field_json.h"
#include "app/object_lookup.h"
#include "app/run_error.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/packages/screen_fader.h"
#include "platform/scene/assets.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace wm {

// Works out the type by elimination, since the store is only asked through typed getters. A stored
// 0.5 answers INT_MIN and then INT_MAX as an integer, so it is not one, but gives 0.5 for both
// float defaults and is returned as a float. What fits neither is read as text.
Json StoreValueJson(const KeyValueStore& store, const std::string& key) {
  if (!store.HasKey(key)) return nullptr;
  // The store answers the default for another type, so two defaults tell the type apart.
  if (store.GetInt(key, INT_MIN) == store.GetInt(key, INT_MAX)) return store.GetInt(key);
  if (store.GetFloat(key, -1.0f) == store.GetFloat(key, 1.0f)) return FloatJson(store.GetFloat(key));
  return store.GetString(key);
}

namespace {

// Gives the component as a reference or throws RunError with the object's path, so callers need no
// null check. The type name is passed in only for that message.
template <class T>
T& Require(GameObject& go, const char* typeName) {
  if (T* c = go.GetComponent<T>()) return *c;
  throw RunError(go.Path() + " has no " + typeName);
}

Json Vec3Json(Vector3 v) { return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }

// Euler angles in degrees, each in -180..180 (a level designer writes -90, not 270).
Json EulerJson(const Quaternion& q) {
  Vector3 e = q.eulerAngles();
  // The loop goes over pointers so that it changes e itself. An angle of 350 becomes -10, while
  // exactly 180 stays 180.
  for (float* a : {&e.x, &e.y, &e.z})
    if (*a > 180) *a -= 360;
  return Vec3Json(e);
}

// A parameter read as the kind its last Set* call gave it.
Json AnimParameter(const Animator& a, const std::string& name) {
  // Left unset here because ParameterKind fills it in; it is read only after that call has
  // returned true.
  AnimatorParamKind kind;
  if (!a.ParameterKind(name, kind)) return false;  // never set: the default of every kind (0, false)
  switch (kind) {
    case AnimatorParamKind::Bool: return a.GetBool(name);
    case AnimatorParamKind::Int: return a.GetInteger(name);
    case AnimatorParamKind::Float: return FloatJson(a.GetFloat(name));
    case AnimatorParamKind::Trigger: return a.IsTriggerSet(name);
  }
  return nullptr;
}

}  // namespace

// Null can be a proper answer, as for cover without a fader or an image without a sprite. A
// missing object or component throws instead.
Json EvaluateProbe(Engine& engine, const ProbeQuery& q) {
  switch (q.kind) {
    case ProbeKind::TimeScale: return FloatJson(engine.time.timeScale());
    case ProbeKind::Scene: return engine.scenes.activeSceneName();
    case ProbeKind::Cover: {
      ScreenFader* fader = engine.FindObjectOfType<ScreenFader>();
      return fader ? FloatJson(fader->coverFraction()) : Json(nullptr);
    }
    case ProbeKind::Pref: return StoreValueJson(engine.store(), q.path);
    case ProbeKind::Active: return RequireObjectAt(engine, q.path).activeInHierarchy();
    case ProbeKind::Text: return Require<Text>(RequireObjectAt(engine, q.path), "Text").text;
    case ProbeKind::Fill: return FloatJson(Require<Image>(RequireObjectAt(engine, q.path), "Image").fillAmount());
    case ProbeKind::Sprite: {
      Sprite* s = Require<Image>(RequireObjectAt(engine, q.path), "Image").sprite.Get();
      return s ? Json(s->name) : Json(nullptr);
    }
    case ProbeKind::Position: return Vec3Json(RequireObjectAt(engine, q.path).transform().position());
    case ProbeKind::Rotation: return EulerJson(RequireObjectAt(engine, q.path).transform().rotation());
    case ProbeKind::LocalRotation: return EulerJson(RequireObjectAt(engine, q.path).transform().localRotation);
    case ProbeKind::Scale: return Vec3Json(RequireObjectAt(engine, q.path).transform().localScale);
    case ProbeKind::Forward: return Vec3Json(RequireObjectAt(engine, q.path).transform().forward());
    case ProbeKind::Enabled: {
      Component& c = RequireComponent(RequireObjectAt(engine, q.path), q.type);
      // Only a Behaviour can be switched on and off, so a component of another kind has no answer
      // to give and throws.
      auto* b = dynamic_cast<Behaviour*>(&c);
      if (!b) throw RunError(q.type + " has no enabled flag");
      return b->enabled();
    }
    case ProbeKind::Field: {
      Component& c = RequireComponent(RequireObjectAt(engine, q.path), q.type);
      // The field is looked up on the component's run-time type, so the error names that type
      // rather than the one in the query.
      const FieldInfo* f = c.GetType().FindField(q.member);
      if (!f) throw RunError(c.GetType().name + " has no field \"" + q.member + "\"");
      void* at = f->address(static_cast<Component*>(&c));
      return at ? FieldToJson(*f->type, at) : Json(nullptr);  // a run-time pointer not set yet
    }
    case ProbeKind::Anim:
      return AnimParameter(Require<Animator>(RequireObjectAt(engine, q.path), "Animator"), q.member);
    case ProbeKind::State: return Require<Animator>(RequireObjectAt(engine, q.path), "Animator").CurrentState(q.layer);
  }
  return nullptr;
}

// Only RunError is caught; any other exception still reaches the caller. A null value with an
// empty error is a real answer, and one with an error means the query could not be answered.
ProbeResult ReadProbe(Engine& engine, const ProbeQuery& query) {
  try {
    return {EvaluateProbe(engine, query), ""};
  } catch (const RunError& e) {
    return {nullptr, e.what()};
  }
}

}  // namespace wm

#include "platform/packages/android_bridge.h"

#include <array>
#include <memory>

#include "platform/core/engine.h"

namespace wm {

namespace {
constexpr const char* kIntentClass = "android.content.Intent";

struct StaticText {
  const char* field;
  const char* value;
};
// The platform's values of the intent constants the stand-in knows.
constexpr std::array<StaticText, 3> kIntentConstants{{
    {"ACTION_SEND", "android.intent.action.SEND"},
    {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
    {"EXTRA_TEXT", "android.intent.extra.TEXT"},
}};

// An object argument reads as empty text, so without this check it would be stored as an empty
// action, type or extra. An empty list passes; the callers' size checks reject it.
bool AllTexts(const AndroidArgs& args) {
  for (const auto& a : args)
    if (a.isObject()) return false;
  return true;
}

// Two extras a=1 and b=2 end the line as extras={a="1", b="2"}; an intent without extras ends it
// as extras={}.
std::string Describe(const AndroidIntent& intent) {
  std::string s = "Android intent started: action=" + intent.action + " type=" + intent.type + " extras={";
  for (size_t i = 0; i < intent.extras.size(); ++i) {
    if (i > 0) s += ", ";
    s += intent.extras[i].first + "=\"" + intent.extras[i].second + "\"";
  }
  return s + "}";
}
}  // namespace

// ------------------------------------------------------------ arguments and handles

AndroidArg::AndroidArg(const AndroidObject& object) : object_(object.id()), isObject_(true) {}

// Wraps a bare handle when no AndroidObject is at hand. The id is not checked here: a null one
// still counts as an object argument and is refused when At looks it up.
AndroidArg AndroidArg::Object(AndroidObjectId id) {
  AndroidArg a;
  a.object_ = id;
  a.isObject_ = true;
  return a;
}

// The local shared pointer ends with this function, so the returned reference relies on the engine
// holding the service.
AndroidBridge& Android(Engine& engine) {
  if (auto* bridge = engine.FindService<AndroidBridge>()) return *bridge;
  auto standIn = std::make_shared<OffDeviceAndroid>(engine);
  engine.SetService<AndroidBridge>(standIn);
  return *standIn;
}

AndroidClass::AndroidClass(AndroidBridge& bridge, const std::string& className)
    : bridge_(&bridge), id_(bridge.FindClass(className)) {}

std::string AndroidClass::GetStaticString(const std::string& field) const {
  return bridge_->GetStaticString(id_, field);
}

AndroidObject AndroidClass::GetStaticObject(const std::string& field) const {
  return AndroidObject(*bridge_, bridge_->GetStaticObject(id_, field));
}

AndroidObject AndroidObject::New(AndroidBridge& bridge, const std::string& className, const AndroidArgs& args) {
  return AndroidObject(bridge, bridge.NewObject(className, args));
}

AndroidObject AndroidObject::CallObject(const std::string& method, const AndroidArgs& args) const {
  return AndroidObject(*bridge_, bridge_->CallObject(id_, method, args));
}

void AndroidObject::Call(const std::string& method, const AndroidArgs& args) const { bridge_->Call(id_, method, args); }

const char* AndroidCallKindName(AndroidCallKind kind) {
  switch (kind) {
    case AndroidCallKind::FindClass: return "FindClass";
    case AndroidCallKind::NewObject: return "NewObject";
    case AndroidCallKind::GetStaticString: return "GetStaticString";
    case AndroidCallKind::GetStaticObject: return "GetStaticObject";
    case AndroidCallKind::CallObject: return "CallObject";
    case AndroidCallKind::Call: return "Call";
  }
  return "?";
}

// ------------------------------------------------------------------ the stand-in

AndroidCall& OffDeviceAndroid::Record(AndroidCallKind kind, AndroidObjectId target, const std::string& name,
                                      const AndroidArgs& args) {
  // The two empty braces are the result handle and text, which stay empty if the call throws. The
  // returned reference holds only until calls_ next grows or is cleared.
  calls_.push_back(AndroidCall{kind, target, name, args, {}, {}});
  return calls_.back();
}

AndroidObjectId OffDeviceAndroid::Add(Entry entry) {
  entries_.push_back(std::move(entry));
  // The size after the push is the handle, so the first entry gets 1 and 0 stays free to mean
  // null.
  return AndroidObjectId{static_cast<uint32_t>(entries_.size())};
}

OffDeviceAndroid::Entry& OffDeviceAndroid::At(AndroidObjectId id, const char* what) {
  // Null must be refused before the subtraction below. With two entries, handles 1 and 2 pass
  // while 0 and 3 throw.
  if (!id || id.value > entries_.size()) throw AndroidError(std::string(what) + " on a null or unknown Android handle");
  return entries_[id.value - 1];
}

AndroidObjectId OffDeviceAndroid::FindClass(const std::string& className) {
  // The size before recording is the index of the new record, used below to fill in its result.
  const size_t call = calls_.size();
  Record(AndroidCallKind::FindClass, {}, className, {});
  if (className != kIntentClass && className != kEnginePlayerClass)
    throw AndroidError("Android class '" + className + "' is not available off-device");
  // Asking for the same class again adds another entry, so equal class names do not mean equal
  // handles.
  const AndroidObjectId id = Add(Entry{Kind::Class, className, {}});
  calls_[call].result = id;
  return id;
}

AndroidObjectId OffDeviceAndroid::NewObject(const std::string& className, const AndroidArgs& args) {
  const size_t call = calls_.size();
  Record(AndroidCallKind::NewObject, {}, className, args);
  // Only an intent made without arguments is modelled; its action, type and extras are set
  // afterwards through CallObject.
  if (className != kIntentClass || !args.empty())
    throw AndroidError("Android object '" + className + "' with " + std::to_string(args.size()) +
                       " arguments cannot be made off-device");
  const AndroidObjectId id = Add(Entry{Kind::Intent, className, {}});
  calls_[call].result = id;
  return id;
}

std::string OffDeviceAndroid::GetStaticString(AndroidObjectId cls, const std::string& field) {
  AndroidCall& call = Record(AndroidCallKind::GetStaticString, cls, field, {});
  const Entry& e = At(cls, "GetStaticString");
  // An intent object's entry has the same class name, so the kind is tested too: constants are
  // read from the class handle, not from an instance.
  if (e.kind == Kind::Class && e.className == kIntentClass) {
    for (const auto& c : kIntentConstants)
      if (field == c.field) return call.resultText = c.value;
  }
  throw AndroidError("Android class has no static text field '" + field + "' off-device");
}

AndroidObjectId OffDeviceAndroid::GetStaticObject(AndroidObjectId cls, const std::string& field) {
  const size_t call = calls_.size();
  Record(AndroidCallKind::GetStaticObject, cls, field, {});
  // This reference points into entries_, which adding the activity below may reallocate, so it
  // must not be used after that.
  const Entry& e = At(cls, "GetStaticObject");
  if (e.kind != Kind::Class || e.className != kEnginePlayerClass || field != kCurrentActivityField)
    throw AndroidError("Android class has no static object field '" + field + "' off-device");
  // One activity for the life of the app, as on a phone.
  if (!activity_) activity_ = Add(Entry{Kind::Activity, "android.app.Activity", {}});
  calls_[call].result = activity_;
  return activity_;
}

AndroidObjectId OffDeviceAndroid::CallObject(AndroidObjectId target, const std::string& method,
                                             const AndroidArgs& args) {
  AndroidCall& call = Record(AndroidCallKind::CallObject, target, method, args);
  // Not const, because the setters below change the stored intent in place, so every holder of
  // this handle sees the change.
  Entry& e = At(target, "CallObject");
  if (e.kind == Kind::Intent && AllTexts(args)) {
    // Each of these returns the intent itself, as the platform's do.
    if (method == "setAction" && args.size() == 1) {
      e.intent.action = args[0].text();
      return call.result = target;
    }
    if (method == "setType" && args.size() == 1) {
      e.intent.type = args[0].text();
      return call.result = target;
    }
    if (method == "putExtra" && args.size() == 2) {
      // Putting a, b, then a again leaves two extras, a first with its new value. Names stay
      // unique because one is appended only when no match was found.
      auto& extras = e.intent.extras;
      bool replaced = false;
      for (auto& x : extras)
        if (x.first == args[0].text()) {
          x.second = args[1].text();
          replaced = true;
        }
      if (!replaced) extras.emplace_back(args[0].text(), args[1].text());
      return call.result = target;
    }
  }
  throw AndroidError("Android object '" + e.className + "' has no method '" + method + "' returning an object for " +
                     std::to_string(args.size()) + " arguments off-device");
}

void OffDeviceAndroid::Call(AndroidObjectId target, const std::string& method, const AndroidArgs& args) {
  Record(AndroidCallKind::Call, target, method, args);
  const Entry& e = At(target, "Call");
  if (e.kind == Kind::Activity && method == "startActivity" && args.size() == 1 && args[0].isObject()) {
    // A null or unknown handle throws here; a valid handle to something other than an intent falls
    // through to the error below.
    const Entry& arg = At(args[0].object(), "startActivity");
    if (arg.kind == Kind::Intent) {
      Start(arg.intent);
      return;
    }
  }
  throw AndroidError("Android object '" + e.className + "' has no method '" + method +
                     "' for these arguments off-device");
}

void OffDeviceAndroid::Start(const AndroidIntent& intent) {
  // Reported, never carried out: no text here reaches a shell or another program.
  started_.push_back(intent);
  engine_.log.Info(Describe(intent));
  // Runs last, so startedIntents() already includes this intent when the listener is called. The
  // test matters because calling an empty std::function throws.
  if (listener_) listener_(intent);
}

}  // namespace wm

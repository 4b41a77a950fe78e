#pragma once
// The engine's bridge to Android objects, and its off-device stand-in.
//
// Sections: handles and arguments (AndroidObjectId, AndroidArg) - the interface a
// phone build implements over the platform (AndroidBridge) - finding the engine's
// bridge (Android) - handle helpers that read like the platform's own calls
// (AndroidClass, AndroidObject) - the stand-in (OffDeviceAndroid).
//
// Rules every implementation keeps:
// - Names are the platform's public names, passed as given (class names with
//   dots, fields, methods); nothing is looked up by guesswork.
// - A name the bridge cannot reach (unknown class, field or method, a wrong
//   argument) throws AndroidError; the engine's hook boundary logs it.
// - Handles are never released by the caller; the bridge keeps its objects for
//   as long as it lives.
//
// Off-device nothing leaves the process: the stand-in models the send intent and
// the current activity, records every call in order, and reports each intent it
// would start (action, type, extras) to the engine log and to its listener. It
// never hands any of these texts to a shell, a browser or another program.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace wm {

class Engine;

/// The engine's own player class on the Android side.
inline constexpr const char* kEnginePlayerClass = "com.waymark.engine.WaymarkPlayer";
/// Its static field holding the app's current activity.
inline constexpr const char* kCurrentActivityField = "currentActivity";

/// A bridge name that cannot be reached, or a call it cannot make.
class AndroidError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Handle to an Android class or object across the bridge; 0 is null.
struct AndroidObjectId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(AndroidObjectId, AndroidObjectId) = default;
};

class AndroidObject;

/// One argument of a bridge call: a text or an Android object.
class AndroidArg {
 public:
  // Implicit on purpose: a call's argument list reads like the platform call, {"text/plain"}.
  AndroidArg(const char* text) : text_(text) {}
  AndroidArg(std::string text) : text_(std::move(text)) {}
  AndroidArg(const AndroidObject& object);
  /// An object argument by handle.
  static AndroidArg Object(AndroidObjectId id);

  bool isObject() const { return isObject_; }
  /// The text (empty for an object argument).
  const std::string& text() const { return text_; }
  /// The object (null for a text argument).
  AndroidObjectId object() const { return object_; }

  friend bool operator==(const AndroidArg&, const AndroidArg&) = default;

 private:
  AndroidArg() = default;
  std::string text_;
  AndroidObjectId object_;
  bool isObject_ = false;
};

using AndroidArgs = std::vector<AndroidArg>;

/// The bridge calls the game makes. A phone build implements these over the platform.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  /// A handle to the class with this full name ("android.content.Intent").
  virtual AndroidObjectId FindClass(const std::string& className) = 0;
  /// A new object of the class, made with the constructor taking these arguments.
  virtual AndroidObjectId NewObject(const std::string& className, const AndroidArgs& args) = 0;
  /// The value of a static text field of a class.
  virtual std::string GetStaticString(AndroidObjectId cls, const std::string& field) = 0;
  /// The object held by a static field of a class.
  virtual AndroidObjectId GetStaticObject(AndroidObjectId cls, const std::string& field) = 0;
  /// Calls a method that returns an object; returns that object's handle.
  virtual AndroidObjectId CallObject(AndroidObjectId target, const std::string& method, const AndroidArgs& args) = 0;
  /// Calls a method that returns nothing.
  virtual void Call(AndroidObjectId target, const std::string& method, const AndroidArgs& args) = 0;
};

/// The engine's bridge: the one installed with Engine::SetService<AndroidBridge>,
/// else an OffDeviceAndroid installed on first use.
AndroidBridge& Android(Engine& engine);

/// A class handle with its static fields, obtained by name.
class AndroidClass {
 public:
  /// Obtains the handle (AndroidBridge::FindClass).
  AndroidClass(AndroidBridge& bridge, const std::string& className);
  std::string GetStaticString(const std::string& field) const;
  AndroidObject GetStaticObject(const std::string& field) const;
  AndroidObjectId id() const { return id_; }

 private:
  AndroidBridge* bridge_;
  AndroidObjectId id_;
};

/// An object handle and the calls on it.
class AndroidObject {
 public:
  AndroidObject(AndroidBridge& bridge, AndroidObjectId id) : bridge_(&bridge), id_(id) {}
  /// Creates a new object of the class (AndroidBridge::NewObject).
  static AndroidObject New(AndroidBridge& bridge, const std::string& className, const AndroidArgs& args = {});
  /// Calls a method that returns an object.
  AndroidObject CallObject(const std::string& method, const AndroidArgs& args = {}) const;
  /// Calls a method that returns nothing.
  void Call(const std::string& method, const AndroidArgs& args = {}) const;
  AndroidObjectId id() const { return id_; }

 private:
  AndroidBridge* bridge_;
  AndroidObjectId id_;
};

/// What a recorded bridge call was.
enum class AndroidCallKind { FindClass, NewObject, GetStaticString, GetStaticObject, CallObject, Call };

/// Text name of a call kind ("FindClass", "CallObject", ...).
const char* AndroidCallKindName(AndroidCallKind kind);

/// One recorded bridge call, in the order made.
struct AndroidCall {
  AndroidCallKind kind = AndroidCallKind::FindClass;
  AndroidObjectId target;  ///< the class or object called on; null for FindClass and NewObject
  std::string name;        ///< class name (FindClass, NewObject), field or method
  AndroidArgs args;
  AndroidObjectId result;  ///< the handle returned, if any
  std::string resultText;  ///< GetStaticString: the text returned
};

/// An intent as the stand-in would start it.
struct AndroidIntent {
  std::string action;
  std::string type;
  /// Extras by name, in the order first put; putting a name again replaces its value.
  std::vector<std::pair<std::string, std::string>> extras;
};

/// Off-device stand-in: knows "android.content.Intent" (its ACTION_SEND,
/// EXTRA_SUBJECT and EXTRA_TEXT constants; setAction, setType, putExtra with
/// texts, each returning the intent) and the engine player's current activity
/// (startActivity with an intent). Everything else throws AndroidError.
class OffDeviceAndroid final : public AndroidBridge {
 public:
  explicit OffDeviceAndroid(Engine& engine) : engine_(engine) {}

  AndroidObjectId FindClass(const std::string& className) override;
  AndroidObjectId NewObject(const std::string& className, const AndroidArgs& args) override;
  std::string GetStaticString(AndroidObjectId cls, const std::string& field) override;
  AndroidObjectId GetStaticObject(AndroidObjectId cls, const std::string& field) override;
  AndroidObjectId CallObject(AndroidObjectId target, const std::string& method, const AndroidArgs& args) override;
  void Call(AndroidObjectId target, const std::string& method, const AndroidArgs& args) override;

  /// Called with each intent that startActivity would start (one listener; null clears it).
  void SetIntentListener(std::function<void(const AndroidIntent&)> listener) { listener_ = std::move(listener); }

  /// Every call so far, oldest first (failed ones too).
  const std::vector<AndroidCall>& calls() const { return calls_; }
  /// Intents started so far, oldest first.
  const std::vector<AndroidIntent>& startedIntents() const { return started_; }
  void ClearCalls() { calls_.clear(); }

 private:
  enum class Kind { Class, Intent, Activity };
  struct Entry {
    Kind kind = Kind::Class;
    std::string className;
    AndroidIntent intent;  // Kind::Intent
  };
  AndroidCall& Record(AndroidCallKind kind, AndroidObjectId target, const std::string& name, const AndroidArgs& args);
  AndroidObjectId Add(Entry entry);
  Entry& At(AndroidObjectId id, const char* what);
  AndroidIntent& IntentArg(const AndroidArgs& args, size_t i);
  void Start(const AndroidIntent& intent);

  Engine& engine_;
  std::vector<Entry> entries_;  // handle n is entries_[n - 1]
  std::vector<AndroidCall> calls_;
  std::vector<AndroidIntent> started_;
  std::function<void(const AndroidIntent&)> listener_;
  AndroidObjectId activity_;
};

}  // namespace wm

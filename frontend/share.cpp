#include "frontend/share.h"

#include "platform/core/engine.h"
#include "platform/packages/android_bridge.h"
#include "platform/packages/app_service.h"
#include "platform/scene/type_of.h"

namespace wm {

void share::Reflect(TypeInfo<share>& t) { t.Method("shareus", &share::shareus); }

void share::shareus() {
  Engine& e = engine();
  AndroidBridge& bridge = Android(e);
  const std::string storeAddress = e.Service<AppService>().StoreAddress();

  AndroidClass intentClass(bridge, "android.content.Intent");
  AndroidObject intent = AndroidObject::New(bridge, "android.content.Intent");
  // Each of these returns the intent itself; the returned handles are not needed.
  intent.CallObject("setAction", {intentClass.GetStaticString("ACTION_SEND")});
  intent.CallObject("setType", {"text/plain"});
  intent.CallObject("putExtra", {intentClass.GetStaticString("EXTRA_SUBJECT"), kShareSubject});
  intent.CallObject("putExtra", {intentClass.GetStaticString("EXTRA_TEXT"), storeAddress});

  AndroidClass player(bridge, kEnginePlayerClass);
  AndroidObject activity = player.GetStaticObject(kCurrentActivityField);
  // Started directly: the phone decides how to offer the apps that take plain text.
  activity.Call("startActivity", {intent});
}

}  // namespace wm

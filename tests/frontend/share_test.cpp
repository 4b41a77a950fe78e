// The share button: the send intent, step by step through the Android bridge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/share.h"
#include "platform/packages/android_bridge.h"
#include "platform/packages/app_service.h"
#include "platform/scene/type_of.h"
#include "platform/ui/button.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

// Checks what sharing sends to Android, using a bridge that records the calls made to it. The
// fixture installs that bridge as the engine's service and sets the package id, which the shared
// store address is built from. The tests then look at the same action from three sides: the exact
// sequence of calls, the finished intent, and a press on a button bound to it.
class ShareTest : public testing::EngineTest {
 protected:
  ShareTest() {
    bridge = std::make_shared<OffDeviceAndroid>(engine);
    engine.SetService<AndroidBridge>(bridge);
    engine.Service<AppService>().packageId = "org.example.share";
    sharer = Make("Share")->AddComponent<share>();
  }

  std::shared_ptr<OffDeviceAndroid> bridge;
  share* sharer = nullptr;
};

TEST_F(ShareTest, DrivesTheBridgeStepByStepWithTheLiteralNames) {
  sharer->shareus();

  // Written out in full rather than taken from the app service, so a change in how the address is
  // built shows up here.
  const std::string address = "https://play.google.com/store/apps/details?id=org.example.share";
  using K = AndroidCallKind;
  struct Step {
    K kind;
    std::string name;
    std::vector<std::string> texts;
  };
  // The order is part of the check. The target checks further down use positions in this list, so
  // inserting a step means renumbering them.
  const std::vector<Step> expected{
      {K::FindClass, "android.content.Intent", {}},
      {K::NewObject, "android.content.Intent", {}},
      {K::GetStaticString, "ACTION_SEND", {}},
      {K::CallObject, "setAction", {"android.intent.action.SEND"}},
      {K::CallObject, "setType", {"text/plain"}},
      {K::GetStaticString, "EXTRA_SUBJECT", {}},
      {K::CallObject, "putExtra", {"android.intent.extra.SUBJECT", "Hi Guys Download This Game At"}},
      {K::GetStaticString, "EXTRA_TEXT", {}},
      {K::CallObject, "putExtra", {"android.intent.extra.TEXT", address}},
      {K::FindClass, kEnginePlayerClass, {}},
      {K::GetStaticObject, "currentActivity", {}},
      {K::Call, "startActivity", {}},
  };
  const auto& calls = bridge->calls();
  // Has to stop the test on a mismatch, because the code below reads calls by fixed index, up to
  // 11.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("call " + std::to_string(i) + " " + expected[i].name);
    EXPECT_EQ(calls[i].kind, expected[i].kind);
    EXPECT_EQ(calls[i].name, expected[i].name);
    // The argument of startActivity is an object, not text. It is compared by object id at the
    // end.
    if (expected[i].kind == K::Call) continue;
    std::vector<std::string> texts;
    for (const auto& a : calls[i].args) texts.push_back(a.text());
    EXPECT_EQ(texts, expected[i].texts);
  }

  // Constants come from the intent class, calls go to the new intent, and the
  // activity is started with that intent as its only argument.
  const AndroidObjectId intentClass = calls[0].result, intent = calls[1].result, activity = calls[10].result;
  for (size_t i : {2u, 5u, 7u}) EXPECT_EQ(calls[i].target, intentClass);
  for (size_t i : {3u, 4u, 6u, 8u}) EXPECT_EQ(calls[i].target, intent);
  // The activity must be read from the class found in call 9, not from the intent class of call 0.
  EXPECT_EQ(calls[10].target, calls[9].result);
  EXPECT_EQ(calls[11].target, activity);
  EXPECT_EQ(calls[11].args, AndroidArgs{AndroidArg::Object(intent)});
}

TEST_F(ShareTest, StartsOnePlainTextIntentWithExactlySubjectAndText) {
  std::vector<AndroidIntent> heard;
  // Collects each started intent, so an accidental second start would show as a size of 2.
  bridge->SetIntentListener([&](const AndroidIntent& i) { heard.push_back(i); });

  sharer->shareus();

  ASSERT_EQ(heard.size(), 1u);
  const AndroidIntent& intent = heard[0];
  EXPECT_EQ(intent.action, "android.intent.action.SEND");
  EXPECT_EQ(intent.type, "text/plain");
  using Extras = std::vector<std::pair<std::string, std::string>>;
  // Comparing the whole list fixes the number of extras and their order, subject first.
  EXPECT_EQ(intent.extras, (Extras{{"android.intent.extra.SUBJECT", "Hi Guys Download This Game At"},
                                   {"android.intent.extra.TEXT", engine.Service<AppService>().StoreAddress()}}));
  EXPECT_EQ(bridge->startedIntents().size(), 1u);
  EXPECT_TRUE(engine.log.Contains("type=text/plain"));
}

TEST_F(ShareTest, TheShareButtonReachesItThroughItsBinding) {
  auto* button = Make("ShareButton")->AddComponent<Button>();
  PersistentCall call;
  call.target = Ref<Component>(*sharer);
  // The button finds its method by name at run time. Stopping on null here keeps an empty binding
  // from being clicked.
  call.method = TypeOf<share>().FindMethod("shareus");
  ASSERT_NE(call.method, nullptr);
  button->onClick.persistentCalls.push_back(call);

  button->Click();
  button->Click();
  // Two clicks give two intents, so sharing once must not block sharing again.
  EXPECT_EQ(bridge->startedIntents().size(), 2u);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wm

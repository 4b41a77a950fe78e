// The Android bridge's off-device stand-in: its small object model, what it
// refuses, and how it reports the intents it would start.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/packages/android_bridge.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

// Every helper goes through Android(engine), so objects made in one call and records read in
// another belong to the same bridge.
class AndroidBridgeTest : public testing::EngineTest {
 public:  // the case table's lambdas call these
  AndroidBridge& bridge() { return Android(engine); }
  // The cast is to a reference, so it throws std::bad_cast if the engine holds some other kind of
  // bridge.
  OffDeviceAndroid& standIn() { return dynamic_cast<OffDeviceAndroid&>(bridge()); }

  AndroidObject NewIntent() { return AndroidObject::New(bridge(), "android.content.Intent"); }
  AndroidObject Activity() { return AndroidClass(bridge(), kEnginePlayerClass).GetStaticObject(kCurrentActivityField); }
};

TEST_F(AndroidBridgeTest, TheEngineKeepsOneBridgeAndPrefersAnInstalledOne) {
  AndroidBridge& first = bridge();
  EXPECT_EQ(&first, &bridge());
  EXPECT_NE(dynamic_cast<OffDeviceAndroid*>(&first), nullptr);

  // A second engine is used because the first already has its bridge. The service is set before
  // Android(other) is first called.
  Engine other;
  auto installed = std::make_shared<OffDeviceAndroid>(other);
  other.SetService<AndroidBridge>(installed);
  EXPECT_EQ(&Android(other), installed.get());
}

TEST_F(AndroidBridgeTest, IntentCallsReturnTheIntentAndAnExtraPutAgainIsReplaced) {
  AndroidObject intent = NewIntent();
  // Equal ids mean the call handed back the same intent, not a copy, so calls can be chained.
  EXPECT_EQ(intent.CallObject("setType", {"text/plain"}).id(), intent.id());
  intent.CallObject("putExtra", {"k", "first"});
  intent.CallObject("putExtra", {"other", "x"});
  // Putting "k" again changes its value but keeps its place: the extras end as k=second, other=x,
  // with k still first.
  EXPECT_EQ(intent.CallObject("putExtra", {"k", "second"}).id(), intent.id());
  // The same activity every time, as the app has one.
  EXPECT_EQ(Activity().id(), Activity().id());
  Activity().Call("startActivity", {intent});

  ASSERT_EQ(standIn().startedIntents().size(), 1u);
  using Extras = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(standIn().startedIntents()[0].extras, (Extras{{"k", "second"}, {"other", "x"}}));
}

TEST_F(AndroidBridgeTest, WhatItCannotReachThrowsAndIsStillRecorded) {
  struct Case {
    const char* what;
    // The lambdas capture nothing and get the fixture as an argument, which is why they can use
    // only its public helpers.
    std::function<void(AndroidBridgeTest&)> call;
  };
  const std::vector<Case> cases{
      {"unknown class", [](AndroidBridgeTest& t) { AndroidClass(t.bridge(), "android.net.Uri"); }},
      {"constructor with arguments",
       [](AndroidBridgeTest& t) { AndroidObject::New(t.bridge(), "android.content.Intent", {"x"}); }},
      {"unknown constant",
       [](AndroidBridgeTest& t) { AndroidClass(t.bridge(), "android.content.Intent").GetStaticString("EXTRA_EMAIL"); }},
      {"activity of another class",
       [](AndroidBridgeTest& t) {
         // The same field works on the player class in Activity(), so only the class asked is
         // wrong here.
         AndroidClass(t.bridge(), "android.content.Intent").GetStaticObject(kCurrentActivityField);
       }},
      {"unknown method", [](AndroidBridgeTest& t) { t.NewIntent().CallObject("addFlags", {"1"}); }},
      {"wrong argument count", [](AndroidBridgeTest& t) { t.NewIntent().CallObject("putExtra", {"only a name"}); }},
      {"object where a text goes",
       [](AndroidBridgeTest& t) {
         // Method name and argument count are both right, which leaves the argument's type as the
         // sole reason to refuse.
         auto i = t.NewIntent();
         i.CallObject("setType", {i});
       }},
      {"start with a text",
       [](AndroidBridgeTest& t) { t.Activity().Call("startActivity", {"android.intent.action.SEND"}); }},
      {"start with a non-intent",
       [](AndroidBridgeTest& t) {
         // An activity is a valid object but not an intent, so this case needs a check of the
         // object's class, not just that an object was given.
         auto a = t.Activity();
         a.Call("startActivity", {a});
       }},
      {"start on the intent",
       [](AndroidBridgeTest& t) {
         // Here the argument is a proper intent and the receiver is wrong.
         auto i = t.NewIntent();
         i.Call("startActivity", {i});
       }},
      {"null handle",
       [](AndroidBridgeTest& t) { AndroidObject(t.bridge(), AndroidObjectId{}).Call("startActivity", {}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The call record grows across the cases, so each one is measured against its own starting
    // count.
    const size_t before = standIn().calls().size();
    EXPECT_THROW(c.call(*this), AndroidError);
    EXPECT_GT(standIn().calls().size(), before);
  }
  // Several cases call startActivity. A refusal has to come before the intent is stored, or one
  // would be left here.
  EXPECT_TRUE(standIn().startedIntents().empty());
}

TEST_F(AndroidBridgeTest, AStartedIntentIsReportedVerbatimAndNothingElse) {
  std::vector<AndroidIntent> heard;
  // The listener holds heard by reference, so heard must live as long as intents can be started.
  // It is set before the start in order to hear it.
  standIn().SetIntentListener([&](const AndroidIntent& i) { heard.push_back(i); });

  // Texts that a shell would act on arrive as plain data.
  const std::string hostile = "$(touch /tmp/wm_pwned); `id` | rm -rf ~ && echo";
  AndroidObject intent = NewIntent();
  intent.CallObject("setAction", {"android.intent.action.SEND"});
  intent.CallObject("setType", {"text/plain"});
  intent.CallObject("putExtra", {"android.intent.extra.TEXT", hostile});
  EXPECT_TRUE(heard.empty());  // nothing until it is started
  Activity().Call("startActivity", {intent});

  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].action, "android.intent.action.SEND");
  EXPECT_EQ(heard[0].type, "text/plain");
  ASSERT_EQ(heard[0].extras.size(), 1u);
  // The text must match byte for byte, with no escaping or trimming on the way.
  EXPECT_EQ(heard[0].extras[0].second, hostile);
  // One entry for the whole test: creating and filling the intent logs nothing, only starting it
  // does.
  ASSERT_EQ(engine.log.entries.size(), 1u);
  // The extra stands between quotes exactly as given, since the bridge does not escape it for the
  // log either.
  EXPECT_EQ(engine.log.entries[0].text,
            "Android intent started: action=android.intent.action.SEND type=text/plain "
            "extras={android.intent.extra.TEXT=\"" +
                hostile + "\"}");
}

}  // namespace
}  // namespace wm

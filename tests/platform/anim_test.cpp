/*
 * Calls the setters of animator, clip player and camera components and reads the results back
 * through their getters, so what is pinned down is the stored state and not a picture. The
 * fixtures build their objects in an engine, and Frames moves it on where time matters; most reads
 * follow the call at once, because the change holds without a frame. One test goes through the
 * type registry and a message sent by name instead of a direct call. GoogleTest builds a new
 * fixture for each TEST_F, so the fixture members start over every time.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/register_anim_audio_nav.h"
#include "platform/render/camera.h"

namespace wm {
namespace {

using testing::EngineTest;

class AnimatorTest : public EngineTest {
 protected:
  // This initializer runs while the fixture is constructed, after its EngineTest base, so Make
  // already works here and each test body begins with an Animator in place.
  Animator* anim = Make("Hero")->AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersReadBackByKindAndUnsetOnesReadZero) {
  anim->SetBool("walk", true);
  anim->SetInteger("door", 1);
  anim->SetFloat("x", 2.5f);
  EXPECT_TRUE(anim->GetBool("walk"));
  EXPECT_EQ(anim->GetInteger("door"), 1);
  EXPECT_FLOAT_EQ(anim->GetFloat("x"), 2.5f);
  // Never set, or set as another kind: the default.
  EXPECT_FALSE(anim->GetBool("run"));
  // "x" holds the float 2.5, yet the integer read gives 0 and not 2: kinds are not converted into
  // each other.
  EXPECT_EQ(anim->GetInteger("x"), 0);
  EXPECT_FALSE(anim->HasParameter("run"));
  // A later set of another kind replaces the parameter.
  anim->SetFloat("walk", 1);
  // One name holds one parameter. The bool true set at the start is gone, and the float 1 in its
  // place does not read as true.
  EXPECT_FALSE(anim->GetBool("walk"));
  EXPECT_FLOAT_EQ(anim->GetFloat("walk"), 1);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilResetAndCountsEveryFire) {
  anim->SetTrigger("jump");
  anim->SetTrigger("jump");
  EXPECT_TRUE(anim->IsTriggerSet("jump"));
  // A trigger that is set can also be read as a bool of the same name.
  EXPECT_TRUE(anim->GetBool("jump"));
  Frames(3);
  EXPECT_TRUE(anim->IsTriggerSet("jump"));  // nothing consumes it
  anim->ResetTrigger("jump");
  EXPECT_FALSE(anim->IsTriggerSet("jump"));
  // The count is of SetTrigger calls, not of changes: the second call found the trigger already
  // set and still counts, and the reset does not lower it.
  EXPECT_EQ(anim->TriggerCount("jump"), 2);
  EXPECT_EQ(anim->TriggerCount("land"), 0);
}

TEST_F(AnimatorTest, HistoryKeepsCallsInOrderWithTheirFrameUpToItsLimit) {
  EXPECT_EQ(anim->historyLimit, 0u);  // kept only when asked for
  // Made while the limit is 0, so this call is dropped for good: raising the limit later does not
  // bring it back, and the size check below finds 3 calls, not 4.
  anim->SetBool("unseen", true);
  EXPECT_TRUE(anim->history().empty());
  anim->historyLimit = 256;
  Frames(2);
  anim->SetBool("happy", true);
  Frames(1);
  anim->SetBool("happy", false);
  anim->CrossFadeInFixedTime("dan", 0.1f, 5);
  const auto& h = anim->history();
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0].kind, AnimatorCallKind::SetBool);
  // The stamp is the number of frames run before the call: 2 here, then 3 after one more frame.
  EXPECT_EQ(h[0].frame, 2u);
  EXPECT_EQ(h[0].value, 1);
  EXPECT_EQ(h[1].frame, 3u);
  // One numeric field serves the different kinds of call: a bool is stored as 1 or 0, an integer
  // as itself, a cross-fade as its transition time.
  EXPECT_EQ(h[1].value, 0);
  EXPECT_STREQ(AnimatorCallKindName(h[2].kind), "CrossFadeInFixedTime");
  EXPECT_EQ(h[2].name, "dan");
  EXPECT_EQ(h[2].layer, 5);
  // 0.1f is not exactly the double 0.1, so an exact comparison could fail here.
  EXPECT_NEAR(h[2].value, 0.1, 1e-6);

  // The limit drops the oldest calls first. Five more calls follow the three already kept, and
  // just the last two, with values 3 and 4, remain.
  anim->historyLimit = 2;
  for (int i = 0; i < 5; ++i) anim->SetInteger("n", i);
  ASSERT_EQ(anim->history().size(), 2u);
  EXPECT_EQ(anim->history().front().value, 3);
  EXPECT_EQ(anim->history().back().value, 4);
}

TEST_F(AnimatorTest, StateRequestsAreKeptPerLayerWithKindAndTransition) {
  // layerArg is what the call is given, layer is where the request is expected to be found; they
  // differ when the argument is -1.
  struct Case {
    AnimatorCallKind kind;
    std::string state;
    float transition;
    int32_t layerArg;
    int32_t layer;
  };
  // The cases share one Animator, so their order counts: "idle" comes after "pick" on layer 0 and
  // replaces it, which the reads after the loop rely on.
  const std::vector<Case> cases = {
      {AnimatorCallKind::Play, "pick", 0, 0, 0},
      {AnimatorCallKind::Play, "idle", 0, -1, 0},  // -1 is the default layer 0
      {AnimatorCallKind::CrossFadeInFixedTime, "wave", 0.1f, 1, 1},
      {AnimatorCallKind::CrossFade, "dan", 0.25f, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    if (c.kind == AnimatorCallKind::Play) anim->Play(c.state, c.layerArg);
    else if (c.kind == AnimatorCallKind::CrossFade) anim->CrossFade(c.state, c.transition, c.layerArg);
    else anim->CrossFadeInFixedTime(c.state, c.transition, c.layerArg);
    const AnimatorStateRequest* r = anim->LastRequest(c.layer);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(anim->CurrentState(c.layer), c.state);
    EXPECT_EQ(r->kind, c.kind);
    EXPECT_FLOAT_EQ(r->transition, c.transition);
    // The request is filed under the resolved layer but keeps the argument as given: "idle" is
    // found on layer 0 with requestedLayer -1.
    EXPECT_EQ(r->requestedLayer, c.layerArg);
  }
  // Each layer keeps its own last request; reading layer -1 reads layer 0.
  EXPECT_EQ(anim->CurrentState(-1), "idle");
  EXPECT_EQ(anim->CurrentState(1), "wave");
  EXPECT_EQ(anim->CurrentState(5), "dan");
  // A layer without a request has an empty state name and a null request, so callers of
  // LastRequest must check for null.
  EXPECT_EQ(anim->CurrentState(2), "");
  EXPECT_EQ(anim->LastRequest(2), nullptr);
}

TEST(AnimAudioNavRegistry, TypesAreRegisteredAndTriggersCallableByName) {
  // The registry is global and this test has no fixture, so it registers the types itself before
  // looking them up by name.
  RegisterAnimAudioNavTypes();
  for (const char* name : {"Animator", "Animation", "AudioSource", "Camera", "NavMeshAgent"})
    EXPECT_NE(Registry::Global().Find(name), nullptr) << name;

  Engine engine;
  GameObject* go = engine.CreateGameObject("Door");
  auto* anim = go->AddComponent<Animator>();
  // The method is chosen by its name at run time, so a wrong name would still compile; the trigger
  // and the error count below show that the call arrived.
  Behaviour::SendMessage(*go, "SetTrigger", std::string("open"));
  EXPECT_TRUE(anim->IsTriggerSet("open"));
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

// ---------------------------------------------------------------- Animation

class AnimationTest : public EngineTest {
 protected:
  Animation* model = nullptr;
  void SetUp() override {
    GameObject* go = Make("Model");
    // The object stays inactive until the clips and the default clip are set, because activation
    // starts the default clip. Activated earlier, the component would have had nothing to play.
    go->SetActive(false);
    model = go->AddComponent<Animation>();
    model->AddClip("idle0");
    model->AddClip("wave");
    model->AddClip("jump");
    model->clip = "idle0";
    go->SetActive(true);
  }
};

TEST_F(AnimationTest, PlayReplacesOnlyTheClipsOfItsOwnLayer) {
  EXPECT_TRUE(model->IsPlaying("idle0"));  // played automatically on enable
  // Layers can be changed while a clip plays. "wave" and "jump" stay on layer 0, so moving "idle0"
  // to -1 is what lets it survive both Play calls.
  model->State("idle0")->layer = -1;       // idle under the clips of layer 0
  EXPECT_TRUE(model->Play("wave"));
  EXPECT_TRUE(model->IsPlaying("idle0"));
  EXPECT_TRUE(model->IsPlaying("wave"));
  EXPECT_TRUE(model->Play("jump"));
  EXPECT_FALSE(model->IsPlaying("wave"));
  EXPECT_TRUE(model->IsPlaying("jump"));
  EXPECT_TRUE(model->IsPlaying("idle0"));
  // Stop without a name ends clips on both layers, "jump" on 0 and "idle0" on -1.
  model->Stop();
  EXPECT_FALSE(model->isPlaying());
}

TEST_F(AnimationTest, UnknownClipIsAnErrorLineAndChangesNothing) {
  EXPECT_FALSE(model->Play("dance"));
  EXPECT_TRUE(engine.log.Contains("no clip named 'dance'"));
  // The failed Play stops nothing: the clip started on enable goes on.
  EXPECT_TRUE(model->IsPlaying("idle0"));
  EXPECT_FALSE(model->IsPlaying("dance"));
}

// ---------------------------------------------------------------- Camera

class CameraTest : public EngineTest {
 protected:
  Camera* MakeCamera(const std::string& name, const std::string& tag) {
    GameObject* go = Make(name);
    go->tag = tag;
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera("Minimap", "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* off = MakeCamera("Event", "MainCamera");
  off->SetEnabled(false);
  Camera* hidden = MakeCamera("Vehicle", "MainCamera");
  // This camera is itself enabled but its object is inactive, while the one before is disabled on
  // an active object. Either is enough to be passed over.
  hidden->gameObject().SetActive(false);
  Camera* player = MakeCamera("Player", "MainCamera");
  EXPECT_EQ(Camera::main(), player);
  off->SetEnabled(true);
  // "Event" was created before "Player" and has the same depth, so it wins as soon as it is
  // enabled. The answer is worked out without a frame in between.
  EXPECT_EQ(Camera::main(), off);
  EXPECT_FLOAT_EQ(other->fieldOfView, 60);
  // A deeper camera switched on over the others (a cutscene's) is the one drawn, until it goes off.
  Camera* cutscene = MakeCamera("Cutscene", "MainCamera");
  // Depth outranks creation order: this camera was made last, and its 3 beats the others, which
  // keep the default depth.
  cutscene->depth = 3;
  EXPECT_EQ(Camera::main(), cutscene);
  cutscene->SetEnabled(false);
  EXPECT_EQ(Camera::main(), off);
}

}  // namespace
}  // namespace wm

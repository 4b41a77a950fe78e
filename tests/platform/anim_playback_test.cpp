// Keyframed clips played through an animator's controller: sampling, rules,
// cross-fades, one-shot requests, layers, gait rate; the gait and the wheels.

#include <cmath>
#include <string>

#include "engine_fixture.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/anim_library.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_playback.h"
#include "platform/anim/gait.h"
#include "platform/input/input.h"
#include "platform/packages/vehicle_car_controller.h"
#include "platform/packages/vehicle_wheels.h"

namespace wm {
namespace {

using testing::EngineTest;

// A leg that swings 0 -> 40 degrees about x over 1 s (walk), an arm raised by a 0.5 s one-shot
// on layer 1, and a leg pose held by "sit"; walk plays at speed / 2 m/s.
constexpr const char* kRig = R"({
  "clips": [
    { "name": "idle", "length": 1, "tracks": [ { "bone": "Leg", "times": [0], "euler": [[0,0,0]] } ] },
    { "name": "walk", "length": 1, "speed": 2,
      "tracks": [ { "bone": "Leg", "times": [0, 1], "euler": [[0,0,0], [40,0,0]] } ] },
    { "name": "sit", "length": 1, "loop": false,
      "tracks": [ { "bone": "Leg", "times": [0], "euler": [[-90,0,0]] },
                  { "bone": "", "times": [0], "position": [[0,-0.5,0]] } ] },
    { "name": "wave", "length": 0.5, "loop": false,
      "tracks": [ { "bone": "Body/Arm", "times": [0, 0.5], "euler": [[0,0,0], [0,0,100]] } ] } ],
  "layers": [
    { "index": 0, "default": "idle",
      "states": [ { "name": "idle", "clip": "idle" }, { "name": "walk", "clip": "walk", "speedParameter": "speed" },
                  { "name": "sit", "clip": "sit" }, { "name": "Wave", "clip": "wave" } ],
      "rules": [ { "state": "sit", "fade": 0, "when": [ { "bool": "sit" } ] },
                 { "state": "walk", "fade": 0.5, "when": [ { "float": "speed", "above": 0.1 } ] } ] },
    { "index": 1, "states": [ { "name": "Wave", "clip": "wave" } ] } ] })";

// Maps an angle from 0..360 to -180..180, so the sitting leg reads as -90 and not 270, and can be
// compared with small positive angles.
float AngleX(const Transform& t) {
  float a = t.localEulerAngles().x;
  return a > 180 ? a - 360 : a;
}

// Fixture with one hero driven by kRig. Its children match the bone paths of the tracks: "Leg"
// directly under the hero, and "Arm" under "Body" for "Body/Arm".
class PlaybackTest : public EngineTest {
 protected:
  void SetUp() override {
    std::string error;
    auto c = ParseAnimController(kRig, error);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with leg, arm
    // or anim still null.
    ASSERT_TRUE(c) << error;
    // The parsed controller is stored under the name the animator is given below, so nothing has
    // to be read from disk.
    engine.Service<AnimControllerLibrary>().Put("rig.json", c);
    leg = &Make("Leg", hero)->transform();
    arm = &Make("Arm", Make("Body", hero))->transform();
    anim = hero->AddComponent<Animator>();
    anim->controller = "rig.json";
  }
  GameObject* hero = Make("Hero");
  Transform* leg = nullptr;
  Transform* arm = nullptr;
  Animator* anim = nullptr;
};

TEST(AnimControllerParse, BadFilesNameWhereAndWhat) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"[", "not valid JSON"},
      {R"({"layers": []})", ": missing \"clips\""},
      {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"bone": "b", "times": [0, 1], "euler": [[0,0,0]]}]}], "layers": []})",
       "/clips/0/tracks/0/euler: expected one key per time (2)"},
      {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"bone": "b", "times": [1, 0], "euler": [[0,0,0],[0,0,0]]}]}], "layers": []})",
       "/clips/0/tracks/0/times/1: key times must not go back"},
      {R"({"clips": [], "layers": [{"index": 0, "states": [{"name": "s", "clip": "nope"}]}]})",
       "/layers/0/states/0/clip: no clip named 'nope'"},
      {R"({"clips": [], "layers": [{"index": 0, "default": "x", "states": []}]})",
       "/layers/0/default: no state named 'x'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseAnimController(c.text, error)) << c.text;
    // The whole message is compared, path included. The path leads to the faulty value by key and
    // index, and is empty for the root, hence the leading colon in ": missing".
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(AnimClipSample, InterpolatesBetweenKeysAndFoldsTime) {
  // The track rises from 0 to 2 in the first second and falls back in the next, so x tells where
  // in the clip a time landed.
  AnimClip clip;
  clip.length = 2;
  AnimTrack& t = clip.tracks.emplace_back();
  t.times = {0, 1, 2};
  t.positions = {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}};
  // Looping, 2.5 folds to 0.5 and -0.5 to 1.5, both giving x = 1. Without looping, 3.0 is held at
  // the end, x = 0, where folding would have given 1.0 and x = 2.
  struct Case {
    bool loop;
    float time, x;
  } cases[] = {{true, 0.5f, 1}, {true, 1.5f, 1}, {true, 2.5f, 1}, {true, -0.5f, 1}, {false, 3.0f, 0}, {false, 1.0f, 2}};
  for (const Case& c : cases) {
    clip.loop = c.loop;
    Vector3 p;
    Quaternion q;
    // Wrap must come first, as it brings the time into the clip's length before the keys are
    // looked up.
    SampleTrack(t, clip.Wrap(c.time), p, q);
    EXPECT_NEAR(p.x, c.x, 1e-4f) << "t=" << c.time << " loop=" << c.loop;
  }
}

TEST_F(PlaybackTest, RuleCrossFadesOverItsFadeAndGaitSpeedSetsTheRate) {
  // No parameter is set yet, so neither rule holds and the layer shows its default.
  Frames(1);
  EXPECT_EQ(anim->playback()->StateOf(0), "idle");
  anim->SetFloat("speed", 2);  // the clip's own speed: rate 1
  Frames(1, 0.25f);
  EXPECT_EQ(anim->playback()->StateOf(0), "walk");
  Frames(1, 0.25f);  // half-way through the 0.5 s fade, walk at 0.5 s shows 20 degrees
  // Both 0.25 s frames count toward the 0.5 s fade, so its weight reaches 1 and the leg shows walk
  // alone: 40 * 0.5 = 20 degrees.
  EXPECT_NEAR(anim->playback()->FadeOf(0), 1.0f, 1e-4f);
  EXPECT_NEAR(AngleX(*leg), 20.0f, 0.5f);
  anim->SetFloat("speed", 4);  // twice the clip's speed: twice the rate
  const float before = anim->playback()->TimeOf(0);
  Frames(1, 0.1f);
  // 0.1 s at rate 4 / 2 moves the clip on by 0.2 s.
  EXPECT_NEAR(anim->playback()->TimeOf(0) - before, 0.2f, 1e-4f);
}

TEST_F(PlaybackTest, BlendIsBetweenTheTwoPosesMidFade) {
  // The sit rule has a fade of 0, so the pose is reached with no blending from idle.
  anim->SetBool("sit", true);
  Frames(2);
  EXPECT_NEAR(AngleX(*leg), -90.0f, 0.5f);
  EXPECT_NEAR(hero->transform().localPosition.y, -0.5f, 1e-4f);  // "" keys the rig root itself
  anim->SetBool("sit", false);
  // 0.2 is above the rule's 0.1, yet the rate is only 0.2 / 2 = 0.1. After 0.25 s walk has played
  // 0.025 s, about 1 degree, so the blend depends almost wholly on the fade.
  anim->SetFloat("speed", 0.2f);
  // A tiny frame lets the rule switch to walk while using up almost none of the fade. The next
  // 0.25 s is then half of it, near -45 degrees.
  Frames(1, 0.0001f);  // the fade to walk starts from the sitting pose
  Frames(1, 0.25f);
  // Half-way: between -90 (sit) and walk's few degrees.
  EXPECT_LT(AngleX(*leg), -30.0f);
  EXPECT_GT(AngleX(*leg), -60.0f);
}

TEST_F(PlaybackTest, RequestedOneShotPlaysOnceThenTheRulesResume) {
  Frames(1);
  // No rule on layer 0 leads to Wave, so only this request can start it.
  anim->Play("Wave", 0);
  Frames(1, 0.25f);
  EXPECT_EQ(anim->playback()->StateOf(0), "Wave");
  // Half of the 0.5 s clip has played, so the arm is at half of 100 degrees.
  EXPECT_NEAR(arm->localEulerAngles().z, 50.0f, 0.5f);
  anim->SetFloat("speed", 1);  // rules wait for the requested clip
  // The clip has just reached its end at 0.5 s and still counts as playing. The next frame goes
  // past it and hands over to the rules.
  Frames(1, 0.25f);
  EXPECT_EQ(anim->playback()->StateOf(0), "Wave");
  Frames(1, 0.1f);
  EXPECT_EQ(anim->playback()->StateOf(0), "walk");
  // An unknown state is recorded by the animator and ignored by the playback.
  anim->Play("Backflip", 0);
  Frames(1);
  // CurrentState gives the last name asked for and StateOf the state really playing, so the two
  // may differ.
  EXPECT_EQ(anim->CurrentState(0), "Backflip");
  EXPECT_EQ(anim->playback()->StateOf(0), "walk");
}

TEST_F(PlaybackTest, UpperLayerPosesOnlyItsBonesAndFadesOutAfterItsClip) {
  anim->SetBool("sit", true);
  Frames(1);
  // Wave exists on both layers, and the last argument picks layer 1. The 0.1 s fade-in is long
  // over when the clip ends at 0.5 s.
  anim->CrossFadeInFixedTime("Wave", 0.1f, 1);
  Frames(1, 0.5f);
  EXPECT_NEAR(arm->localEulerAngles().z, 100.0f, 0.5f);
  EXPECT_NEAR(AngleX(*leg), -90.0f, 0.5f);  // the base layer still owns the leg
  Frames(1, 0.1f);                          // done: fading out over 0.2 s, half-way
  EXPECT_NEAR(arm->localEulerAngles().z, 50.0f, 1.0f);
  // This uses up the fade-out. Layer 1 has no default and no rules, so nothing takes over and the
  // arm returns to rest.
  Frames(1, 0.1f);
  EXPECT_NEAR(arm->localEulerAngles().z, 0.0f, 0.5f);
  EXPECT_EQ(anim->playback()->StateOf(1), "");
}

TEST_F(PlaybackTest, DisabledAnimatorHoldsThePoseAndRestartsAtItsDefault) {
  anim->SetBool("sit", true);
  Frames(2);
  anim->SetEnabled(false);
  // The flag is cleared while the animator is off, so the held pose cannot come from the rule, and
  // no rule applies at the restart.
  anim->SetBool("sit", false);
  Frames(3);
  EXPECT_NEAR(AngleX(*leg), -90.0f, 0.5f);
  anim->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(anim->playback()->StateOf(0), "idle");
  // One frame is enough to reach idle's 0 degrees: the restart does not fade out of the held
  // sitting pose.
  EXPECT_NEAR(AngleX(*leg), 0.0f, 0.5f);
}

TEST_F(EngineTest, AnimatorReportsAMissingControllerOrBoneOnceAndGoesOn) {
  std::string error;
  engine.Service<AnimControllerLibrary>().Put(
      "arm.json",
      ParseAnimController(
          R"({"clips": [{"name": "a", "length": 1, "tracks": [{"bone": "Arm", "times": [0], "euler": [[0,0,0]]}]}],
          "layers": [{"index": 0, "default": "a", "states": [{"name": "a", "clip": "a"}]}]})",
          error));
  Animator* lost = Make("Lost")->AddComponent<Animator>();
  lost->controller = "no/such.json";
  Animator* armless = Make("Armless")->AddComponent<Animator>();
  armless->controller = "arm.json";
  // Three frames but two errors, one for each animator, so a fault is not reported again every
  // frame.
  Frames(3);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(engine.log.Contains("Lost (Animator): cannot read no/such.json"));
  EXPECT_TRUE(engine.log.Contains("Armless (Animator): no bone 'Arm' under Armless"));
  // Without a controller there is no playback at all, so callers must check for null.
  EXPECT_EQ(lost->playback(), nullptr);
}

TEST_F(EngineTest, GaitReportsGroundSpeedAndIgnoresPlacements) {
  GameObject* walker = Make("Walker");
  Animator* anim = walker->AddComponent<Animator>();
  Gait* gait = walker->AddComponent<Gait>();
  gait->response = 1000;  // follow at once
  // Gives the gait a starting position to measure the first step from.
  Frames(1);
  for (int i = 0; i < 10; ++i) {
    // The flat step is sqrt(0.03² + 0.04²) = 0.05 m, which at 60 frames a second is 3 m/s. The 5 m
    // of height would swamp that if it counted.
    walker->transform().localPosition += Vector3{0.03f, 5, 0.04f};  // 3 m/s flat; height is not speed
    Frames(1);
  }
  EXPECT_NEAR(anim->GetFloat("speed"), 3.0f, 0.01f);
  // Taken as movement, this would be 6000 m/s.
  walker->transform().localPosition += Vector3{100, 0, 0};  // a teleport keeps the last gait
  Frames(1);
  EXPECT_NEAR(anim->GetFloat("speed"), 3.0f, 0.01f);
  // Standing still now gives 0, so the gait measures from the new place. Had it kept the old one,
  // the jump would count again.
  Frames(1);
  EXPECT_EQ(anim->GetFloat("speed"), 0.0f);
}

TEST_F(EngineTest, WheelsRollWithDistanceAndSteerWithTheDriversInput) {
  GameObject* car = Make("Car");
  Transform* front = &Make("Front", car)->transform();
  Transform* rear = &Make("Rear", car)->transform();
  auto* drive = car->AddComponent<VehicleCarController>();
  auto* wheels = car->AddComponent<VehicleWheels>();
  wheels->frontWheels.emplace_back(front);
  wheels->rearWheels.emplace_back(rear);
  wheels->radius = 0.5f;
  // Lets the wheels note where the car stands, so the move below is measured as distance rolled.
  Frames(1);
  // Half a metre forward turns a 0.5 m wheel by one radian.
  car->transform().localPosition.z += 0.5f;
  Frames(1);
  EXPECT_NEAR(wheels->roll(), 57.2958f, 0.01f);
  EXPECT_NEAR(rear->localEulerAngles().x, 57.2958f, 0.05f);
  drive->SetCanControl(true);
  drive->SetEnabled(false);  // the car stays put: only the wheels read the input
  engine.input.SetAxis("Horizontal", 1);
  // One second gives the steering time to reach its limit. The front wheels then carry that angle
  // as yaw while the rear ones stay straight.
  Frames(60);
  EXPECT_NEAR(wheels->steer(), wheels->maxSteer, 0.1f);
  EXPECT_NEAR(front->localEulerAngles().y, wheels->maxSteer, 0.2f);
  EXPECT_NEAR(rear->localEulerAngles().y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace wm

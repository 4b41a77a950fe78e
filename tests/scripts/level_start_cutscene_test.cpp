/*
 * Runs a LevelStartCutscene camera for a few frames of known length and compares its position and
 * facing with values worked out from the start pose. The fixture's constructor makes the camera
 * and its target, and each test then sets the motion type, speed and positions before it runs
 * frames. Tests of the motions pass the frame time explicitly where the result depends on it. The
 * others cover how the target is chosen at start and when the camera has to stay where it is.
 */
#include "platform/anim/animator.h"
#include "scripts/LevelStartCutscene.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

// No frame runs in the constructor, so a test can still change the shot's fields before its start
// code sees them.
class LevelStartCutsceneTest : public testing::EngineTest {
 protected:
  LevelStartCutsceneTest() {
    camera = Make("CutsceneCamera");
    shot = camera->AddComponent<LevelStartCutscene>();
    target = Make("Target");
    shot->Target = &target->transform();
  }
  Transform& cam() { return camera->transform(); }
  // The tolerance applies to the distance between the points, not to each axis.
  static void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_LT(Vector3::Distance(a, b), tol)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
  }
  // The point must differ from the position of the transform, since a zero difference has no
  // direction to compare.
  static void ExpectFacing(const Transform& from, Vector3 point) {
    ExpectNear(from.forward(), (point - from.position()).normalized());
  }
  GameObject* camera = nullptr;
  GameObject* target = nullptr;
  LevelStartCutscene* shot = nullptr;
};

TEST_F(LevelStartCutsceneTest, LerpForwardClosesSpeedTimesATenthOfTheGapPerSecondEachFrame) {
  shot->cutSceneType = CutSceneType::lerpFwd;
  target->transform().SetPosition({0, 0, 10});
  // Speed keeps its default of 1 here: 1 x 0.1 x 0.5 s = 0.05, and 0.05 of the 10 m gap is 0.5 m.
  Frames(1, 0.5f);  // t = 0.05
  ExpectNear(cam().position(), {0, 0, 0.5f});
  Frames(1, 0.5f);
  // The fraction applies to the gap that is left, 9.5 m, so the second step is only 0.475 m and
  // the camera slows as it nears the target.
  ExpectNear(cam().position(), {0, 0, 0.5f + 0.05f * 9.5f});
  ExpectFacing(cam(), {0, 0, 10});
}

TEST_F(LevelStartCutsceneTest, AFractionOfOneOrMoreReachesTheGoalExactly) {
  struct Case {
    CutSceneType type;
    float speed;
  };
  // Speed 20 gives 20 x 0.1 x 0.5 = 1, exactly the whole gap. Speed 500 gives 25, which has to be
  // held to 1 or the camera would fly far past the goal.
  for (Case c : {Case{CutSceneType::lerpFwd, 20}, Case{CutSceneType::lerpFwd, 500}, Case{CutSceneType::lerpBwd, 20},
                 Case{CutSceneType::lerpBwd, 500}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    cam().SetPosition({0, 0, 0});
    cam().SetRotation(Quaternion::identity());
    shot->cutSceneType = c.type;
    shot->Speed = c.speed;
    target->transform().SetPosition({4, 0, 3});
    Transform* child = nullptr;
    if (c.type == CutSceneType::lerpBwd) {
      // The second lerpBwd case reuses the child made by the first; the lerpFwd cases run earlier
      // and have none.
      child = cam().childCount() ? cam().GetChild(0) : &Make("Behind", camera)->transform();
      child->localPosition = {0, 1, -6};
    }
    // The goal is fixed when the frame's move happens (lerpBwd: after facing turned the camera).
    Vector3 goal = c.type == CutSceneType::lerpFwd ? Vector3{4, 0, 3} : Vector3{};
    if (child) {
      // The child moves with the camera, so its world position is taken after the turn and before
      // the move. Facing (4, 0, 3) makes forward (0.8, 0, 0.6), which puts the local point (0, 1,
      // -6) at (-4.8, 1, -3.6). Read after the frame, it would have moved on.
      cam().LookAt(target->transform().position());
      goal = child->position();
    }
    Frames(1, 0.5f);
    ExpectNear(cam().position(), goal);
  }
}

TEST_F(LevelStartCutsceneTest, WithinStopDistanceOnlyTurns) {
  for (CutSceneType type : {CutSceneType::lerpFwd, CutSceneType::slerp}) {
    shot->cutSceneType = type;
    // The target is 2 m away, inside the 3 m limit, so the position must hold over several frames
    // while the facing is still updated.
    shot->StopDistance = 3;
    cam().SetPosition({0, 0, 0});
    target->transform().SetPosition({2, 0, 0});
    Frames(3);
    ExpectNear(cam().position(), {0, 0, 0});
    ExpectFacing(cam(), {2, 0, 0});
  }
}

TEST_F(LevelStartCutsceneTest, RotateAroundTurnsTenDegreesPerGameSecondWhateverTheFrameRate) {
  shot->cutSceneType = CutSceneType::rotateAround;
  for (float dt : {1.0f / 60, 1.0f / 10, 0.5f}) {
    SCOPED_TRACE(dt);
    target->transform().SetPosition({1, 2, 1});
    cam().SetPosition({1, 5, -7});  // 8 from the vertical axis, 3 above the target
    double start = engine.time.time();
    Seconds(3, dt);
    // The angle comes from the clock because Seconds advances in whole frames and need not end at
    // exactly three seconds.
    float turned = static_cast<float>(engine.time.time() - start) * 10;
    // The start offset from the target is (1, 5, -7) - (1, 2, 1) = (0, 3, -8), turned about the
    // vertical.
    Vector3 expected = Vector3{1, 2, 1} + Quaternion::AngleAxis(turned, Vector3::up()) * Vector3{0, 3, -8};
    ExpectNear(cam().position(), expected, 1e-2f);
    // Measured from the point on the axis at the camera's own height, so only the radius counts.
    // It must stay 8, with no drift inwards or outwards.
    Vector3 flat = cam().position() - Vector3{1, 5, 1};
    EXPECT_NEAR(flat.magnitude(), 8, 1e-3f);
    EXPECT_NEAR(cam().position().y, 5, 1e-4f);
    // Allows one frame of overshoot, which is 5 degrees at 0.5 s per frame.
    EXPECT_NEAR(turned, 30, 10 * dt + 1e-3f);
    ExpectFacing(cam(), {1, 2, 1});
  }
}

TEST_F(LevelStartCutsceneTest, SlerpTurnsTheDirectionAndFacesFromThePositionBeforeTheMove) {
  shot->cutSceneType = CutSceneType::slerp;
  shot->Speed = 10;
  cam().SetPosition({10, 0, 0});
  target->transform().SetPosition({0, 0, 10});
  Frames(1, 0.5f);  // t = 0.5: half of the 90 degrees, same length
  // Both points are 10 from the origin, so the arc keeps that length and passes (7.07, 0, 7.07). A
  // straight blend would cut the corner at (5, 0, 5).
  ExpectNear(cam().position(), Vector3{1, 0, 1}.normalized() * 10);
  // Facing came first: the camera looks along the line from its old position.
  ExpectNear(cam().forward(), Vector3{-1, 0, 1}.normalized());
}

TEST_F(LevelStartCutsceneTest, PlayerTargetAndOneTimeShiftAtStart) {
  GameObject* player = Make("Player");
  player->tag = "Player";
  player->transform().SetPosition({5, 0, 0});
  // Replaces the target that the constructor assigned with the object tagged Player.
  shot->UsePlayerTarget = true;
  shot->UseLookAt = true;
  shot->offset = {1, 2, 3};
  Frames(1);
  EXPECT_EQ(shot->Target.Get(), &player->transform());
  ExpectNear(player->transform().position(), {6, 2, 3});
  // Switching the object off and on must not repeat the start step; a second shift would put the
  // player at (7, 4, 6).
  camera->SetActive(false);
  camera->SetActive(true);
  Frames(2);
  camera->SetActive(false);
  ExpectNear(player->transform().position(), {6, 2, 3});  // shifted once, never moved back
}

TEST_F(LevelStartCutsceneTest, WithoutAPlayerTheEditorTargetStays) {
  shot->UsePlayerTarget = true;
  shot->UseLookAt = true;
  Frames(1);
  EXPECT_EQ(shot->Target.Get(), &target->transform());
}

TEST_F(LevelStartCutsceneTest, AnimatedEnablesItsAnimatorAndStillFacesTheTarget) {
  auto* anim = camera->AddComponent<Animator>();
  anim->SetEnabled(false);
  shot->cutSceneType = CutSceneType::Animated;
  target->transform().SetPosition({0, 3, 4});
  Frames(2);
  EXPECT_TRUE(anim->enabled());
  ExpectNear(cam().position(), {0, 0, 0});
  ExpectFacing(cam(), {0, 3, 4});

  // The reference is cleared after the shot has started, so the check for a target has to be made
  // as frames run and not just once.
  shot->Target = nullptr;
  cam().SetEulerAngles({0, 30, 0});
  Frames(2);
  EXPECT_NEAR(cam().eulerAngles().y, 30, 1e-3f);  // no target: rotation left to the animation
}

TEST_F(LevelStartCutsceneTest, MotionsWithoutTargetStayPut) {
  shot->Target = nullptr;
  for (CutSceneType type : {CutSceneType::lerpFwd, CutSceneType::slerp, CutSceneType::rotateAround}) {
    shot->cutSceneType = type;
    cam().SetPosition({1, 2, 3});
    Frames(2);
    ExpectNear(cam().position(), {1, 2, 3});
  }
  // A null target is an accepted state, so it must not fill the log.
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wm

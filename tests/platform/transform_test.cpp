// Transforms and rotations: parenting, look-at, orbiting, point/direction mapping, Euler angles.

#include <cmath>
#include <ostream>

#include "engine_fixture.h"

namespace wm {

namespace {

using testing::EngineTest;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  // The tolerance is a distance: the length of a - b is compared, not each component. A NaN
  // component makes the comparison false, so a broken vector is reported as a failure.
  if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

// Same rotation (q and -q are the same rotation).
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolDeg = 0.01f) {
  // The angle is in degrees, and the default tolerance of 0.01 leaves room for float error in
  // composed rotations.
  float angle = Quaternion::Angle(a, b);
  if (angle <= tolDeg) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

class TransformTest : public EngineTest {
 protected:
  // A parent placed off the origin, turned and scaled, so no mapping is trivially right.
  GameObject* MakeParent() {
    GameObject* p = Make("Parent");
    // With this pose a parent-local point (x, y, z) lands at world (1 + 2z, 2 + 2y, 3 - 2x). The
    // expected numbers in the tests below follow from that, so changing a value here means
    // recomputing them.
    p->transform().localPosition = {1, 2, 3};
    p->transform().localRotation = Quaternion::Euler(0, 90, 0);
    p->transform().localScale = {2, 2, 2};
    return p;
  }
};

TEST_F(TransformTest, AxesFollowTheConventions) {
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));  // yaw right
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));   // pitch down
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));       // roll
  // z first, then x, then y.
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward()));
  // Pitch leaves right alone and yaw then turns it to back. With yaw applied first, right would
  // become back and the pitch would lift it to up, so the result tells the two orders apart.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::right(), Vector3::back()));
}

TEST_F(TransformTest, ParentingKeepsTheWorldPoseOrTheLocalOne) {
  // Both runs share one engine and create objects with the same names, which is harmless here
  // because they are reached by pointer and not looked up by name.
  for (bool keepWorld : {true, false}) {
    SCOPED_TRACE(keepWorld ? "world pose stays" : "local pose stays");
    GameObject* parent = MakeParent();
    GameObject* child = Make("Child");
    Transform& t = child->transform();
    t.localPosition = {5, 0, 0};
    t.localRotation = Quaternion::Euler(10, 20, 30);
    t.localScale = {4, 4, 4};
    // The child is still a root at this point, so the local values set above are its world pose
    // too. That makes them the expected world values when keepWorld is true.
    t.SetParent(&parent->transform(), keepWorld);
    EXPECT_EQ(t.parent(), &parent->transform());
    if (keepWorld) {
      EXPECT_TRUE(Near(t.position(), {5, 0, 0}));
      EXPECT_TRUE(SameRotation(t.rotation(), Quaternion::Euler(10, 20, 30)));
      EXPECT_TRUE(Near(t.lossyScale(), {4, 4, 4}));
      // Undoing the yaw turns (4,-2,-3) into (3,-2,4), and halving it for the parent's scale gives
      // (1.5,-1,2).
      EXPECT_TRUE(Near(t.localPosition, {1.5f, -1, 2}));  // (5,0,0) - (1,2,3) = (4,-2,-3), un-yawed, halved
    } else {
      EXPECT_TRUE(Near(t.localPosition, {5, 0, 0}));
      EXPECT_TRUE(Near(t.position(), {1, 2, 3 - 10}));  // yaw 90 turns +x into -z, scale 2
      // The local scale of 4 is kept and multiplied by the parent's 2. In the other branch the
      // local scale has to drop to 2 for the world scale to stay 4.
      EXPECT_TRUE(Near(t.lossyScale(), {8, 8, 8}));
    }
    // Back to the root keeping the world pose.
    Vector3 world = t.position();
    // With the flag left out, the world pose must be kept. The second run shows the difference:
    // the world position is (1,2,-7) while the local one is (5,0,0).
    t.SetParent(nullptr);
    EXPECT_TRUE(Near(t.position(), world));
    EXPECT_EQ(t.parent(), nullptr);
  }
}

TEST_F(TransformTest, ReparentingUnderItsOwnChildIsRefused) {
  GameObject* a = Make("A");
  GameObject* b = Make("B", a);
  // B is already under A, so accepting this would close a loop and any walk up the parents would
  // not end. The call leaves both links as they were.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpTowardWorldUp) {
  struct Case {
    Vector3 from, target, worldUp;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 5}, Vector3::up()},  {{0, 0, 0}, {3, 0, 3}, Vector3::up()},
      {{1, 1, 1}, {-4, 6, 2}, Vector3::up()}, {{0, 0, 0}, {0, -2, 1}, Vector3::up()},
      {{0, 0, 0}, {0, 0, -5}, Vector3::up()}, {{0, 0, 0}, {0, 5, 5}, Vector3::right()},
      {{0, 0, 0}, {0, 10, 0}, Vector3::up()},  // straight up: any roll, but a valid rotation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << " at " << c.target);
    // A fresh root object per case means localPosition is the world position and no roll carries
    // over from the case before.
    Transform& t = Make("Eye")->transform();
    t.localPosition = c.from;
    t.LookAt(c.target, c.worldUp);
    Vector3 dir = (c.target - c.from).normalized();
    EXPECT_TRUE(Near(t.forward(), dir));
    EXPECT_NEAR(Vector3::Dot(t.right(), t.up()), 0, 1e-4f);
    EXPECT_NEAR(t.up().magnitude(), 1, 1e-4f);
    // When the view direction is within about 8 degrees of worldUp, roll is not well defined, so
    // the checks are skipped. Looking straight up gives a dot of 1 and is skipped; the steep
    // (0,-2,1) gives about 0.89 and is checked.
    if (std::fabs(Vector3::Dot(dir, c.worldUp)) < 0.99f) {
      EXPECT_NEAR(Vector3::Dot(t.right(), c.worldUp), 0, 1e-4f) << "no roll";
      // A level right axis alone would also accept a view rolled by 180 degrees; the sign of this
      // dot rules that out.
      EXPECT_GT(Vector3::Dot(t.up(), c.worldUp), 0) << "not upside down";
    }
  }
}

TEST_F(TransformTest, LookAtFromUnderARotatedParent) {
  GameObject* parent = MakeParent();
  Transform& t = Make("Eye", parent)->transform();
  // The target is a world point, but the stored rotation is relative to the yawed parent. Writing
  // the world rotation straight into the local one would add the parent's 90 degrees a second
  // time.
  t.LookAt(Vector3{10, 2, 3});
  EXPECT_TRUE(Near(t.forward(), (Vector3{10, 2, 3} - t.position()).normalized()));
}

TEST_F(TransformTest, RotateAroundMovesAndTurnsAboutAWorldPointAndAxis) {
  Transform& t = Make("Moon")->transform();
  t.localPosition = {2, 0, 0};
  // The offset from the pivot is (1,0,0). A yaw of 90 turns it into (0,0,-1), and adding the pivot
  // back gives (1,0,-1).
  t.RotateAround({1, 0, 0}, Vector3::up(), 90);
  EXPECT_TRUE(Near(t.position(), {1, 0, -1}));
  EXPECT_TRUE(SameRotation(t.rotation(), Quaternion::Euler(0, 90, 0)));
  // 90 + 270 is a full turn, so the position returns to where it started.
  t.RotateAround({1, 0, 0}, Vector3::up(), 270);
  EXPECT_TRUE(Near(t.position(), {2, 0, 0}));
  t.RotateAround({0, 0, 0}, {0, 0, 2}, 90);  // the axis need not be unit length
  EXPECT_TRUE(Near(t.position(), {0, 2, 0}));
}

TEST_F(TransformTest, PointsAndDirectionsMapThroughTheChain) {
  GameObject* parent = MakeParent();
  Transform& t = Make("Child", parent)->transform();
  t.localPosition = {0, 1, 0};
  t.localRotation = Quaternion::Euler(90, 0, 0);
  // Child's local +z points down in the parent, the parent's yaw keeps down down.
  EXPECT_TRUE(Near(t.TransformDirection(Vector3::forward()), Vector3::down()));
  // The vector keeps its length of 3 although the parent is scaled by 2.
  EXPECT_TRUE(Near(t.TransformDirection({0, 0, 3}), {0, -3, 0}));  // directions ignore scale
  // The local offset (0,1,0) is doubled to (0,2,0), the yaw leaves it vertical, and the parent's
  // (1,2,3) is added.
  EXPECT_TRUE(Near(t.position(), {1, 4, 3}));
  // Local +z points down and one unit is two in the world, so the point is 2 below (1,4,3).
  EXPECT_TRUE(Near(t.TransformPoint({0, 0, 1}), {1, 2, 3}));  // scale 2 applies to points
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-7, 0.5f, 4}}) {
    EXPECT_TRUE(Near(t.InverseTransformPoint(t.TransformPoint(p)), p));
    EXPECT_TRUE(Near(t.InverseTransformDirection(t.TransformDirection(p)), p));
  }
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
  Transform& t = Make("Car")->transform();
  t.SetEulerAngles({0, 90, 0});
  t.Translate({0, 0, 1});  // own forward is world right
  EXPECT_TRUE(Near(t.position(), {1, 0, 0}));
  t.Translate({0, 0, 1}, Space::World);
  EXPECT_TRUE(Near(t.position(), {1, 0, 1}));
  t.Rotate({90, 0, 0});  // pitch about its own right (world -z)
  EXPECT_TRUE(Near(t.forward(), Vector3::down()));
  // Forward already lies along the world's vertical axis, so this turn leaves it alone and moves
  // just right, from -z to -x. The same turn about the object's own up axis would have swung
  // forward away from down.
  t.Rotate({0, 90, 0}, Space::World);
  EXPECT_TRUE(Near(t.forward(), Vector3::down()));
  EXPECT_TRUE(Near(t.right(), {-1, 0, 0}));
}

TEST_F(TransformTest, EulerAnglesRoundTripIncludingGimbalLock) {
  const Vector3 cases[] = {
      {0, 0, 0},   {30, 45, 60}, {-30, 200, 10}, {10, -170, 300}, {0, 180, 0},      {180, 0, 0},
      {0, 0, 180}, {45, 90, 0},  {89, 30, 20},   {89.5f, 30, 20}, {89.9f, -60, 45}, {-89.5f, 30, 20},
      {90, 0, 0},  {90, 30, 0},  {90, 30, 20},   {-90, 10, 40},   {270, 0, 15},     {400, -720, 30},
  };
  for (Vector3 e : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << e);
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      // Angles are reported in 0 up to but not including 360, so -30 comes back as 330.
      EXPECT_GE(a, 0);
      EXPECT_LT(a, 360);
    }
    // Rotations are compared because several angle triples can name the same one. At pitch 90 just
    // yaw minus roll counts: (90,30,20) is the same rotation as (90,10,0).
    EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 0.02f));
    // Away from gimbal lock with the pitch in -90..90 the angles themselves come back.
    float pitch = std::remainder(e.x, 360.0f);
    // The pitch is first folded into -180..180: 400 becomes 40 and is checked, while 270 becomes
    // -90 and 180 stays 180, so both are skipped.
    if (std::fabs(pitch) < 89) {
      // The difference is taken around the circle, so -170 and 190 count as equal.
      auto same = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)) < 0.01f; };
      EXPECT_TRUE(same(back.x, e.x) && same(back.y, e.y) && same(back.z, e.z)) << "got " << back;
    }
  }
}

TEST_F(TransformTest, LocalAndWorldEulerAnglesUnderAParent) {
  GameObject* parent = MakeParent();
  Transform& t = Make("Child", parent)->transform();
  t.SetLocalEulerAngles({0, 30, 0});
  // Yaws about the same axis add up: 90 from the parent and 30 local give 120.
  EXPECT_TRUE(Near(t.eulerAngles(), {0, 120, 0}, 1e-3f));
  t.SetEulerAngles({0, 10, 0});
  // The local yaw is 10 - 90 = -80, reported as 280.
  EXPECT_TRUE(Near(t.localEulerAngles(), {0, 280, 0}, 1e-3f));
}

}  // namespace
}  // namespace wm

namespace wm {
namespace {

// Failing comparisons of math values print them, not their bytes.
TEST(MathPrinting, ValuesPrintReadably) {
  EXPECT_EQ(::testing::PrintToString(Vector3{1, 2.5f, -3}), "(1, 2.5, -3)");
  EXPECT_EQ(::testing::PrintToString(Vector2{4, 5}), "(4, 5)");
  // Just the start is compared, because y is sin 45 degrees, about 0.707, and its later digits
  // depend on the print precision.
  EXPECT_EQ(::testing::PrintToString(Quaternion::Euler(0, 90, 0)).substr(0, 6), "(0, 0.");
  EXPECT_NE(::testing::PrintToString(Quaternion::Euler(0, 90, 0)).find("euler (0, 90, 0)"), std::string::npos);
  EXPECT_EQ(::testing::PrintToString(Color{1, 0.5f, 0, 1}), "rgba(1, 0.5, 0, 1)");
  EXPECT_EQ(::testing::PrintToString(Color32{255, 128, 0, 255}), "rgba32(255, 128, 0, 255)");
}

}  // namespace
}  // namespace wm

/*
 * Drives a PhysicsWorld through its public calls and checks the events, query results and poses
 * that come back. Tests place bodies through the fixture's Add and Move, or a BodyDesc of their
 * own, then advance time with Integrate or MoveCharacter. Step reports what changed since the Step
 * before it, so the number and order of Step calls is part of what the event tests assert.
 * Expected values are worked out by hand from simple geometry. Where shapes are random, a second
 * route to the same answer serves as the reference: Touches against Collide, or the world's
 * results against a loop over the bodies.
 */
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace wm {
namespace {

using Kind = PhysicsEventKind;

Pose At(Vector3 p, Quaternion r = Quaternion::identity()) { return {p, r, Vector3::one()}; }

// A small world and shorthands for the bodies the tests place in it.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  // Bodies added here get distinct user pointers up to the 64th, after which the tags wrap around
  // and repeat. A test that tells bodies apart by user pointer must stay within 64.
  BodyId Add(Shape shape, Vector3 at, bool trigger = false, uint32_t layer = 0, BodyKind kind = BodyKind::Collider,
             Quaternion rotation = Quaternion::identity()) {
    BodyDesc d;
    d.shape = shape;
    d.pose = At(at, rotation);
    d.trigger = trigger;
    d.layer = layer;
    d.kind = kind;
    d.user = &tags_[tagCount_++ % 64];
    return world_.AddBody(d);
  }
  BodyId TriggerBox(Vector3 at, Vector3 half = {1, 1, 1}) { return Add(Shape::Box(half), at, true); }
  BodyId SolidSphere(Vector3 at, float r = 0.3f) { return Add(Shape::Sphere(r), at); }
  // Goes through At, so a move also resets the rotation to identity and the scale to one. Use
  // SetPose directly for a turned or scaled body.
  void Move(BodyId id, Vector3 to) { world_.SetPose(id, At(to)); }

  // Kinds of this step's events, in order.
  std::vector<Kind> StepKinds() {
    // Calling this advances the world by one step, so two calls in a row look at two different
    // steps. The events themselves can still be read afterwards through Events().
    std::vector<Kind> kinds;
    for (const PhysicsEvent& e : world_.Step()) kinds.push_back(e.kind);
    return kinds;
  }

  PhysicsWorld world_;
  int tags_[64] = {};
  int tagCount_ = 0;
};

// ---- trigger events --------------------------------------------------------------------

TEST_F(PhysicsWorldTest, SphereCrossingBoxEntersStaysEveryStepThenExits) {
  BodyId box = TriggerBox({0, 0, 0});
  BodyId ball = SolidSphere({-3, 0, 0});
  std::vector<std::vector<Kind>> seen;
  // Steps of 0.5 are exact in float, so the loop runs exactly 13 times and entry i of seen belongs
  // to x = -3 + 0.5 * i.
  for (float x = -3.0f; x <= 3.0f; x += 0.5f) {
    Move(ball, {x, 0, 0});
    seen.push_back(StepKinds());
    // Exit events are checked here too: they must still carry both ids and both user pointers.
    if (!world_.Events().empty()) {
      const PhysicsEvent& e = world_.Events()[0];
      EXPECT_EQ(e.a, box);
      EXPECT_EQ(e.b, ball);
      EXPECT_EQ(e.userA, world_.GetUser(box));
      EXPECT_EQ(e.userB, world_.GetUser(ball));
      EXPECT_FALSE(e.bIsTrigger);
    }
  }
  // Overlap while |x| <= 1.3: x = -1 .. 1 (5 steps).
  std::vector<std::vector<Kind>> want(13);
  // x = -1 is entry 4, since (-1 + 3) / 0.5 = 4. The first clear position on the far side is x =
  // 1.5, entry 9, because 1.5 is more than the half width 1 plus the radius 0.3.
  want[4] = {Kind::Enter};
  for (int i = 5; i <= 8; ++i) want[i] = {Kind::Stay};
  want[9] = {Kind::Exit};
  EXPECT_EQ(seen, want);
}

enum class Leave { Disable, Remove };
struct LeaveCase {
  Leave how;
  bool theTrigger;  // which side leaves: the trigger or the other body
};

// Joins the fixture with a parameter, so each case starts from its own new world and empty event
// history.
class PhysicsWorldLeaveInside : public PhysicsWorldTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsWorldLeaveInside, GivesNoExitAndEntersAgainWhenBack) {
  BodyId box = TriggerBox({0, 0, 0});
  BodyId ball = SolidSphere({0, 0, 0});
  ASSERT_EQ(StepKinds(), std::vector<Kind>{Kind::Enter});
  // A reference, not a copy: when the removed body is replaced below, box or ball itself takes the
  // new id and the final checks on a and b compare against the right body.
  BodyId& leaver = GetParam().theTrigger ? box : ball;
  if (GetParam().how == Leave::Disable) {
    world_.SetEnabled(leaver, false);
    EXPECT_TRUE(StepKinds().empty());
    // The second quiet step shows that the Exit is not merely delayed by one step.
    EXPECT_TRUE(StepKinds().empty());
    world_.SetEnabled(leaver, true);
  } else {
    // Keeps the stale id, as leaver is about to be overwritten with the replacement's id.
    BodyId old = leaver;
    world_.RemoveBody(leaver);
    EXPECT_TRUE(StepKinds().empty());
    // The stale id is a harmless no-op, also after its slot is reused.
    leaver = GetParam().theTrigger ? TriggerBox({0, 0, 0}) : SolidSphere({0, 0, 0});
    EXPECT_FALSE(world_.IsValid(old));
    EXPECT_NE(old, leaver);
    world_.SetPose(old, At({50, 0, 0}));
    world_.SetEnabled(old, false);
    // An unchanged position shows that SetPose through the old id did not reach the new body. That
    // SetEnabled did not reach it either follows from the Enter below, which a disabled body would
    // not give.
    EXPECT_EQ(world_.GetPose(leaver).position, Vector3(0, 0, 0));
  }
  // The pair has to begin afresh with Enter, not carry on with Stay, although the shapes lie
  // exactly where they were before the break.
  const std::vector<PhysicsEvent>& events = world_.Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::Enter);
  EXPECT_EQ(events[0].a, box);
  EXPECT_EQ(events[0].b, ball);
  EXPECT_EQ(StepKinds(), std::vector<Kind>{Kind::Stay});
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, PhysicsWorldLeaveInside,
                         ::testing::Values(LeaveCase{Leave::Disable, false}, LeaveCase{Leave::Disable, true},
                                           LeaveCase{Leave::Remove, false}, LeaveCase{Leave::Remove, true}));

TEST_F(PhysicsWorldTest, DisabledWhileInsideThenEnabledOutsideReportsNothing) {
  TriggerBox({0, 0, 0});
  BodyId ball = SolidSphere({0, 0, 0});
  world_.Step();
  world_.SetEnabled(ball, false);
  world_.Step();
  // The pose is changed while the body is disabled and has to count once it is enabled. At x = 10
  // the ball is far from the box, and the overlap of the first step must not come back as a late
  // Exit.
  Move(ball, {10, 0, 0});
  world_.SetEnabled(ball, true);
  EXPECT_TRUE(StepKinds().empty());
}

TEST_F(PhysicsWorldTest, TriggersMeetSolidsAndTriggersButSolidCollidersNeverReport) {
  // Along x the volume spans -1..1, the zone 0.7..1.7 and the wall -1.7..-0.7, so both reach 0.3
  // into the volume. The last box spans -2.6..-1.6: it overlaps the wall by 0.1 but stays clear of
  // the volume.
  BodyId volume = TriggerBox({0, 0, 0});
  BodyId zone = Add(Shape::Sphere(0.5f), {1.2f, 0, 0}, /*trigger=*/true);
  BodyId wall = Add(Shape::Box({0.5f, 0.5f, 0.5f}), {-1.2f, 0, 0});
  Add(Shape::Box({0.5f, 0.5f, 0.5f}), {-2.1f, 0, 0});  // solid touching the wall: no event
  const std::vector<PhysicsEvent>& events = world_.Step();
  ASSERT_EQ(events.size(), 2u);
  // Pairs in slot order: (volume, zone) then (volume, wall).
  EXPECT_EQ(events[0].kind, Kind::Enter);
  EXPECT_EQ(events[0].a, volume);
  EXPECT_EQ(events[0].b, zone);
  EXPECT_TRUE(events[0].bIsTrigger);
  EXPECT_EQ(events[1].a, volume);
  EXPECT_EQ(events[1].b, wall);
  EXPECT_FALSE(events[1].bIsTrigger);
  // A solid and a trigger: the trigger is `a` whatever the slot order.
  BodyId later = Add(Shape::Sphere(0.3f), {0, 3, 0}, true);
  // The wall has the lower slot but is solid, so it must be reported as b. Moving it also ends its
  // overlap with the volume, which is why the loop below picks out the Enter events and passes
  // over the others.
  Move(wall, {0, 3, 0});
  bool found = false;
  for (const PhysicsEvent& e : world_.Step())
    if (e.kind == Kind::Enter) {
      EXPECT_EQ(e.a, later);
      EXPECT_EQ(e.b, wall);
      found = true;
    }
  EXPECT_TRUE(found);
}

// ---- oriented boxes --------------------------------------------------------------------

struct OverlapCase {
  const char* name;
  Shape other;
  Vector3 at;
  Quaternion rotation;
  bool overlaps;
};

TEST_F(PhysicsWorldTest, BoxTurned45DegreesOverlapsByItsRealShape) {
  // Unit-half box turned 45 degrees about y: a diamond reaching 1.414 along x and z, while
  // its bounds cover the whole square of +-1.414.
  const Quaternion yaw45 = Quaternion::Euler(0, 45, 0);
  // The diamond is |x| + |z| <= 1.414. A point at (0.8, 0.8) lies (1.6 - 1.414) / 1.414 = 0.13 off
  // the face, beyond radius 0.1, while (0.78, 0.78) lies 0.10 off, within radius 0.2. Two diamonds
  // meet when their centres are less than 2 apart along the diagonal: offset 2.0 gives 2.83,
  // clear, and 1.3 gives 1.84, overlapping. An unturned box at 2.3 begins at x = 1.3, inside the
  // tip.
  const OverlapCase cases[] = {
      {"sphere at the corner tip", Shape::Sphere(0.1f), {1.3f, 0, 0}, {}, true},
      {"sphere in the bounds' empty corner", Shape::Sphere(0.1f), {1.0f, 0, 1.0f}, {}, false},
      {"sphere just off a face", Shape::Sphere(0.1f), {0.8f, 0, 0.8f}, {}, false},
      {"sphere touching a face", Shape::Sphere(0.2f), {0.78f, 0, 0.78f}, {}, true},
      {"box past the tip", Shape::Box({1, 1, 1}), {2.3f, 0, 0}, {}, true},
      {"box clear of the tip", Shape::Box({1, 1, 1}), {2.5f, 0, 0}, {}, false},
      {"box in the bounds' corner", Shape::Box({1, 1, 1}), {2.2f, 0, 2.2f}, {}, false},
      {"two diamonds edge to edge", Shape::Box({1, 1, 1}), {2.0f, 0, 2.0f}, yaw45, false},
      {"two diamonds overlapping", Shape::Box({1, 1, 1}), {1.3f, 0, 1.3f}, yaw45, true},
      {"box tilted on x, clear", Shape::Box({1, 1, 1}), {0, 2.3f, 2.3f}, Quaternion::Euler(45, 0, 0), false},
      {"box tilted on x, overlapping", Shape::Box({1, 1, 1}), {0, 1.8f, 1.8f}, Quaternion::Euler(45, 0, 0), true},
  };
  for (const OverlapCase& c : cases) {
    // A world per case keeps the pair alone, so any event from the single Step can only mean that
    // these two shapes overlap.
    PhysicsWorld world;
    BodyDesc volume;
    volume.shape = Shape::Box({1, 1, 1});
    volume.pose = At({}, yaw45);
    volume.trigger = true;
    world.AddBody(volume);
    BodyDesc other;
    other.shape = c.other;
    other.pose = At(c.at, c.rotation);
    world.AddBody(other);
    EXPECT_EQ(!world.Step().empty(), c.overlaps) << c.name;
  }
}

// An unrotated box skips projecting onto its axes; the answers must be the very same
// (bit for bit) as the projected ones, and Touches must agree with Collide.
TEST_F(PhysicsWorldTest, UnrotatedBoxShortcutGivesTheProjectedAnswers) {
  // Scale applies to both half size and offset. In x the half size is 1 * 2 = 2 and the centre 1 +
  // 0.5 * 2 = 2, in z the half size is 2 * 0.75 = 1.5 about 3.
  Pose pose{{1, 2, 3}, Quaternion::identity(), {2, 1, 0.75f}};
  WorldShape box = MakeWorldShape(Shape::Box({1, 1, 2}, {0.5f, 0, 0}), pose);
  ASSERT_TRUE(box.unrotated);
  WorldShape projected = box;
  // Only the flag differs between the two copies, so Collide takes the projecting path for the
  // same geometry.
  projected.unrotated = false;
  // Box spans x 0..4, y 1..3, z 1.5..4.5; the sphere's radius is 0.5.
  const Vector3 centres[] = {
      {2, 2, 3},           // deep inside
      {3.9f, 2, 3},        // inside, near the +x face
      {2, 1.05f, 3},       // inside, near the -y face
      {2, 2, 4.4f},        // inside, near the +z face
      {4.3f, 2, 3},        // outside a face, touching
      {4.5f, 2, 3},        // exactly one radius off a face
      {4.6f, 2, 3},        // just clear of a face
      {2, 2, 4.8f},        // off the +z face, touching
      {2, 2, 5.1f},        // off the +z face, clear
      {4.3f, 3.3f, 3},     // off an edge, touching
      {4.4f, 3.4f, 4.9f},  // off a corner, clear
      {4.2f, 3.2f, 4.7f},  // off a corner, touching
      {0, 2, 3},           // on a face
      {0, 1, 1.5f},        // on a corner
  };
  for (Vector3 c : centres) {
    WorldShape ball = MakeWorldShape(Shape::Sphere(0.5f), At(c));
    // No expected answer is written down, only that both paths agree. That matters most for the
    // centre exactly one radius off a face, where a rounding difference would flip the result.
    for (float margin : {0.0f, 0.01f}) {
      Contact fast{}, slow{};
      bool hitFast = Collide(ball, box, margin, &fast);
      bool hitSlow = Collide(ball, projected, margin, &slow);
      EXPECT_EQ(hitFast, hitSlow) << c.x << "," << c.y << "," << c.z;
      // Contacts are compared only after two hits, as a miss gives no contact to compare.
      // EXPECT_EQ is deliberate, since a tolerance would hide a difference in the last bit.
      if (hitFast && hitSlow) {
        EXPECT_EQ(fast.normal, slow.normal) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(fast.depth, slow.depth) << c.x << "," << c.y << "," << c.z;
      }
      EXPECT_EQ(Touches(ball, box, margin), hitSlow) << c.x << "," << c.y << "," << c.z;
      // The same pair with its arguments swapped: the order must not change the answer.
      EXPECT_EQ(Touches(box, ball, margin), hitSlow) << c.x << "," << c.y << "," << c.z;
      EXPECT_EQ(Touches(ball, projected, margin), hitSlow) << c.x << "," << c.y << "," << c.z;
    }
  }
}

TEST_F(PhysicsWorldTest, TouchesAgreesWithCollideForEveryPairOfKinds) {
  // The fixed seed makes the generator repeat its sequence, so a failing index i can be looked up
  // again on the same standard library.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-2, 2), size(0.2f, 1.5f), angle(0, 360);
  auto random = [&](int kind) {
    Shape s = kind == 0   ? Shape::Box({size(rng), size(rng), size(rng)})
              : kind == 1 ? Shape::Sphere(size(rng))
                          : Shape::Capsule(size(rng) * 0.5f, size(rng) * 2);
    // Every other box stays unrotated.
    Quaternion q = kind == 0 && rng() % 2 ? Quaternion::identity() : Quaternion::Euler(angle(rng), angle(rng), 0);
    return MakeWorldShape(s, At({pos(rng), pos(rng), pos(rng)}, q));
  };
  int hits = 0, misses = 0;
  for (int i = 0; i < 900; ++i) {
    // i % 3 and i / 3 % 3 together run through all nine ordered pairs of kinds every nine rounds,
    // so 900 rounds give each pair 100 tries.
    WorldShape a = random(i % 3), b = random(i / 3 % 3);
    Contact c;
    bool want = Collide(a, b, 0, &c);
    EXPECT_EQ(Touches(a, b, 0), want) << i;
    (want ? hits : misses)++;
  }
  // Agreement would mean little if nearly all pairs hit or nearly all missed, so both outcomes
  // must be common.
  EXPECT_GT(hits, 100);
  EXPECT_GT(misses, 100);
}

TEST_F(PhysicsWorldTest, ScaleStretchesBoxesAndSpheresTakeTheLargestAxis) {
  BodyDesc box;
  box.shape = Shape::Box({0.5f, 0.5f, 0.5f}, {0, 1, 0});
  box.pose = {{0, 0, 0}, Quaternion::identity(), {4, 2, 1}};
  world_.AddBody(box);
  // Centre offset scales too: the box spans y 1..3 and x -2..2.
  EXPECT_EQ(world_.OverlapSphere({1.9f, 2.9f, 0}, 0.01f).size(), 1u);
  // With an unscaled offset the box would span y 0..2 instead, and both probes would give the
  // opposite answer.
  EXPECT_TRUE(world_.OverlapSphere({1.9f, 0.9f, 0}, 0.01f).empty());
  BodyDesc ball;
  ball.shape = Shape::Sphere(0.5f);
  // The largest scale, 3, gives a radius of 0.5 * 3 = 1.5 in every direction. The probe at x =
  // 11.4 therefore lies inside, although the scale along x is only 1.
  ball.pose = {{10, 0, 0}, Quaternion::identity(), {1, 3, 1}};
  world_.AddBody(ball);
  EXPECT_EQ(world_.OverlapSphere({11.4f, 0, 0}, 0.01f).size(), 1u);
}

// ---- queries ---------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, RaycastFindsNearestMatchingBody) {
  BodyId near = Add(Shape::Box({0.5f, 0.5f, 0.5f}), {0, 0, 5}, false, 0);
  BodyId mid = Add(Shape::Sphere(1.0f), {0, 0, 10}, false, 1);
  BodyId far = Add(Shape::Box({0.5f, 0.5f, 0.5f}), {0, 0, 100}, false, 2);
  BodyId veil = Add(Shape::Box({2, 2, 0.1f}), {0, 0, 3}, true, 0);
  BodyId around = Add(Shape::Sphere(0.5f), {0, 0, 0}, false, 0);  // contains the origin
  // A null want means that no hit is expected, and distance and normal are then ignored.
  struct Case {
    const char* name;
    float maxDistance;
    uint32_t mask;
    bool hitTriggers;
    BodyId want;
    float distance;
    Vector3 normal;
  };
  // Bit n of the mask admits layer n, so ~1u drops near, veil and around together. Distances run
  // to the front face: 5 - 0.5 = 4.5 for near, 3 - 0.1 = 2.9 for veil. No case expects around, as
  // a ray that starts inside a body does not hit it.
  const Case cases[] = {
      {"nearest solid", 1000, ~0u, false, near, 4.5f, {0, 0, -1}},
      {"trigger when asked", 1000, ~0u, true, veil, 2.9f, {0, 0, -1}},
      {"layer 0 masked out", 1000, ~1u, false, mid, 9.0f, {0, 0, -1}},
      {"only layer 2, many cells away", 1000, 1u << 2, false, far, 99.5f, {0, 0, -1}},
      {"infinite distance", INFINITY, 1u << 2, false, far, 99.5f, {0, 0, -1}},
      {"too short", 4.0f, ~0u, false, BodyId{}, 0, {}},
      {"empty mask", 1000, 0u, false, BodyId{}, 0, {}},
  };
  for (const Case& c : cases) {
    // The direction has length 2 on purpose. Distances must still come out in world units, and the
    // limit of 4.0 must not reach the box at 4.5, as it would if it counted in lengths of the
    // direction.
    auto hit = world_.Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, c.hitTriggers);
    if (c.want.IsNull()) {
      EXPECT_FALSE(hit) << c.name;
      continue;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->body, c.want) << c.name;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
    // The ray runs from the origin along +z, so the z of the hit point equals the distance.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(Vector3::Distance(hit->normal, c.normal), 0, 1e-4f) << c.name;
    EXPECT_EQ(hit->user, world_.GetUser(c.want)) << c.name;
  }
  // From outside, the sphere around the origin is hit like any other.
  auto back = world_.Raycast({0, 0, -5}, {0, 0, 1});
  ASSERT_TRUE(back);
  EXPECT_EQ(back->body, around);
  EXPECT_NEAR(back->distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsWorldTest, RaycastHitsTurnedBoxOnItsSlantedFace) {
  Add(Shape::Box({1, 1, 1}), {0, 0, 0}, false, 0, BodyKind::Collider, Quaternion::Euler(0, 45, 0));
  auto hit = world_.Raycast({-5, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5 - std::sqrt(2.0f), 1e-4f);
  // Tip of the diamond: both faces meet there; either normal faces back toward -x.
  EXPECT_LT(hit->normal.x, -0.7f);
  // At z = 0.5 the ray misses the tip and meets one face only, the one toward -x and +z, so here
  // the normal is certain: (-0.707, 0, 0.707).
  auto slanted = world_.Raycast({-5, 0, 0.5f}, {1, 0, 0});
  ASSERT_TRUE(slanted);
  EXPECT_NEAR(slanted->normal.x, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(slanted->normal.z, std::sqrt(0.5f), 1e-4f);
}

TEST_F(PhysicsWorldTest, LinecastStopsAtItsEndAndOverlapSphereFiltersLayers) {
  BodyId wall = Add(Shape::Box({0.5f, 0.5f, 0.5f}), {0, 0, 5}, false, 3);
  BodyId crate = Add(Shape::Sphere(0.5f), {2, 0, 5}, false, 4);
  // The wall's front face is at z = 4.5, past the end of this line at z = 4.
  EXPECT_FALSE(world_.Linecast({0, 0, 0}, {0, 0, 4}));
  auto hit = world_.Linecast({0, 0, 0}, {0, 0, 6});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, wall);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  // The crate is on layer 4 but spans x 1.5..2.5, so with the wall masked out the line along x = 0
  // meets nothing.
  EXPECT_FALSE(world_.Linecast({0, 0, 0}, {0, 0, 6}, 1u << 4));
  // A line of zero length has no direction and must simply give no hit.
  EXPECT_FALSE(world_.Linecast({1, 1, 1}, {1, 1, 1}));
  // The whole vector is compared, so the order counts as well: the wall was added first and comes
  // first.
  EXPECT_EQ(world_.OverlapSphere({1, 0, 5}, 1.0f), (std::vector<BodyId>{wall, crate}));
  EXPECT_EQ(world_.OverlapSphere({1, 0, 5}, 1.0f, 1u << 4), std::vector<BodyId>{crate});
  world_.SetEnabled(crate, false);
  EXPECT_EQ(world_.OverlapSphere({1, 0, 5}, 1.0f), std::vector<BodyId>{wall});
}

// ---- character -------------------------------------------------------------------------

class PhysicsWorldCharacter : public PhysicsWorldTest {
 protected:
  void SetUp() override {
    Add(Shape::Box({20, 0.5f, 20}), {0, -0.5f, 0});  // floor, top at y = 0
    // The capsule is 2 tall in all, round ends included, so its centre rests at y = 1 with the
    // lower end just on the floor.
    hero_ = Add(Shape::Capsule(0.5f, 2.0f), {0, 1.0f, 0}, false, 0, BodyKind::Character);
  }
  BodyId hero_;
};

TEST_F(PhysicsWorldCharacter, FallsOntoFloorAndIsGrounded) {
  world_.SetPose(hero_, At({0, 3, 0}));
  MoveResult r;
  // The drop is 2 units at 0.3 a move, so six moves cover 1.8 and the seventh lands. The limit of
  // 20 only keeps a failure from looping forever.
  for (int i = 0; i < 20 && !r.Grounded(); ++i) r = world_.MoveCharacter(hero_, {0, -0.3f, 0});
  EXPECT_TRUE(r.Grounded());
  EXPECT_FALSE(r.Has(CollisionFlag::Sides));
  EXPECT_NEAR(r.position.y, 1.0f, 1e-4f);
  EXPECT_EQ(world_.GetPose(hero_).position, r.position);
  // Moving flat without pressing down touches nothing.
  EXPECT_EQ(world_.MoveCharacter(hero_, {0.1f, 0, 0}).flags, 0);
}

TEST_F(PhysicsWorldCharacter, IsBlockedByThinWallWithoutTunnelling) {
  // The wall is 0.1 thick and the move below is 5 long, so a check of the end position alone would
  // find the hero already beyond it. The small downward part presses the hero onto the floor,
  // which is what makes it grounded.
  Add(Shape::Box({0.05f, 2, 5}), {3, 1, 0});                      // thin wall
  Add(Shape::Box({0.5f, 2, 5}), {1.5f, 1, 0}, /*trigger=*/true);  // passes through
  MoveResult r = world_.MoveCharacter(hero_, {5, -0.05f, 0});
  EXPECT_NEAR(r.position.x, 3 - 0.05f - 0.5f, 1e-4f);
  EXPECT_NEAR(r.position.y, 1.0f, 1e-4f);
  EXPECT_TRUE(r.Has(CollisionFlag::Sides));
  EXPECT_TRUE(r.Grounded());
  // Sliding: pushing diagonally into the wall still moves along it.
  MoveResult slide = world_.MoveCharacter(hero_, {1, 0, 1});
  EXPECT_NEAR(slide.position.x, 2.45f, 1e-4f);
  EXPECT_NEAR(slide.position.z, 1.0f, 1e-4f);
}

TEST_F(PhysicsWorldCharacter, OnlyCharactersAreMovedAndTriggersSeeThem) {
  BodyId crate = Add(Shape::Box({0.5f, 0.5f, 0.5f}), {5, 0.5f, 0});
  // A body that is not a character stays put and its present position is returned. A null id gives
  // a zero position.
  EXPECT_EQ(world_.MoveCharacter(crate, {1, 0, 0}).position, Vector3(5, 0.5f, 0));
  EXPECT_EQ(world_.MoveCharacter(BodyId{}, {1, 0, 0}).position, Vector3());
  BodyId checkpoint = TriggerBox({0, 1.5f, 6});  // clear of the floor
  // Settles the event state before the move. The box begins at z = 5 and y = 0.5, so neither the
  // hero nor the floor touches it yet, and the Enter that follows comes from MoveCharacter alone.
  world_.Step();
  world_.MoveCharacter(hero_, {0, 0, 5.5f});
  auto events = world_.Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::Enter);
  EXPECT_EQ(events[0].a, checkpoint);
  EXPECT_EQ(events[0].b, hero_);
}

// ---- rigid bodies ----------------------------------------------------------------------

TEST_F(PhysicsWorldTest, ForceChangesVelocityByForceTimesStepOverMassOnce) {
  BodyDesc d;
  d.kind = BodyKind::Rigid;
  d.shape = Shape::Sphere(0.5f);
  d.rigid.mass = 2;
  d.rigid.useGravity = false;
  BodyId body = world_.AddBody(d);
  world_.AddForce(body, {10, 0, 0});
  // Forces add up until the next Integrate: 20 * 0.02 / 2 gives a velocity of 0.2.
  world_.AddForce(body, {10, 0, 0});
  world_.Integrate(0.02f);
  EXPECT_NEAR(world_.GetRigidState(body)->velocity.x, 20 * 0.02f / 2, 1e-6f);
  // The position advances with the velocity already updated in this step. With the old velocity,
  // zero, the body would not have moved yet.
  EXPECT_NEAR(world_.GetPose(body).position.x, 0.2f * 0.02f, 1e-6f);
  world_.Integrate(0.02f);  // the force was spent
  EXPECT_NEAR(world_.GetRigidState(body)->velocity.x, 0.2f, 1e-6f);
  // Drag divides the velocity by 1 + drag * dt; kinematic bodies ignore forces.
  RigidState s = *world_.GetRigidState(body);
  s.drag = 5;
  world_.SetRigidState(body, s);
  world_.Integrate(0.02f);
  EXPECT_NEAR(world_.GetRigidState(body)->velocity.x, 0.2f / 1.1f, 1e-6f);
  s.kinematic = true;
  world_.SetRigidState(body, s);
  Vector3 before = world_.GetPose(body).position;
  world_.AddForce(body, {100, 0, 0});
  world_.Integrate(0.02f);
  // The velocity is not zero here, so an unmoved position shows that a kinematic body is not
  // carried along by its velocity either.
  EXPECT_EQ(world_.GetPose(body).position, before);
  EXPECT_EQ(world_.GetRigidState(body)->velocity.x, s.velocity.x);
}

TEST_F(PhysicsWorldTest, FallingBodyRestsOnFloorWithOneCollisionEnter) {
  BodyId floor = Add(Shape::Box({10, 0.5f, 10}), {0, -0.5f, 0});
  BodyDesc d;
  d.kind = BodyKind::Rigid;
  d.shape = Shape::Sphere(0.5f);
  d.pose = At({0, 3, 0});
  BodyId ball = world_.AddBody(d);
  int enters = 0;
  // Integrate moves the ball and Step then hands out the events, so each round does both in this
  // order. The rounds go on long after landing, to show that resting on the floor gives no second
  // Enter and no Stay or Exit.
  for (int i = 0; i < 150; ++i) {
    world_.Integrate(0.02f);
    for (const PhysicsEvent& e : world_.Step()) {
      ASSERT_EQ(e.kind, Kind::CollisionEnter);
      EXPECT_EQ(e.a, floor);
      EXPECT_EQ(e.b, ball);
      EXPECT_NEAR(e.normal.y, -1.0f, 1e-4f);  // pushes the floor (a) away from the ball
      ++enters;
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_NEAR(world_.GetPose(ball).position.y, 0.5f, 1e-3f);
  EXPECT_NEAR(world_.GetRigidState(ball)->velocity.y, 0.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, RigidBodyIsStoppedOnlyBySolidsThatAreNotItsOwnParts) {
  struct Case {
    const char* name;
    bool trigger;  // the rigid body is a trigger
    bool ownPart;  // the same-body test claims the wall as part of the rigid body
    bool stops;
  };
  const Case cases[] = {
      {"solid body, other solid", false, false, true},
      {"trigger body", true, false, false},
      {"solid body, its own part", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case, so that the same-body test set for one case does not carry over to the
    // next.
    PhysicsWorld world;
    int wallTag = 0, ballTag = 0;
    BodyDesc wall;
    wall.shape = Shape::Box({0.5f, 2, 2});
    wall.user = &wallTag;
    world.AddBody(wall);
    BodyDesc d;
    d.kind = BodyKind::Rigid;
    d.shape = Shape::Sphere(0.3f);
    d.pose = At({-3, 0, 0});
    d.trigger = c.trigger;
    d.user = &ballTag;
    d.rigid.useGravity = false;
    d.rigid.velocity = {10, 0, 0};
    BodyId ball = world.AddBody(d);
    bool ownPart = c.ownPart;
    // The test is given the user pointers of the moving body and of the solid it meets, and true
    // lets the mover pass. That is why both bodies need tags of their own here.
    world.SetSameBodyTest(
        [&, ownPart](void* mover, void* solid) { return ownPart && mover == &ballTag && solid == &wallTag; });
    for (int i = 0; i < 30; ++i) world.Integrate(0.02f);
    // Unhindered, the ball travels 30 * 0.02 * 10 = 6 units, from -3 to 3. If stopped, it rests
    // against the wall's face at -0.5 less its radius 0.3, at -0.8.
    EXPECT_NEAR(world.GetPose(ball).position.x, c.stops ? -0.8f : 3.0f, 1e-3f);
    EXPECT_EQ(world.GetRigidState(ball)->velocity.x, c.stops ? 0.0f : 10.0f);
  }
}

// ---- broad phase against brute force ---------------------------------------------------

TEST_F(PhysicsWorldTest, GridFindsExactlyTheOverlapsBruteForceFinds) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-30, 30), size(0.1f, 3.0f), angle(0, 360);
  std::vector<BodyId> ids;
  std::vector<BodyDesc> descs;
  for (int i = 0; i < 300; ++i) {
    BodyDesc d;
    int kind = i % 3;
    d.shape = kind == 0   ? Shape::Box({size(rng), size(rng), size(rng)})
              : kind == 1 ? Shape::Sphere(size(rng))
                          : Shape::Capsule(size(rng) * 0.5f, size(rng) * 2);
    // Heights are squeezed to a fifth, -6..6, which packs the bodies closer and gives more
    // overlaps to compare.
    d.pose = At({pos(rng), pos(rng) * 0.2f, pos(rng)}, Quaternion::Euler(angle(rng), angle(rng), 0));
    // Every fourth body is a trigger while the kinds repeat every three, so each kind occurs both
    // as trigger and as solid.
    d.trigger = i % 4 == 0;
    descs.push_back(d);
  }
  // A floor far bigger than a cell exercises the oversize list.
  BodyDesc floor;
  floor.shape = Shape::Box({200, 0.5f, 200});
  floor.trigger = true;
  descs.push_back(floor);
  // ids and descs run in parallel. Later code relies on ids[i] naming the body described by
  // descs[i].
  for (const BodyDesc& d : descs) ids.push_back(world_.AddBody(d));

  // The pairs overlapping after the previous step, rebuilt from events alone and never copied from
  // the expected set.
  std::set<std::pair<uint32_t, uint32_t>> inside;
  for (int step = 0; step < 5; ++step) {
    // The bound leaves out the last entry, the floor, which stays where it is.
    for (size_t i = 0; i + 1 < descs.size(); ++i) {
      // The description moves along with the body, because both the pair loop and the rays below
      // compute their answers from descs.
      descs[i].pose.position += Vector3{pos(rng), pos(rng), pos(rng)} * 0.1f;
      world_.SetPose(ids[i], descs[i].pose);
    }
    std::set<std::pair<uint32_t, uint32_t>> want;
    for (size_t i = 0; i < descs.size(); ++i)
      for (size_t j = i + 1; j < descs.size(); ++j) {
        // Two solid colliders report nothing, so their overlaps must not be expected.
        if (!descs[i].trigger && !descs[j].trigger) continue;
        Contact c;
        if (Collide(MakeWorldShape(descs[i].shape, descs[i].pose), MakeWorldShape(descs[j].shape, descs[j].pose), 0,
                    &c))
          want.insert({ids[i].index1, ids[j].index1});
      }
    std::set<std::pair<uint32_t, uint32_t>> now = inside;
    for (const PhysicsEvent& e : world_.Step()) {
      // Events put the trigger first, so the pair is sorted to match the keys in want. Those are
      // stored in order of adding, which works as long as index1 rises with each added body.
      // minmax returns references into e, so key must not outlive this round of the loop.
      auto key = std::minmax(e.a.index1, e.b.index1);
      if (e.kind == Kind::Exit) now.erase(key);
      if (e.kind == Kind::Enter) {
        // A failed insert means an Enter for a pair that was already inside.
        EXPECT_TRUE(now.insert(key).second);
      }
      // Checked against the previous step and not against now: a pair that only entered in this
      // step must not report Stay as well.
      if (e.kind == Kind::Stay) {
        EXPECT_TRUE(inside.count(key));
      }
    }
    // A missed or surplus Enter or Exit shows up here, since now is only the old set with this
    // step's events applied.
    EXPECT_EQ(now, want) << "step " << step;
    EXPECT_GT(want.size(), 100u) << "step " << step;  // the floor alone meets many
    inside = now;
  }

  // Rays agree with testing every body.
  for (int r = 0; r < 200; ++r) {
    Vector3 origin{pos(rng), pos(rng), pos(rng)};
    Vector3 dir = Vector3{pos(rng), pos(rng), pos(rng)}.normalized();
    std::optional<float> best;
    for (const BodyDesc& d : descs) {
      // Raycast passes over triggers by default, so the reference does the same. This leaves out
      // the big floor too.
      if (d.trigger) continue;
      if (auto h = RayCast(MakeWorldShape(d.shape, d.pose), origin, dir, 80))
        if (!best || h->distance < *best) best = h->distance;
    }
    auto hit = world_.Raycast(origin, dir, 80);
    // An assertion that ends the test, because the lines below read both values and need both to
    // be present.
    ASSERT_EQ(best.has_value(), hit.has_value()) << "ray " << r;
    if (best) {
      EXPECT_NEAR(hit->distance, *best, 1e-3f) << "ray " << r;  // world re-normalizes dir
    }
  }
}

}  // namespace
}  // namespace wm

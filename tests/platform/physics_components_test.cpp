/*
 * Drives the physics components through the engine and checks what game code sees of them: trigger
 * and collision hooks, ray queries, forces, character moves, falling bodies and the poses
 * colliders take. Listeners append to one list, reached through a global pointer that the fixture
 * sets before a test and clears after it. A test places objects, runs frames of one physics step,
 * then takes the list or reads transforms. Fields written on components reach the physics world
 * with the next step, or with an explicit sync, so a step has to come between a change and its
 * check.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace wm {
namespace {

using testing::EngineTest;

// Listeners are made by AddComponent and get no reference to the test, so they find its list here.
// While it is null, hooks record nothing.
std::vector<std::string>* g_heard = nullptr;

// Writes "<own object>.<Hook>:<other object>" for every trigger and collision hook.
class Listener : public Behaviour {
  WM_COMPONENT(Listener, Behaviour)
  void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }
  void OnCollisionEnter(Collision& c) override {
    // Kept by value, so a test can look at the contact after the step that reported it. A later
    // collision overwrites it.
    last = c;
    if (g_heard) g_heard->push_back(name() + ".Collision:" + c.gameObject->name);
  }
  void Note(const char* hook, Collider& other) {
    if (g_heard) g_heard->push_back(name() + "." + hook + ":" + other.name());
  }
  Collision last;
};

// Removes whatever named "Doomed" enters, on the spot, as an immediate scene change would.
class Remover : public Behaviour {
  WM_COMPONENT(Remover, Behaviour)
  void OnTriggerEnter(Collider& other) override {
    if (other.name() != "Doomed") return;
    engine().Destroy(&other.gameObject());
    // Destroy alone waits until the end of the frame. The flush makes the object go while hooks of
    // the same step are still to be called.
    engine().FlushDestroys();
  }
};

class PhysicsComponentsTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;
  std::vector<std::string> heard;

  void SetUp() override {
    g_heard = &heard;
    InstallPhysics(engine);
  }
  // The pointer refers to a member of this fixture and would dangle once the fixture is gone.
  void TearDown() override { g_heard = nullptr; }

  // One frame of exactly one physics step.
  void Steps(int n) { Frames(n, kStep); }

  // The size and the trigger flag are set after the collider is added, so a step has to run before
  // a query can rely on them.
  GameObject* Box(const std::string& name, Vector3 at, Vector3 size, bool trigger) {
    GameObject* go = Make(name);
    go->transform().localPosition = at;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
  }
  GameObject* Ball(const std::string& name, Vector3 at, float radius = 0.3f) {
    GameObject* go = Make(name);
    go->transform().localPosition = at;
    go->AddComponent<SphereCollider>()->radius = radius;
    return go;
  }
  // Hands over the lines and leaves the list empty, so a check sees only what was heard since the
  // previous call.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

TEST_F(PhysicsComponentsTest, TriggerHooksReachBothSidesAcrossSteps) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  zone->AddComponent<Listener>();
  GameObject* ball = Ball("Ball", {-3, 0, 0});
  ball->AddComponent<Listener>();
  Steps(2);
  EXPECT_TRUE(Take().empty());

  // The ball has no rigid body and is moved by writing its field; the next step still has to
  // notice the overlap. At x = 0.5 its centre is inside the zone, which spans -1 to 1.
  ball->transform().localPosition = {0.5f, 0, 0};
  Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone.Enter:Ball", "Ball.Enter:Zone"}));
  Steps(2);
  // Two steps give two pairs of stays, and within a pair the zone hears first. The comparison
  // covers order as well as content.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone.Stay:Ball", "Ball.Stay:Zone", "Zone.Stay:Ball", "Ball.Stay:Zone"}));
  ball->transform().localPosition = {3, 0, 0};
  // The first step reports the exit; the second must add nothing.
  Steps(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone.Exit:Ball", "Ball.Exit:Zone"}));
}

TEST_F(PhysicsComponentsTest, ListenersAddedOrRemovedInsideAVolumeHearFromTheNextStep) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* ball = Ball("Ball", {0.5f, 0, 0});
  Steps(2);  // inside, but nothing listens
  EXPECT_TRUE(Take().empty());
  const PhysicsWorld& world = engine.Service<PhysicsSystem>().world();
  EXPECT_TRUE(world.Events().empty()) << "stays nobody hears are not produced";
  // The overlap is older than the listener, so it hears a stay and no enter.
  auto* listener = zone->AddComponent<Listener>();
  Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone.Stay:Ball"}));
  engine.Destroy(listener);  // goes at the end of the next frame, so it hears that frame's stay
  Steps(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone.Stay:Ball"}));
  // The zone has lost its listener by now, and the ball gets one just before it leaves. The ball
  // still hears the exit, so the overlap has to be tracked even while nobody listens.
  ball->AddComponent<Listener>();
  ball->transform().localPosition = {3, 0, 0};
  Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Ball.Exit:Zone"}));
}

TEST_F(PhysicsComponentsTest, ABallCrossingARowOfIdleZonesEntersAndLeavesEachOnce) {
  for (int i = 0; i < 3; ++i)
    Box("Zone" + std::to_string(i), {4.0f * i, 0, 0}, {2, 2, 2}, true)->AddComponent<Listener>();
  GameObject* ball = Ball("Ball", {-3, 0, 0});
  std::vector<std::string> entersAndExits;
  // The zones span -1 to 1, 3 to 5 and 7 to 9, and the ball is 0.6 wide. At x = 1.5, 2 and 2.5 it
  // touches neither neighbour, so one exit comes before the next enter. Steps of 0.5 are exact in
  // floating point, so x = 11 is reached, well clear of the last zone.
  for (float x = -3; x <= 11; x += 0.5f) {
    ball->transform().localPosition.x = x;
    Steps(1);
    for (const std::string& h : Take())
      if (h.find(".Stay:") == std::string::npos) entersAndExits.push_back(h);
  }
  EXPECT_EQ(entersAndExits, (std::vector<std::string>{"Zone0.Enter:Ball", "Zone0.Exit:Ball", "Zone1.Enter:Ball",
                                                      "Zone1.Exit:Ball", "Zone2.Enter:Ball", "Zone2.Exit:Ball"}));
}

TEST_F(PhysicsComponentsTest, LeavingTheGameInsideAVolumeIsNoExitAndComingBackEntersAgain) {
  struct Way {
    const char* name;
    void (*off)(GameObject&);
    void (*on)(GameObject&);
  };
  // Two ways of taking the ball out of the world and putting it back, which must sound the same to
  // the zone.
  const Way ways[] = {
      {"object deactivated", [](GameObject& g) { g.SetActive(false); }, [](GameObject& g) { g.SetActive(true); }},
      {"collider disabled", [](GameObject& g) { g.GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject& g) { g.GetComponent<Collider>()->SetEnabled(true); }},
  };
  // Idle zones far off: with fewer things moving than zones, only movers search for partners.
  Box("Far1", {50, 0, 0}, {2, 2, 2}, true);
  Box("Far2", {60, 0, 0}, {2, 2, 2}, true);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->AddComponent<Listener>();
    GameObject* ball = Ball("Ball", {0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zone.Enter:Ball"}));
    way.off(*ball);
    // Neither an exit nor further stays may be heard while the ball is out.
    Steps(3);
    EXPECT_TRUE(Take().empty());
    // The old overlap has been forgotten, so coming back in the same place counts as a new enter,
    // not as a stay.
    way.on(*ball);
    Steps(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zone.Enter:Ball"}));
    engine.Destroy(ball);  // removed inside, at the end of the frame: no exit either
    Steps(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zone.Stay:Ball"}));
    Steps(2);
    EXPECT_TRUE(Take().empty());
    // The zone goes with the frame that follows, so the next way starts with only the two far
    // boxes.
    engine.Destroy(zone);
    Steps(1);
  }
  // Those two far boxes are the only bodies left; a higher count would mean that a destroyed ball
  // or zone kept its body.
  EXPECT_EQ(engine.Service<PhysicsSystem>().world().BodyCount(), 2u);
}

TEST_F(PhysicsComponentsTest, ACallbackThatRemovesTheOtherSideLeavesLaterCallbacksSafe) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  zone->AddComponent<Remover>();
  // Hooks on one object run in the order its components were added, so this listener's turn comes
  // when the other object has already gone. It must then be skipped.
  zone->AddComponent<Listener>();  // after the remover on the same object
  Ball("Doomed", {0, 0, 0})->AddComponent<Listener>();
  Ball("Keeper", {0.2f, 0, 0})->AddComponent<Listener>();
  Steps(2);
  // No line names Doomed, either as the listener or as the other side, while Keeper gets its usual
  // enter and stay in the same two steps.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone.Enter:Keeper", "Keeper.Enter:Zone", "Zone.Stay:Keeper",
                                              "Keeper.Stay:Zone"}));
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

TEST_F(PhysicsComponentsTest, RaycastFindsTheNearestColliderThatTheMaskAllows) {
  GameObject* near = Box("Near", {5, 0, 0}, {1, 1, 1}, false);
  Box("Far", {10, 0, 0}, {1, 1, 1}, false);
  Box("Zone", {2, 0, 0}, {1, 1, 1}, true);
  Steps(1);  // fields set after AddComponent reach the world with the step

  RaycastHit hit;
  // The direction has length 2, yet the distance comes back in world units: the near face is at 5
  // - 0.5 = 4.5. The zone in front, whose face is at 1.5, is a trigger and is passed over by
  // default.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));
  EXPECT_EQ(hit.transform(), &near->transform());
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_EQ(hit.point, (Vector3{4.5f, 0, 0}));
  EXPECT_EQ(hit.normal, (Vector3{-1, 0, 0}));

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Physics::kAllLayers, QueryTriggers::Collide));
  EXPECT_EQ(hit.transform()->gameObject().name, "Zone");

  near->layer = 8;
  Steps(1);  // the layer reaches the world with the step
  // The mask has every bit set but bit 8, so Near is skipped and the ray goes on to Far.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, ~(1u << 8)));
  EXPECT_EQ(hit.transform()->gameObject().name, "Far");
  // The face of Far is at 9.5, beyond the limit of 9. The miss must also clear the hit, which
  // still held Far from the call before.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 9, ~(1u << 8)));
  EXPECT_EQ(hit.collider.Get(), nullptr);
  // No mask is given below, so the default one has to leave this layer out. The sync brings the
  // new layer into the world without running a step.
  near->layer = Physics::kIgnoreRaycastLayer;
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {20, 0, 0}, hit));
  EXPECT_EQ(hit.transform()->gameObject().name, "Far");
}

TEST_F(PhysicsComponentsTest, EachForceModeChangesVelocityOnceAtTheNextStep) {
  struct Case {
    ForceMode mode;
    float expected;  // x velocity for a push of 2 on a mass of 4 over a 0.02 s step
  };
  // Worked out, the four speeds are 0.01, 0.5, 2 and 0.04: Force and Impulse divide by the mass,
  // while Force and Acceleration multiply by the step.
  const Case cases[] = {{ForceMode::Force, 2 * kStep / 4},
                        {ForceMode::Impulse, 2.0f / 4},
                        {ForceMode::VelocityChange, 2},
                        {ForceMode::Acceleration, 2 * kStep}};
  // A rigid body with no collider has to answer to forces in the same way.
  for (bool withCollider : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " collider " << withCollider);
      GameObject* go = withCollider ? Ball("Body", {0, 0, 0}) : Make("Body");
      auto* rb = go->AddComponent<Rigidbody>();
      rb->mass = 4;
      rb->useGravity = false;
      Steps(1);
      rb->AddForce({2, 0, 0}, c.mode);
      EXPECT_EQ(rb->velocity().x, 0);  // nothing until the step
      Steps(1);
      EXPECT_NEAR(rb->velocity().x, c.expected, 1e-6f);
      // A second step without a new push must leave the speed alone; a push still held would
      // double it.
      Steps(1);
      EXPECT_NEAR(rb->velocity().x, c.expected, 1e-6f);
      engine.Destroy(go);
    }
  }
}

TEST_F(PhysicsComponentsTest, CharacterControllerStopsAtAWallAndStandsOnTheFloor) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false);
  Box("Wall", {2, 1, 0}, {1, 4, 10}, false);
  Box("Zone", {-3, 1, 0}, {1, 1, 1}, true);  // triggers never block
  GameObject* hero = Make("Hero");
  hero->transform().localPosition = {0, 3, 0};
  auto* cc = hero->AddComponent<CharacterController>();

  // SimpleMove gets no speed at all, so the fall comes from the controller itself. The limit of
  // 120 steps, 2.4 seconds, keeps a controller that never lands from looping forever.
  for (int i = 0; i < 120 && !cc->isGrounded(); ++i) {
    cc->SimpleMove({0, 0, 0});
    Steps(1);
  }
  EXPECT_TRUE(cc->isGrounded());
  // The controller is 2 high and placed by its centre, so standing on a floor at y = 0 puts it at
  // y = 1.
  EXPECT_NEAR(hero->transform().position().y, 1.0f, 0.01f);

  // The small downward part presses it against the floor, so one move reports contact both at the
  // side and below. The wall's face is at x = 1.5 and the radius is 0.5, so it stops at x = 1.
  CollisionFlags flags = cc->Move({5, -0.01f, 0});
  EXPECT_TRUE(flags.sides());
  EXPECT_TRUE(flags.below());
  EXPECT_NEAR(hero->transform().position().x, 1.0f, 0.01f);

  // From x = 1 the full 5 units lead to -4, straight through the trigger at -3. The flags describe
  // the latest move only, so the contact with the wall is gone.
  cc->Move({-5, -0.01f, 0});
  EXPECT_FALSE(cc->collisionFlags().sides());
  EXPECT_NEAR(hero->transform().position().x, -4.0f, 0.01f);
  // Velocity is the distance moved over the frame time: -5 / 0.02 = -250.
  EXPECT_NEAR(cc->velocity().x, -5.0f / kStep, 1.0f);  // deltaTime of the last frame
}

TEST_F(PhysicsComponentsTest, FallingBodyMovesItsTransformAndReportsTheLanding) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false);
  floor->AddComponent<Listener>();
  GameObject* ball = Ball("Ball", {0, 3, 0}, 0.5f);
  ball->AddComponent<Rigidbody>();
  auto* ballEars = ball->AddComponent<Listener>();
  // A collider on a child follows the body; overlapping its own body is no trigger event.
  GameObject* rider = Make("Rider", ball);
  rider->transform().localPosition = {0, 1, 0};
  auto* riderZone = rider->AddComponent<SphereCollider>();
  // The radii 0.5 and 0.7 add up to more than the 1 between the centres, so the rider really
  // overlaps its own body. At rest its lowest point is 0.8 above the floor, so it adds no line
  // about the floor either.
  riderZone->radius = 0.7f;
  riderZone->isTrigger = true;

  Steps(1);
  EXPECT_LT(ball->transform().position().y, 3.0f);
  EXPECT_EQ(riderZone->bounds().center, rider->transform().position());

  Steps(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.01f);
  EXPECT_EQ(riderZone->bounds().center, rider->transform().position());
  // One landing is one line on each side; a bounce that left the floor and came back would add
  // more.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Floor.Collision:Ball", "Ball.Collision:Floor"}));
  // As the ball hears it, the normal points out of the floor toward the ball. The relative
  // velocity is positive in y although the ball falls: it is the floor's motion as seen from the
  // ball.
  EXPECT_EQ(ballEars->last.normal, (Vector3{0, 1, 0}));
  EXPECT_GT(ballEars->last.relativeVelocity.y, 5.0f);  // about 7.7 m/s after 2.5 m of fall
  EXPECT_NEAR(ballEars->last.point.y, 0.0f, 0.05f);
}

TEST_F(PhysicsComponentsTest, ARigidbodyMovedByATriggerPassesThroughSolids) {
  GameObject* wall = Box("Wall", {0, 0, 0}, {1, 4, 4}, false);
  wall->AddComponent<Listener>();
  GameObject* ghost = Make("Ghost");
  ghost->transform().localPosition = {-3, 0, 0};
  auto* sphere = ghost->AddComponent<SphereCollider>();
  sphere->radius = 0.3f;
  sphere->isTrigger = true;
  auto* rb = ghost->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->SetVelocity({10, 0, 0});

  std::vector<std::string> entersAndExits;
  // Each step covers 0.2 units, so the ball cannot jump over a wall 1 thick and must be seen
  // inside it.
  for (int i = 0; i < 30; ++i) {  // 6 m at 10 m/s: from x -3 to 3, through the wall
    Steps(1);
    for (const std::string& h : Take())
      if (h.find(".Stay:") == std::string::npos) entersAndExits.push_back(h);
  }
  // The exact speed and the full 6 units show that the wall took nothing from the motion, although
  // its own collider is solid.
  EXPECT_NEAR(ghost->transform().position().x, 3.0f, 1e-3f);
  EXPECT_EQ(rb->velocity(), (Vector3{10, 0, 0}));
  EXPECT_EQ(entersAndExits, (std::vector<std::string>{"Wall.Enter:Ghost", "Wall.Exit:Ghost"}));
}

TEST_F(PhysicsComponentsTest, ARigidbodyIsNotShovedByItsOwnChildColliders) {
  // A car: a body box on the rigid body's object, two solid child boxes overlapping it and
  // each other, a trigger child around it all.
  GameObject* car = Make("Car");
  car->transform().localPosition = {0, 3, 0};
  car->AddComponent<BoxCollider>()->size = {2, 1, 4};
  car->AddComponent<Listener>();
  auto* rb = car->AddComponent<Rigidbody>();
  rb->useGravity = false;
  // Along z the parts span 0.5 to 1.9 and -0.3 to 1.1, so they overlap each other from 0.5 to 1.1,
  // and both lie within the body box, which spans -2 to 2.
  const Vector3 parts[] = {{0, 0.2f, 1.2f}, {0, 0.2f, 0.4f}};
  for (Vector3 at : parts) {
    GameObject* part = Make("Part", car);
    part->transform().localPosition = at;
    part->AddComponent<BoxCollider>()->size = {1.8f, 1, 1.4f};
    part->AddComponent<Listener>();
  }
  GameObject* aura = Make("Aura", car);
  auto* zone = aura->AddComponent<SphereCollider>();
  zone->radius = 3;
  zone->isTrigger = true;
  aura->AddComponent<Listener>();

  Steps(20);
  // Compared without tolerance: with gravity off, the slightest push between the car's own shapes
  // would show here.
  EXPECT_EQ(car->transform().position(), (Vector3{0, 3, 0}));
  EXPECT_EQ(rb->velocity(), Vector3());
  EXPECT_TRUE(Take().empty());

  // Other solids still stop it: it falls onto the floor and rests there, unshoved.
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false)->AddComponent<Listener>();
  rb->useGravity = true;
  // The body box reaches 0.5 below the car's origin and the parts only 0.3, so the body box lands
  // first and the car rests at y = 0.5.
  Steps(100);
  EXPECT_NEAR(car->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(car->transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(car->transform().position().z, 0.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 0.01f);
  // The aura is a trigger 3 in radius and hears the floor as well, so its lines are allowed. A
  // line starting with Part would mean that a child box's listener was called, and the loop below
  // refuses it.
  std::vector<std::string> heard = Take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Car.Collision:Floor"), 1);
  for (const std::string& h : heard)
    EXPECT_TRUE(h.find("Car") == 0 || h.find("Floor") == 0 || h.find("Aura") == 0) << h;
}

// A collider deep under turned and scaled parents gets exactly the pose the transform
// reports (same bits), however the world pose is worked out.
TEST_F(PhysicsComponentsTest, AChildColliderTakesItsTransformsWorldPoseExactly) {
  // Turns combined with uneven scales make the world pose depend on the order of the arithmetic,
  // so a pose worked out differently from the transform's would show in the last digits.
  GameObject* top = Make("Top");
  top->transform().localPosition = {1.25f, -3, 7.5f};
  top->transform().localRotation = Quaternion::Euler({10, 33, -70});
  top->transform().localScale = {1.5f, 0.75f, 2};
  GameObject* mid = Make("Mid", top);
  mid->transform().localPosition = {0.3f, 2, -1};
  mid->transform().localRotation = Quaternion::Euler({-45, 12.5f, 3});
  mid->transform().localScale = {0.9f, 1.1f, 1.3f};
  GameObject* leaf = Ball("Leaf", {0.7f, -0.2f, 0.05f});
  // False keeps the local values as they are, so the leaf's place in the world changes with its
  // new parent.
  leaf->transform().SetParent(&mid->transform(), false);
  leaf->transform().localRotation = Quaternion::Euler({5, 6, 7});
  GameObject* other = Make("Other");
  other->transform().localPosition = {-4, 1, 0};
  Steps(1);
  PhysicsSystem& system = engine.Service<PhysicsSystem>();
  BodyId body;
  // Looks the body up backwards, by trying the first few slots until one belongs to the leaf's
  // collider. The leaf has the only collider here; the assertion stops the test if its body is in
  // none of them.
  for (uint32_t slot = 1; slot <= 4; ++slot)
    if (system.ColliderOf({slot, 0}) == leaf->GetComponent<Collider>()) body = {slot, 0};
  ASSERT_FALSE(body.IsNull());
  // Lays the value out as its plain floats, so the comparisons below are exact for each component,
  // with no tolerance.
  auto bits = [](auto v) {
    return std::vector<float>(reinterpret_cast<const float*>(&v), reinterpret_cast<const float*>(&v + 1));
  };
  // Each change to the chain, written straight into the fields or through the calls, is seen
  // at the next step (a pose kept from an unchanged chain must not hide one).
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"as built", [] {}},
      {"nothing changed", [] {}},
      {"top moved", [&] { top->transform().localPosition.x += 2; }},
      {"mid turned",
       [&] {
         // Written straight into the field, with no call that could announce the change.
         mid->transform().localRotation = Quaternion::Euler({0, 90, 0});
       }},
      {"top scaled", [&] { top->transform().localScale.y = 3; }},
      {"leaf moved", [&] { leaf->transform().localPosition.z -= 1; }},
      {"moved under another parent", [&] { leaf->transform().SetParent(&other->transform(), false); }},
      {"placed in the world",
       [&] {
         // The leaf now hangs under Other at (-4, 1, 0), so this world position is stored as the
         // local one (13, 7, 7).
         leaf->transform().SetPosition({9, 8, 7});
       }},
  };
  // The changes build on one another, since the chain is not reset between them; their order
  // matters.
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    Steps(1);
    const Pose pose = system.world().GetPose(body);
    const Transform& t = leaf->transform();
    EXPECT_EQ(bits(pose.position), bits(t.position()));
    EXPECT_EQ(bits(pose.rotation), bits(t.rotation()));
    EXPECT_EQ(bits(pose.scale), bits(t.lossyScale()));
  }
}

TEST_F(PhysicsComponentsTest, ARayNeverReportsAColliderThatContainsItsOrigin) {
  // A capsule of radius 0.5 and height 2 around the origin: its poles are at y = +-1.
  Make("Player")->AddComponent<CharacterController>();
  // It spans y 0.5 to 1.5 and z 1 to 1.4, so the rays at y = 0.2 and y = -1 pass under it.
  Box("Car", {0, 1, 1.2f}, {1, 1, 0.4f}, false);  // its near face 1 m ahead
  Steps(1);
  // The rays run toward +z for at most 1.5. From behind the capsule, its surface is 0.7 away and
  // the car 2.2, so only the capsule is in reach. An origin exactly on a surface counts as
  // contained, which is why the ray from the car's own face finds nothing.
  const struct {
    const char* name;
    Vector3 origin;
    const char* want;  // null: nothing within 1.5 m
  } cases[] = {
      {"inside the capsule", {0, 0.2f, 0}, nullptr},
      {"on its top pole (a 1 m raised look-ahead)", {0, 1, 0}, "Car"},
      {"on its bottom pole", {0, -1, 0}, nullptr},
      {"a hair above the pole, float noise", {0, 1.000004f, 0}, "Car"},
      {"on its side, looking out", {0, 0.5f, 0.5f}, "Car"},
      {"on the car's face", {0, 1, 1.0f}, nullptr},
      {"behind the capsule, looking through it", {0, 0.5f, -1.2f}, "Player"},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    const bool any = Physics::Raycast(c.origin, {0, 0, 1}, hit, 1.5f);
    if (!c.want) {
      EXPECT_FALSE(any) << c.name << ": hit " << (any ? hit.transform()->gameObject().name : "");
      continue;
    }
    ASSERT_TRUE(any) << c.name;
    EXPECT_EQ(hit.transform()->gameObject().name, c.want) << c.name;
    // Refuses a hit on the very surface the ray starts from, which would come back with a distance
    // near zero. The shortest real hit in the table is 0.5, from the capsule's side to the car.
    EXPECT_GT(hit.distance, 0.1f) << c.name;
  }
}

}  // namespace
}  // namespace wm

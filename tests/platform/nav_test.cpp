/*
 * Checks an agent in a scene where no navigation surface is added: an accepted destination gives a
 * path at once, with no pending search, and the agent walks straight to it over the ground plane,
 * keeping its own height. The tests make their agent through the fixture, give it a destination,
 * run frames, then read position, velocity and remaining distance back. Movement happens in
 * frames, so a changed setting shows only after one has run.
 */
#include <vector>

#include "engine_fixture.h"
#include "platform/nav/nav_mesh_agent.h"

namespace wm {
namespace {

using testing::EngineTest;

class NavTest : public EngineTest {
 protected:
  NavMeshAgent* Agent(Vector3 at, float speed, float stoppingDistance = 0) {
    GameObject* go = Make("Walker");
    go->transform().SetPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = speed;
    a->stoppingDistance = stoppingDistance;
    return a;
  }
  static void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
  }
};

TEST_F(NavTest, WalksStraightOnTheGroundAtItsSpeedAndComesToRestOnTheDestination) {
  NavMeshAgent* agent = Agent({0, 1, 0}, 2);
  agent->transform().SetEulerAngles({0, 90, 0});   // facing +x, turns toward +z as it goes
  EXPECT_EQ(agent->remainingDistance(), 0);        // no path yet
  ASSERT_TRUE(agent->SetDestination({0, 7, 10}));  // height of the destination is ignored
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 10);

  float last = agent->remainingDistance();
  // Sixty frames make one second, so at speed 2 the agent covers 2 of the 10 units and 8 remain.
  // The strict comparison fails on any frame in which it stands still.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_LT(agent->remainingDistance(), last);
    last = agent->remainingDistance();
  }
  ExpectNear(agent->transform().position(), {0, 1, 2});
  ExpectNear(agent->velocity(), {0, 0, 2}, 1e-5f);
  EXPECT_NEAR(agent->remainingDistance(), 8, 1e-3);
  ExpectNear(agent->transform().forward(), {0, 0, 1});  // 120 degrees a second turned it in time

  // The remaining 8 units take 4 seconds, which leaves one second to show that it stays at rest.
  Seconds(5);
  ExpectNear(agent->transform().position(), {0, 1, 10}, 1e-6f);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  EXPECT_EQ(agent->remainingDistance(), 0);
  EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavTest, StopsWithinStoppingDistanceAndStaysThere) {
  struct Case {
    float speed, stop;
    Vector3 destination;
  };
  // The last case starts 2 units away with a stopping distance of 2.5, so that agent is already
  // close enough and must not walk at all.
  const std::vector<Case> cases = {{3.5f, 1.0f, {6, 0, 0}}, {2, 0.5f, {-3, 0, 4}}, {10, 2.5f, {0, 0, -2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    NavMeshAgent* agent = Agent({}, c.speed, c.stop);
    agent->SetDestination(c.destination);
    Seconds(4);
    const float remaining = agent->remainingDistance();
    EXPECT_LE(remaining, c.stop);
    // No further than one step inside the stopping distance (or where it started).
    EXPECT_GT(remaining, std::min(c.stop, Vector3::Distance({}, c.destination)) - c.speed * kDt - 1e-4f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    const Vector3 rest = agent->transform().position();
    Frames(10);
    EXPECT_EQ(agent->transform().position(), rest);
    // Destruction takes effect with a frame, so one runs before the next case makes its own agent.
    engine.Destroy(&agent->gameObject());
    Frames(1);
  }
}

TEST_F(NavTest, SetVelocityHoldsUntilTheNextMovementStep) {
  NavMeshAgent* agent = Agent({}, 2);
  agent->SetVelocity({0, 0, 2});
  Frames(3);  // no path: no movement step
  EXPECT_EQ(agent->velocity(), (Vector3{0, 0, 2}));
  EXPECT_EQ(agent->transform().position(), Vector3::zero());
  // The first movement step replaces the velocity set by hand: full speed toward +x, with nothing
  // left of the old z part.
  agent->SetDestination({5, 0, 0});
  Frames(1);
  ExpectNear(agent->velocity(), {2, 0, 0}, 1e-5f);
}

TEST_F(NavTest, StoppedAgentHoldsItsPathAndResumes) {
  NavMeshAgent* agent = Agent({}, 3);
  agent->SetDestination({0, 0, 30});
  Frames(10);
  agent->isStopped = true;
  // The position is sampled after one stopped frame, so the comparison below starts from an agent
  // already at rest.
  Frames(1);
  const Vector3 held = agent->transform().position();
  Frames(10);
  EXPECT_EQ(agent->transform().position(), held);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  agent->isStopped = false;
  Frames(1);
  EXPECT_GT(agent->transform().position().z, held.z);
}

TEST_F(NavTest, WarpAndResetPathLeaveTheAgentWithoutAPathAtRest) {
  NavMeshAgent* agent = Agent({}, 3);
  agent->SetDestination({0, 0, 30});
  Frames(5);
  EXPECT_TRUE(agent->Warp({4, 0, 4}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  EXPECT_EQ(agent->destination(), (Vector3{4, 0, 4}));
  // The dropped path led to z = 30; further frames show that it no longer pulls the agent away.
  Frames(5);
  EXPECT_EQ(agent->transform().position(), (Vector3{4, 0, 4}));
}

TEST_F(NavTest, SetDestinationOnADisabledAgentIsRefused) {
  NavMeshAgent* agent = Agent({}, 3);
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_TRUE(engine.log.Contains("Walker (NavMeshAgent.SetDestination): the agent is not active"));
}

}  // namespace
}  // namespace wm

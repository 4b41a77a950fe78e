// Navigation agents: the chaser, the goal follower, the patrol walker and the
// start-button switch that wakes them.

#include <set>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/install.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/colliders.h"
#include "tests/level/level_fixture.h"
#include "world/AgentAI.h"
#include "world/NM_MoveToDes.h"
#include "world/NM_Patrol.h"
#include "world/startNavmesh.h"

namespace wm {
namespace {

using testing::LevelTest;

class NavAgentsTest : public LevelTest {
 protected:
  /// A walker with the driving component first, then its agent and animator, so the
  /// component reads the velocity the agent had before this frame's step.
  template <class T>
  T* Walker(const std::string& name, Vector3 at = {}) {
    GameObject* go = Make(name);
    go->transform().SetPosition(at);
    // T's Start must run after Walker returns: AgentAI::Start, for one, looks up an agent that is
    // added only on the next line.
    T* c = go->AddComponent<T>();
    go->AddComponent<NavMeshAgent>()->speed = 2;
    go->AddComponent<Animator>();
    return c;
  }
  // Point i stands at (10 * (i + 1), 0, 5), so n = 3 gives x = 10, 20 and 30. Because the
  // positions differ, a test can tell from an agent's destination which index was chosen.
  std::vector<Ref<Transform>> Points(int n) {
    std::vector<Ref<Transform>> out;
    for (int i = 0; i < n; ++i) {
      Transform* t = &Make("Point" + std::to_string(i))->transform();
      t->SetPosition({10.0f * static_cast<float>(i + 1), 0, 5});
      out.push_back(t);
    }
    return out;
  }
  static Animator& Anim(const Component* c) { return *c->GetComponent<Animator>(); }
  static NavMeshAgent& Agent(const Component* c) { return *c->GetComponent<NavMeshAgent>(); }
};

// Both cases expect the walker to head for point 0. The flag shows only in destPoint, which stays
// 0 without it and has moved on to 1 with it.
TEST_F(NavAgentsTest, PatrolWithoutRandomGoesToItsIndexWhateverMoveToStartSays) {
  struct Case {
    bool moveToStart;
    int32_t destPointAfter;
  };
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.moveToStart ? "MoveToStart" : "stay on index");
    auto points = Points(3);
    NM_Patrol* p = Walker<NM_Patrol>("Walker");
    p->points = points;
    p->MoveToStart = c.moveToStart;
    Frames(1);
    EXPECT_EQ(Agent(p).destination(), points[0]->position());
    EXPECT_EQ(p->destPoint, c.destPointAfter);
    // Disabling and enabling again does not choose again.
    p->SetEnabled(false);
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Agent(p).destination(), points[0]->position());
    EXPECT_EQ(p->destPoint, c.destPointAfter);
  }
}

TEST_F(NavAgentsTest, RandomPatrolNeverPicksTheLastPoint) {
  struct Case {
    int count;
    std::set<int> expected;  // every index the walkers may and do pick
  };
  // With three points the last index, 2, is left out, and with two only index 0 remains. A single
  // point is the exception, since there index 0 is also the last and still gets picked.
  for (const Case& c : {Case{3, {0, 1}}, Case{1, {0}}, Case{2, {0}}}) {
    SCOPED_TRACE(c.count);
    auto points = Points(c.count);
    std::vector<NM_Patrol*> walkers;
    // Sixty walkers make a missed index very unlikely: if two indices are equally likely, the
    // chance that one goes unpicked is 2 / 2^60.
    for (int i = 0; i < 60; ++i) {
      NM_Patrol* p = Walker<NM_Patrol>("Walker");
      p->points = points;
      p->isRandom = true;
      walkers.push_back(p);
    }
    Frames(1);
    std::set<int> picked;
    for (NM_Patrol* p : walkers)
      for (int i = 0; i < c.count; ++i)
        if (Agent(p).destination() == points[static_cast<size_t>(i)]->position()) picked.insert(i);
    // Set equality checks both directions: an index outside the expected set fails, and so does an
    // expected index that no walker picked.
    EXPECT_EQ(picked, c.expected);
    for (NM_Patrol* p : walkers) engine.Destroy(&p->gameObject());
    Frames(1);
  }
}

TEST_F(NavAgentsTest, PatrolWithoutPointsStaysAndStillFeedsItsZeroVelocity) {
  NM_Patrol* p = Walker<NM_Patrol>("Walker", {1, 0, 1});
  // The floats start at 7 so that the zeros expected below must have been written by the
  // component. Without this, an untouched default of 0 would pass too.
  Anim(p).SetFloat("x", 7);
  Anim(p).SetFloat("y", 7);
  Frames(10);
  EXPECT_FALSE(Agent(p).hasPath());
  EXPECT_EQ(p->transform().position(), (Vector3{1, 0, 1}));
  EXPECT_EQ(Anim(p).GetFloat("x"), 0);
  EXPECT_EQ(Anim(p).GetFloat("y"), 0);
}

TEST_F(NavAgentsTest, TheTwoWalkersFeedDifferentAxesIntoY) {
  // Walking along +z at speed 2: the patrol reports the forward speed, the
  // goal follower the (zero) vertical one. A velocity with all three axes tells
  // the axes apart.
  auto points = Points(1);
  // Moving the point from (10, 0, 5) to straight ahead keeps the x velocity at zero, and 100 units
  // at speed 2 cannot be covered in three short frames.
  points[0]->SetPosition({0, 0, 100});
  NM_Patrol* patrol = Walker<NM_Patrol>("Patrol");
  patrol->points = points;
  NM_MoveToDes* follower = Walker<NM_MoveToDes>("Follower", {5, 0, 0});
  follower->goal = &Make("Goal")->transform();
  follower->goal->SetPosition({5, 0, 100});
  // One frame would not be enough, because the component runs ahead of its agent and first reads
  // the velocity from before any step.
  Frames(3);
  EXPECT_FLOAT_EQ(Anim(patrol).GetFloat("x"), 0);
  EXPECT_FLOAT_EQ(Anim(patrol).GetFloat("y"), 2);
  EXPECT_FLOAT_EQ(Anim(follower).GetFloat("x"), 0);
  EXPECT_FLOAT_EQ(Anim(follower).GetFloat("y"), 0);

  // Three different values identify the source axis: y = 2 can only come from z, and y = 3 only
  // from the vertical axis.
  Agent(patrol).SetVelocity({1, 3, 2});
  Agent(follower).SetVelocity({1, 3, 2});
  Frames(1);
  EXPECT_FLOAT_EQ(Anim(patrol).GetFloat("x"), 1);
  EXPECT_FLOAT_EQ(Anim(patrol).GetFloat("y"), 2);
  EXPECT_FLOAT_EQ(Anim(follower).GetFloat("x"), 1);
  EXPECT_FLOAT_EQ(Anim(follower).GetFloat("y"), 3);
}

TEST_F(NavAgentsTest, OnANavigationMeshTheAnimatorFloatsFollowTheWalkAroundAWall) {
  InstallEngineModules(engine);
  GameObject* level = Make("Level");
  auto box = [&](const char* name, Vector3 at, Vector3 size) {
    GameObject* go = Make(name, level);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->size = size;
  };
  box("Ground", {0, -0.5f, 0}, {30, 1, 30});
  // The wall covers x -3..3 and z 4.75..5.25, standing on the ground's top at y = 0. It blocks the
  // straight line from the origin to the point at z = 10.
  box("Wall", {0, 1, 5}, {6, 2, 0.5f});
  level->AddComponent<NavMeshSurface>();
  auto points = Points(1);
  points[0]->SetPosition({0, 0, 10});
  NM_Patrol* patrol = Walker<NM_Patrol>("Patrol");
  patrol->points = points;
  patrol->SetEnabled(true);
  float widest = 0, fastest = 0;
  // The way around a wall end is at least about 11.7 units, or 5.8 s at speed 2, so the loop has
  // to outlast that for the arrival checks below.
  for (int i = 0; i < 10 * 60; ++i) {
    Frames(1);
    const Vector3 v = Agent(patrol).velocity();
    ASSERT_FLOAT_EQ(Anim(patrol).GetFloat("x"), v.x);
    ASSERT_FLOAT_EQ(Anim(patrol).GetFloat("y"), v.z);
    // The sideways speed is taken as an absolute value because the wall is centred and either end
    // is a valid way round. The forward speed keeps its sign, since the goal lies along +z.
    widest = std::max(widest, std::abs(v.x));
    fastest = std::max(fastest, v.z);
  }
  EXPECT_GT(widest, 0.5f);  // it stepped sideways around the wall
  EXPECT_NEAR(fastest, 2, 0.05f);
  EXPECT_NEAR(patrol->transform().position().z, 10, 1e-3);
  EXPECT_EQ(Anim(patrol).GetFloat("x"), 0);
  EXPECT_EQ(Anim(patrol).GetFloat("y"), 0);
}

TEST_F(NavAgentsTest, ChaserAndFollowerTrackTheirMovingTargetEveryFrame) {
  Transform* prey = &Make("Prey")->transform();
  prey->SetPosition({0, 0, 20});
  AgentAI* chaser = Walker<AgentAI>("Police");
  chaser->target = prey;
  NM_MoveToDes* follower = Walker<NM_MoveToDes>("Follower", {3, 0, 0});
  follower->goal = prey;
  Frames(1);
  EXPECT_EQ(chaser->policeAgent.Get(), &Agent(chaser));
  EXPECT_EQ(Agent(chaser).destination(), prey->position());
  prey->SetPosition({-20, 0, 0});
  // One frame must be enough to pick up the move. A destination set only at start would still be
  // (0, 0, 20).
  Frames(1);
  EXPECT_EQ(Agent(chaser).destination(), prey->position());
  EXPECT_EQ(Agent(follower).destination(), prey->position());
}

TEST_F(NavAgentsTest, StartButtonWakesEveryWalkerInOneClick) {
  Build();
  SetObjectives({Objective("Go", "Go", 60)});
  Transform* goal = &Make("Goal")->transform();
  goal->SetPosition({0, 0, 30});

  NM_MoveToDes* follower = Walker<NM_MoveToDes>("OnlyFollower");
  follower->goal = goal;
  // Disabled before the first frame, so the follower has no chance to set a destination before the
  // click.
  follower->SetEnabled(false);
  follower->gameObject().AddComponent<startNavmesh>();

  NM_Patrol* patrol = Walker<NM_Patrol>("Both");
  patrol->points = Points(1);
  patrol->SetEnabled(false);
  // This second walker shares the patrol's agent, and the two want different destinations, (10, 0,
  // 5) and (0, 0, 30). The check after the click therefore asks only for a path, not for a
  // particular end.
  NM_MoveToDes* second = patrol->gameObject().AddComponent<NM_MoveToDes>();
  second->goal = goal;
  second->SetEnabled(false);
  patrol->gameObject().AddComponent<startNavmesh>();

  // An object with neither walker checks that the click also copes with having nothing to enable.
  Make("Neither")->AddComponent<startNavmesh>();

  Frames(1);
  EXPECT_FALSE(Agent(follower).hasPath());
  hud->StartOKButton->gameObject().SetActive(true);
  hud->StartOKButton->Click();
  EXPECT_TRUE(follower->enabled());
  EXPECT_TRUE(patrol->enabled());
  EXPECT_TRUE(second->enabled());
  Frames(1);
  EXPECT_EQ(Agent(follower).destination(), goal->position());
  EXPECT_TRUE(Agent(patrol).hasPath());

  // A later click enables what is enabled already.
  hud->StartOKButton->gameObject().SetActive(true);
  hud->StartOKButton->Click();
  EXPECT_TRUE(follower->enabled());
}

}  // namespace
}  // namespace wm

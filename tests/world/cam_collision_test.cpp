// The camera dolly: how far the camera wants to sit with an obstacle in the
// way, and how it slides there.

#include <cmath>
#include <optional>

#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "tests/engine_fixture.h"
#include "world/CamCollision.h"

namespace wm {
namespace {

using testing::EngineTest;

class CamCollisionTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;  // one physics step per frame

  void SetUp() override { InstallPhysics(engine); }

  /// Under a fresh root: a pivot at (0, 1, 0) turned `yaw` degrees, its camera 1 m behind it (local -z).
  CamCollision* Rig(float minDistance, float maxDistance, float smooth, float yaw = 0) {
    root = Make("Case");
    pivot = Make("Pivot", root);
    pivot->transform().SetPosition({0, 1, 0});
    pivot->transform().SetEulerAngles({0, yaw, 0});
    camera = Make("Camera", pivot);
    camera->transform().localPosition = {0, 0, -1};
    auto* dolly = camera->AddComponent<CamCollision>();
    dolly->minDistance = minDistance;
    dolly->maxDistance = maxDistance;
    dolly->smooth = smooth;
    return dolly;
  }
  /// A 10 cm wall across an axis direction `dir`, its near face `d` m from the pivot.
  void Wall(float d, Vector3 dir) {
    GameObject* w = Make("Wall", root);
    w->transform().SetPosition(Vector3{0, 1, 0} + dir * (d + 0.05f));
    auto* box = w->AddComponent<BoxCollider>();
    box->size = {std::abs(dir.x) > 0.5f ? 0.1f : 10.0f, 10, std::abs(dir.z) > 0.5f ? 0.1f : 10.0f};
  }
  void RemoveCase() {
    engine.Destroy(root);
    engine.FlushDestroys();
  }
  Vector3 CameraAt() const { return camera->transform().localPosition; }

  GameObject* root = nullptr;
  GameObject* pivot = nullptr;
  GameObject* camera = nullptr;
};

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
  if (Vector3::Distance(a, b) < 1e-4f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

TEST_F(CamCollisionTest, WantedDistanceIs87PercentOfTheWayToTheObstacleWithinTheRange) {
  struct Case {
    const char* what;
    std::optional<float> obstacle;  // metres from the pivot; none: a clear line
    float yaw;
    float expected;
  };
  const Case cases[] = {
      {"clear line", std::nullopt, 0, 4},
      {"obstacle at 2", 2.0f, 0, 1.74f},
      {"obstacle at 0.5 clamps to minDistance, behind the obstacle", 0.5f, 0, 1},
      {"obstacle past maxDistance is off the line", 6.0f, 0, 4},
      {"a turned pivot casts along its own back", 2.0f, 90, 1.74f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CamCollision* dolly = Rig(1, 4, 1000, c.yaw);
    if (c.obstacle) Wall(*c.obstacle, pivot->transform().TransformDirection({0, 0, -1}));
    Frames(1, kStep);
    EXPECT_NEAR(dolly->distance, c.expected, 1e-4f);
    EXPECT_TRUE(Near(CameraAt(), Vector3{0, 0, -c.expected})) << "a factor of 1 or more jumps to the wanted point";
    RemoveCase();
  }
}

TEST_F(CamCollisionTest, SlideMovesByTheFactorFromWhereTheCameraIsAndZeroSmoothNeverMoves) {
  // 0.02 s x 25 = 0.5: half of the remaining way each frame, never past the point.
  CamCollision* dolly = Rig(1, 4, 25);
  Frames(1, kStep);
  EXPECT_TRUE(Near(CameraAt(), Vector3{0, 0, -2.5f}));
  Frames(1, kStep);
  EXPECT_TRUE(Near(CameraAt(), Vector3{0, 0, -3.25f}));
  EXPECT_EQ(dolly->dollyDir, (Vector3{0, 0, -1})) << "the direction is fixed at start";

  Wall(2, {0, 0, -1});  // the camera now slides back in, toward 1.74
  Frames(1, kStep);
  EXPECT_TRUE(Near(CameraAt(), Vector3{0, 0, -(3.25f + 1.74f) / 2}));
  RemoveCase();

  Rig(1, 4, 0);
  Frames(10, kStep);
  EXPECT_TRUE(Near(CameraAt(), Vector3{0, 0, -1}));
}

}  // namespace
}  // namespace wm

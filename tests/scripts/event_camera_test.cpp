// The closing orbit camera and the placeholder managers.

#include <cmath>

#include "platform/scene/instantiate.h"
#include "platform/scene/template.h"
#include "scripts/CutSceneManager.h"
#include "scripts/EventCamera.h"
#include "scripts/register_scripts.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

// Runs a camera that circles its Target plus Offset and checks it from outside, through its
// transform alone: the heading around a centre, the change of heading per frame, and the direction
// of view. The constructor sets Target before any frame runs, so a test places the camera and
// target first, then calls Frames and measures. The last test instead loads manager components
// from JSON.
class EventCameraTest : public testing::EngineTest {
 protected:
  EventCameraTest() {
    camera = Make("EventCamera");
    orbit = camera->AddComponent<EventCamera>();
    target = Make("Target");
    orbit->Target = &target->transform();
  }
  Transform& cam() { return camera->transform(); }
  /// Heading of the camera around a point, degrees (0 along +z, 90 along +x).
  float Heading(Vector3 centre) {
    Vector3 d = cam().position() - centre;
    // Height is ignored. A camera at z = -10 from the centre gives atan2(0, -10), which is 180
    // degrees.
    return std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
  }
  // Signed change by the shorter way round: from 179 to -179 the difference is -358, and the
  // remainder gives 2.
  static float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }
  void ExpectFacing(Vector3 point) {
    EXPECT_LT(Vector3::Distance(cam().forward(), (point - cam().position()).normalized()), 1e-3f);
  }
  GameObject* camera = nullptr;
  GameObject* target = nullptr;
  EventCamera* orbit = nullptr;
};

TEST_F(EventCameraTest, TurnsRotateSpeedTimesTimeScaleDegreesPerFrameWhateverTheFrameTime) {
  struct Case {
    int fps;
    float timeScale;
    float degreesPerSecond;
  };
  // Half a second at 60 fps is 30 frames of 1 degree, so 30 degrees; at 30 fps it is 15 frames, so
  // 15; at time scale 0.5 it is 30 frames of half a degree, again 15.
  for (Case c : {Case{60, 1, 60}, Case{30, 1, 30}, Case{60, 0.5f, 30}}) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, time scale " + std::to_string(c.timeScale));
    engine.time.SetTimeScale(c.timeScale);
    orbit->RotateSpeed = 1;
    orbit->Offset = {0, 2, 0};
    target->transform().SetPosition({1, 0, 1});
    // Ten units from the centre on the level and three above it; the orbit must keep both the
    // radius and the height of 5.
    cam().SetPosition({1, 5, -9});
    Vector3 centre{1, 2, 1};
    float before = Heading(centre);
    // 0.5 s of real time, in 15-degree steps at most so the heading does not wrap.
    Frames(c.fps / 2, 1.0f / c.fps);
    EXPECT_NEAR(Turned(before, Heading(centre)), c.degreesPerSecond / 2, 1e-2f);
    EXPECT_NEAR(cam().position().y, 5, 1e-4f) << "a level circle";
    EXPECT_NEAR(Vector3::Distance({cam().position().x, 0, cam().position().z}, {1, 0, 1}), 10, 1e-3f);
    ExpectFacing(centre);
  }
}

TEST_F(EventCameraTest, FollowsAMovingTargetFromItsCurrentPosition) {
  orbit->RotateSpeed = -2;
  cam().SetPosition({0, 3, -6});
  Frames(1);
  for (int i = 1; i <= 20; ++i) {
    target->transform().SetPosition({0.5f * i, 0, 0});
    Vector3 centre = target->transform().position();
    // Measured after the target has moved but before the camera has, so the difference is the
    // orbit's own -2 degrees and not the shift of the centre.
    float before = Heading(centre);
    Frames(1);
    EXPECT_NEAR(Turned(before, Heading(centre)), -2, 1e-2f) << "frame " << i;
    ExpectFacing(centre);
  }
}

TEST_F(EventCameraTest, StartPointPlacesTheCameraAtStartOtherwiseItKeepsItsScenePlace) {
  GameObject* start = Make("StartPoint");
  start->transform().SetPosition({4, 1, 0});
  start->transform().SetEulerAngles({0, 30, 0});
  orbit->StartPoint = &start->transform();
  // Without turning, the camera stays exactly at the start point, yet it faces the target and not
  // along the start point's 30 degrees.
  orbit->RotateSpeed = 0;
  cam().SetPosition({0, 0, -50});
  Frames(1);
  EXPECT_LT(Vector3::Distance(cam().position(), {4, 1, 0}), 1e-4f);
  ExpectFacing({0, 0, 0});

  GameObject* other = Make("Other");
  other->transform().SetPosition({0, 0, -7});
  auto* plain = other->AddComponent<EventCamera>();
  plain->Target = &target->transform();
  // One frame turns the heading from 180 to 270 degrees, which takes (0, 0, -7) to (-7, 0, 0).
  plain->RotateSpeed = 90;
  Frames(1);
  EXPECT_LT(Vector3::Distance(other->transform().position(), {-7, 0, 0}), 1e-3f) << "orbits at its scene distance";
}

TEST_F(EventCameraTest, WithoutATargetHoldsStillAndReportsOnce) {
  orbit->Target = nullptr;
  orbit->RotateSpeed = 5;
  cam().SetPosition({1, 2, 3});
  Frames(5);
  EXPECT_LT(Vector3::Distance(cam().position(), {1, 2, 3}), 1e-6f);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 1);
}

TEST_F(EventCameraTest, CutsceneItemsLoadFromSceneData) {
  // The JSON names its components by type, so the types are registered before the template is
  // loaded.
  RegisterScriptsTypes();
  Template& t = LoadTemplate(engine, "Cutscenes", R"({"objects": [{"name": "Cutscenes", "components": [
      {"type": "CutSceneManager", "CutsceneItems": [
        {"cutsceneCameras": [], "CutsceneTime": 4.5, "isSkipable": true}]},
      {"type": "DialogueManager"}, {"type": "SettingManager"}]}]})");
  GameObject* go = Instantiate(t);
  ASSERT_NE(go, nullptr);
  auto* manager = go->GetComponent<CutSceneManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->CutsceneItems.size(), 1u);
  EXPECT_FLOAT_EQ(manager->CutsceneItems[0].CutsceneTime, 4.5f);
  EXPECT_TRUE(manager->CutsceneItems[0].isSkipable);
  // The fixture's own camera runs in these frames too; it has a target, so it adds no error to the
  // count.
  Frames(2);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wm

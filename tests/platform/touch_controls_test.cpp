// Touch controls: which finger does what, with several at once.
#include "engine_fixture.h"
#include "platform/input/touch_controls.h"
#include "platform/packages/character_kit_follow_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_event_system.h"

namespace wm {
namespace {

class TouchControlsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    InstallUi(engine);
    GameObject* hud = Make("HUD");
    hud->AddComponent<Canvas>();
    jump = Make("Jump", hud)->AddComponent<Button>();
    jump->rect = {200, 600, 200, 200};  // on the left half: a button still wins over the stick
    jump->onClick.AddListener([this] { ++jumps; });
    camera = Make("Camera")->AddComponent<KitFollowCamera>();
    Frames(1);
  }
  TouchControls touch;
  Button* jump = nullptr;
  KitFollowCamera* camera = nullptr;
  int jumps = 0;
};

TEST_F(TouchControlsTest, StickCameraAndButtonFingersAtOnce) {
  using Role = TouchControls::Role;
  EXPECT_EQ(touch.FingerDown(engine, 1, {300, 300}), Role::Stick);
  touch.FingerMove(engine, 1, {300 + 75, 300});
  EXPECT_FLOAT_EQ(engine.input.GetAxis("Horizontal"), 0.5f) << "half the stick radius";
  touch.FingerMove(engine, 1, {300, 300 + 600});
  EXPECT_FLOAT_EQ(engine.input.GetAxis("Vertical"), 1.0f) << "clamped to the unit circle";
  EXPECT_NEAR(engine.input.GetAxis("Horizontal"), 0, 1e-6);

  // A second finger on the left half waits: the first one keeps the stick.
  EXPECT_EQ(touch.FingerDown(engine, 2, {100, 100}), Role::Stick);
  touch.FingerMove(engine, 2, {0, 100});
  EXPECT_FLOAT_EQ(engine.input.GetAxis("Vertical"), 1.0f);

  // The right half turns the camera; a button under a finger is pressed, not steered.
  EXPECT_EQ(touch.FingerDown(engine, 3, {1500, 500}), Role::Orbit);
  touch.FingerMove(engine, 3, {1540, 500});
  EXPECT_FLOAT_EQ(camera->orbitYaw, 40 * touch.orbitDegreesPerPixel);
  EXPECT_EQ(touch.FingerDown(engine, 4, {300, 700}), Role::Ui);
  touch.FingerUp(engine, 4, {300, 700});
  Frames(1);
  EXPECT_EQ(jumps, 1);
  EXPECT_FLOAT_EQ(engine.input.GetAxis("Vertical"), 1.0f) << "the stick is still held";

  // The stick's finger lifts: the waiting one takes over where it is, at rest.
  touch.FingerUp(engine, 1, {300, 900});
  EXPECT_TRUE(touch.stickHeld());
  EXPECT_FLOAT_EQ(engine.input.GetAxis("Vertical"), 0.0f);
  touch.FingerMove(engine, 2, {0, 250});
  EXPECT_FLOAT_EQ(engine.input.GetAxis("Vertical"), 1.0f);
  // The last stick finger lifts: the axes go back to the keyboard.
  touch.FingerUp(engine, 2, {0, 250});
  EXPECT_FALSE(touch.stickHeld());
  engine.input.QueueKeyDown(KeyCode::S);
  Frames(1);
  EXPECT_EQ(engine.input.GetAxisRaw("Vertical"), -1.0f);
  EXPECT_EQ(touch.fingerCount(), 1u);
  touch.FingerUp(engine, 9, {0, 0});  // a finger never seen is ignored
  EXPECT_EQ(touch.fingerCount(), 1u);
}

}  // namespace
}  // namespace wm

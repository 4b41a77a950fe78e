// SDL events into the engine's input: keys by name without auto-repeat, the pointer flipped to a
// bottom-left origin on the UI surface, clicks on release, several fingers, touches as the mouse.

#include <SDL.h>

#include "engine_fixture.h"
#include "platform/ui/ui_event_system.h"
#include "platform/window/sdl_input.h"

namespace wm {
namespace {

class SdlInputTest : public testing::EngineTest {
 protected:
  SdlInputTest() { sdl.SetSizes(1280, 720, 1920, 1080); }
  void Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    sdl.Handle(e, engine);
  }
  void Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y, e.button.which = which;
    sdl.Handle(e, engine);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    sdl.Handle(e, engine);
  }
  size_t Clicks() { return engine.Service<UiEventSystem>().pending(); }
  SdlInput sdl;
};

TEST_F(SdlInputTest, KeysArriveByTheEngineNamesAndRepeatsAreDropped) {
  const std::pair<SDL_Keycode, KeyCode> keys[] = {{SDLK_e, KeyCode::E},           {SDLK_1, KeyCode::Alpha1},
                                                  {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_UP, KeyCode::UpArrow},
                                                  {SDLK_SPACE, KeyCode::Space},   {SDLK_LSHIFT, KeyCode::LeftShift}};
  for (auto [sdlKey, key] : keys) EXPECT_EQ(KeyFromSdl(sdlKey), key);
  EXPECT_EQ(KeyFromSdl(SDLK_F12), std::nullopt);

  Key(SDL_KEYDOWN, SDLK_e);
  Frames(1);
  EXPECT_TRUE(engine.input.GetKeyDown(KeyCode::E));
  Key(SDL_KEYUP, SDLK_e);
  Key(SDL_KEYDOWN, SDLK_e, /*repeat=*/true);  // the OS's auto-repeat: no new press
  Frames(1);
  EXPECT_TRUE(engine.input.GetKeyUp(KeyCode::E));
  Frames(1);
  EXPECT_FALSE(engine.input.GetKey(KeyCode::E));
}

TEST_F(SdlInputTest, ThePointerIsFlippedAndScaledOntoTheSurfaceAndAReleaseClicks) {
  Button(SDL_MOUSEBUTTONDOWN, 640, 180);  // a quarter down a 1280x720 window
  EXPECT_EQ(engine.input.mousePosition, (Vector2{960, 810}));
  EXPECT_EQ(Clicks(), 0u);
  Frames(1);
  EXPECT_TRUE(engine.input.GetMouseButtonDown(0));
  Button(SDL_MOUSEBUTTONUP, 0, 720);  // bottom-left corner
  EXPECT_EQ(engine.input.mousePosition, (Vector2{0, 0}));
  EXPECT_EQ(Clicks(), 1u);
  Button(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID);  // SDL's mouse made from a touch: ignored
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(SdlInputTest, SeveralFingersAreTouchesAndTheFirstActsAsTheMouse) {
  Finger(SDL_FINGERDOWN, 101, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 202, 0.25f, 1.0f);
  Frames(1);
  ASSERT_EQ(engine.input.touchCount(), 2);
  EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(engine.input.GetTouch(0).position, (Vector2{960, 540}));
  EXPECT_EQ(engine.input.GetTouch(1).position, (Vector2{480, 0}));
  EXPECT_NE(engine.input.GetTouch(0).fingerId, engine.input.GetTouch(1).fingerId);
  EXPECT_TRUE(engine.input.GetMouseButtonDown(0));
  EXPECT_EQ(engine.input.mousePosition, (Vector2{960, 540}));

  Finger(SDL_FINGERMOTION, 101, 0.5f, 0.25f);
  Finger(SDL_FINGERUP, 202, 0.25f, 1.0f);
  Frames(1);
  EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(engine.input.GetTouch(0).deltaPosition, (Vector2{0, 270}));
  EXPECT_EQ(engine.input.GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(Clicks(), 1u);                      // lifting a finger clicks where it was
  EXPECT_TRUE(engine.input.GetMouseButton(0));  // the second finger does not release the mouse

  Finger(SDL_FINGERUP, 101, 0.5f, 0.25f);
  Frames(1);
  EXPECT_EQ(engine.input.touchCount(), 1);  // the lifted one left; this one is Ended now
  EXPECT_TRUE(engine.input.GetMouseButtonUp(0));
  Frames(1);
  EXPECT_EQ(engine.input.touchCount(), 0);
}

TEST_F(SdlInputTest, ATapWithinOneFrameIsStillSeenDownThenUp) {
  engine.input.simulateMouseWithTouches = false;
  Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 7, 0.1f, 0.1f);
  Frames(1);
  ASSERT_EQ(engine.input.touchCount(), 1);
  EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FALSE(engine.input.GetMouseButton(0));  // touches are not the mouse now
  Frames(1);
  ASSERT_EQ(engine.input.touchCount(), 1);
  EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, KeyAxesEaseLikeAStickWhenAskedAndAreRawOtherwise) {
  Key(SDL_KEYDOWN, SDLK_d);
  Frames(1, 0.1f);
  EXPECT_EQ(engine.input.GetAxis("Horizontal"), 1);  // scripted runs: the keys as they are
  engine.input.axisGravity = true;
  Frames(1, 0.1f);
  EXPECT_NEAR(engine.input.GetAxis("Horizontal"), 0.6f, 1e-5);  // 3 units a second, twice 0.1 s
  EXPECT_EQ(engine.input.GetAxisRaw("Horizontal"), 1);
  Frames(3, 0.1f);
  EXPECT_EQ(engine.input.GetAxis("Horizontal"), 1);  // never past the key's value
  Key(SDL_KEYUP, SDLK_d);
  Key(SDL_KEYDOWN, SDLK_LEFT);
  Frames(1, 0.1f);
  EXPECT_NEAR(engine.input.GetAxis("Horizontal"), -0.3f, 1e-5);  // reversing snaps through 0
  Key(SDL_KEYUP, SDLK_LEFT);
  Frames(1, 0.05f);
  EXPECT_NEAR(engine.input.GetAxis("Horizontal"), -0.15f, 1e-5);  // let go: back toward 0
  engine.input.SetAxis("Horizontal", 0.5f);
  EXPECT_EQ(engine.input.GetAxis("Horizontal"), 0.5f);  // a driver's value wins, uneased
}

}  // namespace
}  // namespace wm

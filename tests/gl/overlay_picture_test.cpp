// The developer overlay offscreen: closed it draws nothing, takes nothing but F1 and leaves the
// frame unmeasured; open it draws its panels, measures the phases, pauses and steps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/engine.h"
#include "platform/overlay/dev_overlay.h"
#include "platform/window/gl_window.h"

namespace wm {
namespace {

constexpr int kWidth = 640, kHeight = 360;

SDL_Event Key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

TEST(DevOverlayTest, ClosedCostsNothingOpenDrawsMeasuresAndSteps) {
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    WindowOptions o;
    o.width = kWidth, o.height = kHeight, o.hidden = true, o.resizable = false, o.vsync = false;
    std::string error;
    auto window = GlWindow::Open(o, error);
    ASSERT_NE(window, nullptr) << error;
    Engine engine;
    engine.CreateGameObject("Player");
    DevOverlay overlay;
    ASSERT_TRUE(overlay.Init(engine, window->sdl(), window->dialect(), error)) << error;
    auto drawn = [&] {
      gl.ClearColor(0, 0, 0, 1);
      gl.Clear(GL_COLOR_BUFFER_BIT);
      overlay.Draw(kWidth, kHeight);
      const Picture p = window->ReadPixels();
      int lit = 0;
      for (size_t i = 0; i < p.rgba.size(); i += 4) lit += (p.rgba[i] | p.rgba[i + 1] | p.rgba[i + 2]) != 0;
      return lit;
    };

    // Closed: nothing drawn, no phase clock, events pass through, every frame runs.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    EXPECT_FALSE(overlay.HandleEvent(click));
    EXPECT_FALSE(overlay.HandleEvent(Key(SDLK_ESCAPE)));
    engine.RunFrames(3, 1.0f / 60);
    EXPECT_EQ(engine.profile, nullptr);
    EXPECT_EQ(drawn(), 0);
    EXPECT_TRUE(overlay.TakeFrame());

    // F1 opens it: panels drawn, phases measured.
    EXPECT_TRUE(overlay.HandleEvent(Key(SDLK_F1)));
    ASSERT_TRUE(overlay.open());
    engine.RunFrames(2, 1.0f / 60);
    ASSERT_NE(engine.profile, nullptr);
    EXPECT_EQ(engine.profile->frames, 2);
    EXPECT_GT(engine.profile->total, 0);
    drawn();
    EXPECT_GT(drawn(), 2000) << "the panels show";

    // Pause holds the frames; a step lets exactly one through.
    overlay.SetPaused(true);
    EXPECT_FALSE(overlay.TakeFrame());
    overlay.Step();
    EXPECT_TRUE(overlay.TakeFrame());
    EXPECT_FALSE(overlay.TakeFrame());

    // F1 again: closed, unpaused, the clock off, nothing drawn.
    EXPECT_TRUE(overlay.HandleEvent(Key(SDLK_F1)));
    EXPECT_FALSE(overlay.paused());
    EXPECT_EQ(engine.profile, nullptr);
    EXPECT_EQ(drawn(), 0);
  }
  SDL_Quit();
}

}  // namespace
}  // namespace wm

#pragma once
// One hidden GL window for a picture test suite, on SDL's offscreen driver unless the
// environment picks another. Open it in SetUpTestSuite, close it in TearDownTestSuite.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/window/gl_window.h"

namespace wm::testing {

/// Starts SDL's video and opens a width x height window without vsync; null (and a test
/// failure saying why) when there is none.
inline GlWindow* OpenOffscreenWindow(int width, int height) {
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    ADD_FAILURE() << SDL_GetError();
    return nullptr;
  }
  WindowOptions o;
  o.width = width, o.height = height, o.hidden = true, o.resizable = false, o.vsync = false;
  std::string error;
  GlWindow* window = GlWindow::Open(o, error).release();
  if (!window) ADD_FAILURE() << error;
  return window;
}

/// Closes the window and ends SDL.
inline void CloseOffscreenWindow(GlWindow*& window) {
  delete window;
  window = nullptr;
  SDL_Quit();
}

}  // namespace wm::testing

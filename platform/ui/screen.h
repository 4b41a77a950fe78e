#pragma once
// Screen: the size of the surface the game draws on.
//
// Reached as engine.Service<Screen>(). The window sets it when it opens or
// resizes; headless runs keep the default phone-landscape size.

namespace wm {

/// Drawing surface size in pixels (default 1920 x 1080).
struct Screen {
  int width = 1920;   ///< pixels
  int height = 1080;  ///< pixels
};

}  // namespace wm

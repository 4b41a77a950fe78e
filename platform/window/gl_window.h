#pragma once
// GlWindow: an SDL window with a GL context, ES 3.0 first, GL 3.3 core as the fallback.
//
// The same code serves the desktop window, SDL's offscreen driver (screenshots
// and picture tests without X) and, later, a phone. Open it after
// SDL_Init(SDL_INIT_VIDEO); it loads the GL function table.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/png_files.h"

namespace wm {

struct WindowOptions {
  int width = 1280, height = 720;  ///< window size in screen points
  std::string title = "Waymark";
  bool resizable = true;
  bool hidden = false;  ///< not shown (offscreen pictures)
  bool vsync = true;
};

class GlWindow {
 public:
  /// Opens the window and its context; null with `error` when neither GL flavour can be had.
  static std::unique_ptr<GlWindow> Open(const WindowOptions& options, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  /// The shading language of the context.
  GlDialect dialect() const { return dialect_; }
  /// "OpenGL ES 3.0 Mesa ..." and the like.
  std::string versionText() const;
  /// The drawable's size in pixels (can exceed the window's size on high-density screens).
  void DrawableSize(int& width, int& height) const;
  /// The picture drawn so far into the back buffer, rows from the top. Call before Swap.
  Picture ReadPixels() const;
  void Swap() { SDL_GL_SwapWindow(window_); }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GlDialect dialect_ = GlDialect::Es300;
};

}  // namespace wm

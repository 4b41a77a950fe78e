/*
 * Opens an SDL window with a GL context, trying one dialect after the other, and reads finished
 * pictures back from it. Open fills in the object step by step, so an early return at any point
 * lets the destructor release whatever exists by then. The dialect that worked is remembered for
 * whoever builds the shaders, and the GL function table is loaded last, once the context is
 * current.
 */
#include "platform/window/gl_window.h"

#include <cstring>

namespace wm {

namespace {

void AskFor(GlDialect dialect) {
  // SDL keeps these attributes globally, so without the reset, values from an earlier attempt
  // could carry over. They must be set before the window is created, since they shape its pixel
  // format.
  SDL_GL_ResetAttributes();
  const bool es = dialect == GlDialect::Es300;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<GlWindow> w(new GlWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  std::string why;
  // Each dialect gets a new window, because the window itself is made to suit the attributes asked
  // for. The reasons for each failure are gathered in why and reported only if both attempts fail.
  for (GlDialect dialect : {GlDialect::Es300, GlDialect::Core330}) {
    AskFor(dialect);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
      why += std::string(why.empty() ? "" : "; ") + "window: " + SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->dialect_ = dialect;
      break;
    }
    why += std::string(why.empty() ? "" : "; ") + (dialect == GlDialect::Es300 ? "ES 3.0: " : "GL 3.3 core: ") +
           SDL_GetError();
    SDL_DestroyWindow(w->window_);
    // Cleared so that the destructor won't destroy the same window again if no later attempt
    // replaces it.
    w->window_ = nullptr;
  }
  if (!w->context_) {
    error = "no GL context: " + why;
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // GL functions are looked up for the current context, so this has to follow SDL_GL_MakeCurrent.
  const auto missing = LoadGlFunctions();
  if (!missing.empty()) {
    error = "the GL context lacks " + missing.front() + (missing.size() > 1 ? " and others" : "");
    return nullptr;
  }
  return w;
}

GlWindow::~GlWindow() {
  // The context goes first, while the window it was made for still exists.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string GlWindow::versionText() const {
  const GLubyte* v = gl.GetString ? gl.GetString(GL_VERSION) : nullptr;
  return v ? reinterpret_cast<const char*>(v) : "unknown";
}

void GlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

Picture GlWindow::ReadPixels() const {
  Picture p;
  DrawableSize(p.width, p.height);
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  // GL's rows start at the bottom; pictures start at the top.
  const size_t row = static_cast<size_t>(p.width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows in pairs from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3
  // change places, and row 2 stays where it is.
  for (int y = 0; y < p.height / 2; ++y) {
    uint8_t* a = &p.rgba[y * row];
    uint8_t* b = &p.rgba[(p.height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return p;
}

}  // namespace wm

/*
 * Fills the process-wide GL table from the same list that declares its members, going on past a
 * missing function to report them all.
 */
#include "platform/render/gl/gl_functions.h"

#include <SDL.h>

namespace wm {

GlFunctions gl;

std::vector<std::string> LoadGlFunctions() {
  std::vector<std::string> missing;
#define WM_GL_LOAD(type, name)                                         \
  gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!gl.name) missing.push_back("gl" #name);
  WM_GL_FUNCTIONS(WM_GL_LOAD)
#undef WM_GL_LOAD
  return missing;
}

}  // namespace wm

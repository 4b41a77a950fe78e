#pragma once
// Shader programs from one source for both dialects.
//
// Sources are written in GLSL ES 3.00 without a #version line; the program adds
// "#version 300 es" (with default precisions) on ES and "#version 330 core" on
// desktop GL, the only difference the two need.

#include <string>
#include <vector>

#include "platform/render/gl/gl_functions.h"

namespace wm {

/// Which shading language the current context speaks.
enum class GlDialect { Es300, Core330 };

/// A linked program; null id when compiling or linking failed (see `error`).
struct GlProgram {
  GLuint id = 0;
  std::string error;
  explicit operator bool() const { return id != 0; }
  GLint Uniform(const char* name) const { return gl.GetUniformLocation(id, name); }
};

/// Compiles and links; `attributes` are bound to locations 0, 1, 2, ... in order.
GlProgram BuildProgram(GlDialect dialect, const char* vertexSource, const char* fragmentSource,
                       const std::vector<const char*>& attributes);

}  // namespace wm

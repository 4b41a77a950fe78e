#pragma once
// The vertex arrays of the 2D layers (UI batch, developer overlay): a buffer of
// vertices with a position (2 floats), texture coordinates (2 floats) and an
// RGBA8 colour, and an index buffer, at attribute locations 0, 1, 2.

#include <cstddef>

#include "platform/render/gl/gl_functions.h"

namespace wm {

struct TexturedVertexArray {
  GLuint vao = 0, vbo = 0, ebo = 0;

  /// Makes the arrays for a vertex type of this size and member offsets.
  void Create(size_t stride, size_t position, size_t uv, size_t color);
  /// Frees them (needs the context they were made in).
  void Destroy();
};

}  // namespace wm

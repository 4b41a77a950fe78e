/*
 * Create records the layout of one vertex type in a vertex array object, so later draws need only
 * bind vao; Destroy gives the three GL objects back.
 */
#include "platform/ui/draw/textured_vertices.h"

#include <cstdint>

namespace wm {

void TexturedVertexArray::Create(size_t stride, size_t position, size_t uv, size_t color) {
  gl.GenVertexArrays(1, &vao);
  gl.GenBuffers(1, &vbo);
  gl.GenBuffers(1, &ebo);
  gl.BindVertexArray(vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
  // The vertex array remembers this binding, so it must be made while vao is bound.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  const auto s = static_cast<GLsizei>(stride);
  auto at = [](size_t offset) { return reinterpret_cast<void*>(static_cast<uintptr_t>(offset)); };
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, s, at(position));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, at(uv));
  gl.EnableVertexAttribArray(2);
  // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0.
  gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, at(color));
  gl.BindVertexArray(0);
}

void TexturedVertexArray::Destroy() {
  if (!gl.DeleteBuffers) return;
  if (vbo) gl.DeleteBuffers(1, &vbo);
  if (ebo) gl.DeleteBuffers(1, &ebo);
  if (vao) gl.DeleteVertexArrays(1, &vao);
  vao = vbo = ebo = 0;
}

}  // namespace wm

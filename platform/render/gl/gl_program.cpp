/*
 * Turns a vertex and a fragment source into a linked GL program. Each stage gets the dialect's
 * header in front and is compiled on its own; then both are attached, the attribute names bound to
 * locations and the program linked. A failed step deletes the GL objects made so far and returns a
 * null id with the driver's log in `error`.
 */
#include "platform/render/gl/gl_program.h"

namespace wm {

namespace {

std::string Header(GlDialect dialect) {
  if (dialect == GlDialect::Es300) return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
  GLuint shader = gl.CreateShader(kind);
  const char* text = source.c_str();
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[2048] = {};
  gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram BuildProgram(GlDialect dialect, const char* vertexSource, const char* fragmentSource,
                       const std::vector<const char*>& attributes) {
  GlProgram p;
  const std::string header = Header(dialect);
  GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexSource, p.error);
  if (!vs) return p;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentSource, p.error);
  if (!fs) {
    gl.DeleteShader(vs);
    return p;
  }
  GLuint id = gl.CreateProgram();
  gl.AttachShader(id, vs);
  gl.AttachShader(id, fs);
  // Locations take effect at link time, so they must be bound before LinkProgram.
  for (size_t i = 0; i < attributes.size(); ++i) gl.BindAttribLocation(id, static_cast<GLuint>(i), attributes[i]);
  gl.LinkProgram(id);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl.GetProgramInfoLog(id, sizeof log, nullptr, log);
    p.error = std::string("link: ") + log;
    gl.DeleteProgram(id);
    return p;
  }
  p.id = id;
  return p;
}

}  // namespace wm

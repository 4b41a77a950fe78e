/*
 * Draws a RenderSnapshot through four shader programs. Init must succeed with the GL context
 * current before anything is drawn. Draw packs the instances into one buffer that the shadow,
 * opaque and transparent batches all index, so that upload comes first; then follow the shadow
 * map, the opaque shapes, the sky behind them and the blended shapes. DrawCover lays a colour over
 * the finished frame in a separate call. Geometry and textures reach the GPU on first use and stay
 * until the destructor, which needs the context still current.
 */
#include "platform/render/gl/gl_renderer.h"

#include <cmath>

#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/png_files.h"
#include "platform/scene/assets.h"

namespace wm {

namespace {

// These are positions in kAttributes, so the two must change together. The model matrix takes four
// locations, 3 to 6, one vec4 each.
constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kModel = 3, kBase = 7, kEmissive = 8, kFlags = 9;
// Per instance: model matrix (16), base colour (4), emissive colour (3), receives shadows and unlit (2).
constexpr int kInstanceFloats = 25;
struct InstanceAttribute {
  GLuint location;
  GLint size;
  int offset;  // in floats
};
// The offsets leave no gaps: 16 + 4 + 3 + 2 = 25 = kInstanceFloats. UploadInstances writes the
// values in this same order.
constexpr InstanceAttribute kInstanceAttributes[] = {{kModel, 4, 0},      {kModel + 1, 4, 4}, {kModel + 2, 4, 8},
                                                     {kModel + 3, 4, 12}, {kBase, 4, 16},     {kEmissive, 3, 20},
                                                     {kFlags, 2, 23}};
// Bound for all four programs; GL accepts a name that a shader does not use.
const std::vector<const char*> kAttributes = {"aPosition", "aNormal", "aColor", "aModel0",   "aModel1",
                                              "aModel2",   "aModel3", "aBase",  "aEmissive", "aFlags"};

// What a snapshot's sun comes to: a scene without one gets a soft light from above, no shadows.
struct SunUniforms {
  Vector3 direction;
  Color color, ambient;
  bool shadows;
};
SunUniforms SunOf(const RenderSnapshot& s) {
  if (s.sun.present) return {s.sun.direction, s.sun.color, s.sun.ambient, s.sun.shadows};
  // The ambient colour is SunLight's own default, so changing that default also changes scenes
  // without a sun.
  return {Vector3{0.3f, -1, 0.45f}.normalized(), {0.75f, 0.75f, 0.72f, 1}, SunLight{}.ambient, false};
}

}  // namespace

bool GlRenderer::Init(GlDialect dialect, std::string& error) {
  struct Build {
    GlProgram* out;
    const char* vs;
    const char* fs;
    const char* what;
  };
  const Build builds[] = {{&scene_, shaders::kSceneVertex, shaders::kSceneFragment, "scene"},
                          {&shadow_, shaders::kShadowVertex, shaders::kShadowFragment, "shadow"},
                          {&sky_, shaders::kFullscreenVertex, shaders::kSkyFragment, "sky"},
                          {&cover_, shaders::kFullscreenVertex, shaders::kCoverFragment, "cover"}};
  // The first program that fails ends Init; those already built keep their ids for the destructor
  // to delete.
  for (const Build& b : builds) {
    *b.out = BuildProgram(dialect, b.vs, b.fs, kAttributes);
    if (!*b.out) {
      error = std::string(b.what) + " program: " + b.out->error;
      return false;
    }
  }
  // Core GL refuses to draw without a vertex array bound, even when no attribute is read, so
  // Fullscreen binds this empty one.
  gl.GenVertexArrays(1, &emptyVao_);
  gl.GenBuffers(1, &instanceVbo_);

  gl.GenTextures(1, &white_);
  gl.BindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // The default minifying filter expects mipmaps; with only one level the texture would be
  // incomplete.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  gl.GenTextures(1, &shadowDepth_);
  gl.BindTexture(GL_TEXTURE_2D, shadowDepth_);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                GL_UNSIGNED_INT, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup returns the outcome of the depth test instead of the depth, and
  // the linear filter lets GL blend neighbouring outcomes.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl.GenFramebuffers(1, &shadowFbo_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
  // The framebuffer has no colour attachment. Desktop GL counts it incomplete while a draw or read
  // buffer still names one.
  const GLenum none = GL_NONE;
  gl.DrawBuffers(1, &none);
  gl.ReadBuffer(GL_NONE);
  const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the status is tested, so both ways out leave the default framebuffer bound.
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "the shadow map's framebuffer is incomplete";
    return false;
  }
  return true;
}

GlRenderer::~GlRenderer() {
  if (!gl.DeleteBuffers) return;  // never initialised
  // Resizing can leave slots that were never uploaded; their names are 0, which GL ignores on
  // deletion.
  for (auto& g : geometries_) {
    gl.DeleteVertexArrays(1, &g.vao);
    gl.DeleteBuffers(1, &g.vbo);
  }
  // Files that could not be read are stored under white_, so that name may be deleted more than
  // once; GL ignores names no longer in use.
  for (auto& [file, id] : textures_) gl.DeleteTextures(1, &id);
  gl.DeleteTextures(1, &white_);
  gl.DeleteTextures(1, &shadowDepth_);
  gl.DeleteFramebuffers(1, &shadowFbo_);
  gl.DeleteBuffers(1, &instanceVbo_);
  gl.DeleteVertexArrays(1, &emptyVao_);
  for (GlProgram* p : {&scene_, &shadow_, &sky_, &cover_})
    if (p->id) gl.DeleteProgram(p->id);
}

// The id must be below library.size(), so kNoGeometry may not come here. The returned reference
// lasts until a later call makes the vector grow, which is why callers hand it straight to
// DrawBatch.
const GlRenderer::GpuGeometry& GlRenderer::Upload(const GeometryLibrary& library, GeometryId id) {
  if (id >= geometries_.size()) geometries_.resize(library.size());
  GpuGeometry& g = geometries_[id];
  // A nonzero vertex array marks the slot as uploaded. Later changes to the library's vertices
  // would not reach the GPU.
  if (g.vao) return g;
  const Geometry& src = library.Get(id);
  gl.GenVertexArrays(1, &g.vao);
  gl.GenBuffers(1, &g.vbo);
  gl.BindVertexArray(g.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(src.vertices.size() * sizeof(float)), src.vertices.data(),
                GL_STATIC_DRAW);
  const GLsizei stride = kVertexFloats * sizeof(float);
  for (GLuint a : {kPosition, kNormal, kColor}) {
    gl.EnableVertexAttribArray(a);
    // Locations 0, 1 and 2 follow the order of the vertex layout, so the byte offsets are 0, 12
    // and 24 within a stride of 36.
    gl.VertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(a * 3 * sizeof(float)));
  }
  // The vertex array remembers the divisor, so once is enough. The instance pointers depend on the
  // batch and are set in DrawBatch.
  for (const InstanceAttribute& a : kInstanceAttributes) gl.VertexAttribDivisor(a.location, 1);
  gl.BindVertexArray(0);
  g.vertexCount = static_cast<GLsizei>(src.vertices.size() / kVertexFloats);
  g.twoSided = src.twoSided;
  return g;
}

GLuint GlRenderer::TextureFor(const Texture& texture) {
  if (texture.file.empty()) return white_;
  auto it = textures_.find(texture.file);
  if (it != textures_.end()) return it->second;
  Picture picture;
  std::string error;
  GLuint id = white_;  // an unreadable picture draws white, once checked by `waymark check`
  if (ReadPng(contentDir / texture.file, picture, error)) {
    gl.GenTextures(1, &id);
    gl.BindTexture(GL_TEXTURE_2D, id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  picture.rgba.data());
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  // White is recorded for a failed read as well, so the file is not read again at every draw.
  textures_.emplace(texture.file, id);
  return id;
}

// Fills instanceData_ in snapshot order, so a batch's `first` indexes it directly. The CPU copy
// has to stay intact for the frame, because DrawBatch reads it when not instancing.
void GlRenderer::UploadInstances(const RenderSnapshot& s) {
  instanceData_.resize(s.instances.size() * kInstanceFloats);
  float* out = instanceData_.data();
  for (const DrawInstance& i : s.instances) {
    for (int k = 0; k < 16; ++k) out[k] = i.model.m[k];
    const float rest[9] = {i.color.r,
                           i.color.g,
                           i.color.b,
                           i.color.a,
                           i.emissive.r,
                           i.emissive.g,
                           i.emissive.b,
                           i.receiveShadows ? 1.0f : 0.0f,
                           i.unlit ? 1.0f : 0.0f};
    for (int k = 0; k < 9; ++k) out[16 + k] = rest[k];
    out += kInstanceFloats;
  }
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t bytes = instanceData_.size() * sizeof(float);
  // Doubling leaves room to grow: 10 instances take 1000 bytes and reserve 2000, so up to 20 fit
  // before the buffer is allocated again.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = bytes * 2;
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData_.data());
}

// Needs the instances uploaded and the right program in use. The caller sets which side is culled;
// this only turns culling on or off, for each batch anew, since the previous one may have left it
// the other way.
void GlRenderer::DrawBatch(const GpuGeometry& g, const wm::DrawBatch& b) {
  gl.BindVertexArray(g.vao);
  if (g.twoSided) gl.Disable(GL_CULL_FACE);
  else gl.Enable(GL_CULL_FACE);
  stats_.triangles += static_cast<uint64_t>(g.vertexCount / 3) * b.count;
  if (instanced) {
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // Neither GL version has a draw call with a base instance, so the pointers are moved to the
    // batch's first one. With first = 40 and a stride of 100 bytes the base is 4000, and the
    // emissive colour starts at 4080.
    const size_t base = static_cast<size_t>(b.first) * stride;
    for (const InstanceAttribute& a : kInstanceAttributes) {
      // Enabled for each batch, because the path below disables these arrays in the same vertex
      // array.
      gl.EnableVertexAttribArray(a.location);
      gl.VertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(base + a.offset * sizeof(float)));
    }
    gl.DrawArraysInstanced(GL_TRIANGLES, 0, g.vertexCount, static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
    return;
  }
  // One draw per shape: the instance's values as constant attributes.
  for (const InstanceAttribute& a : kInstanceAttributes) gl.DisableVertexAttribArray(a.location);
  for (uint32_t i = b.first; i < b.first + b.count; ++i) {
    const float* values = &instanceData_[static_cast<size_t>(i) * kInstanceFloats];
    for (const InstanceAttribute& a : kInstanceAttributes) {
      // The missing components get GL's usual defaults: the two flags become {receives, unlit, 0,
      // 1}.
      float v[4] = {0, 0, 0, 1};
      for (int k = 0; k < a.size; ++k) v[k] = values[a.offset + k];
      gl.VertexAttrib4fv(a.location, v);
    }
    gl.DrawArrays(GL_TRIANGLES, 0, g.vertexCount);
    ++stats_.drawCalls;
  }
}

// Leaves the viewport at the shadow map's size, so Draw has to set its own afterwards.
void GlRenderer::ShadowPass(const RenderSnapshot& s, const GeometryLibrary& library) {
  gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl.Viewport(0, 0, shadowMapSize, shadowMapSize);
  gl.Enable(GL_DEPTH_TEST);  // without the test, depth is not written either
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_TRUE);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.UseProgram(shadow_.id);
  gl.UniformMatrix4fv(shadow_.Uniform("uShadowViewProj"), 1, GL_FALSE, s.sun.shadowViewProj.m);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, by twice the slope plus four depth steps. This
  // matters for two-sided shapes: DrawBatch turns culling off for them, so their lit faces do
  // enter the map.
  gl.PolygonOffset(2.0f, 4.0f);
  // Faces turned away from the sun make the map: a ground facing the sun writes nothing (on
  // llvmpipe a sunlit ground alone cost more than half the shadow pass), and the lit faces
  // are not darkened by their own depth.
  gl.CullFace(GL_FRONT);
  for (const wm::DrawBatch& b : s.shadowCasters) DrawBatch(Upload(library, b.geometry), b);
  gl.CullFace(GL_BACK);
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The scene program must be in use, as Uniform1i writes to the current program.
void GlRenderer::SetTexture(const Texture* t) {
  gl.Uniform1i(scene_.Uniform("uTextured"), t ? 1 : 0);
  // Unit 0 is selected before TextureFor runs, because a first load binds the new texture to the
  // active unit and could otherwise displace the shadow map on unit 1.
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, t ? TextureFor(*t) : white_);
}

// No buffer feeds the three vertices, so the vertex shader has to place them. Depth, blending and
// culling are the caller's to set, as are the uniforms, which stay with the program.
void GlRenderer::Fullscreen(const GlProgram& p) {
  gl.UseProgram(p.id);
  gl.BindVertexArray(emptyVao_);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.triangles;
}

void GlRenderer::Draw(const RenderSnapshot& s, const GeometryLibrary& library) {
  // The counts start afresh here, so a DrawCover after this call adds to the same frame's numbers.
  stats_ = {};
  UploadInstances(s);
  const SunUniforms sun = SunOf(s);
  const bool shadows = s.hasCamera && sun.shadows;
  if (shadows) ShadowPass(s, library);

  gl.Viewport(0, 0, s.width, s.height);
  // Clear obeys the depth mask, so writing must be on or the old depths would remain.
  gl.DepthMask(GL_TRUE);
  gl.ClearColor(s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.FrontFace(GL_CCW);
  gl.CullFace(GL_BACK);
  gl.Disable(GL_BLEND);

  if (s.hasCamera) {
    gl.UseProgram(scene_.id);
    gl.UniformMatrix4fv(scene_.Uniform("uViewProj"), 1, GL_FALSE, s.viewProj.m);
    gl.UniformMatrix4fv(scene_.Uniform("uShadowViewProj"), 1, GL_FALSE, s.sun.shadowViewProj.m);
    gl.Uniform3f(scene_.Uniform("uSunDirection"), sun.direction.x, sun.direction.y, sun.direction.z);
    gl.Uniform3f(scene_.Uniform("uSunColor"), sun.color.r, sun.color.g, sun.color.b);
    gl.Uniform3f(scene_.Uniform("uAmbient"), sun.ambient.r, sun.ambient.g, sun.ambient.b);
    gl.Uniform1i(scene_.Uniform("uShadows"), shadows ? 1 : 0);
    gl.Uniform1f(scene_.Uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowMapSize));
    gl.Uniform1i(scene_.Uniform("uTexture"), 0);
    gl.Uniform1i(scene_.Uniform("uShadowMap"), 1);
    // The shadow map stays on unit 1 for the whole frame, so the transparent batches find it there
    // too.
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadowDepth_);
    gl.Uniform3f(scene_.Uniform("uEye"), s.eye.x, s.eye.y, s.eye.z);
    gl.Uniform3f(scene_.Uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    gl.Uniform2f(scene_.Uniform("uFog"), s.fogStart, s.fogEnd);
    // Relies on the snapshot holding at most kMaxPointLights. Each light takes four floats with
    // its range in the fourth, so the second light's range is pos[7]; unused slots stay zero and
    // uPointCount tells how many are real.
    float pos[4 * RenderSnapshot::kMaxPointLights] = {}, col[4 * RenderSnapshot::kMaxPointLights] = {};
    for (size_t i = 0; i < s.pointLights.size(); ++i) {
      const PointLight& p = s.pointLights[i];
      const float pp[4] = {p.position.x, p.position.y, p.position.z, p.range},
                  pc[4] = {p.color.r, p.color.g, p.color.b, 1};
      for (int k = 0; k < 4; ++k) pos[4 * i + k] = pp[k], col[4 * i + k] = pc[k];
    }
    gl.Uniform1i(scene_.Uniform("uPointCount"), static_cast<GLint>(s.pointLights.size()));
    gl.Uniform4fv(scene_.Uniform("uPointPosition"), RenderSnapshot::kMaxPointLights, pos);
    gl.Uniform4fv(scene_.Uniform("uPointColor"), RenderSnapshot::kMaxPointLights, col);
    for (const wm::DrawBatch& b : s.opaque) {
      SetTexture(b.texture);
      DrawBatch(Upload(library, b.geometry), b);
    }
  }

  // The sky fills only what no shape covered: drawn at the far plane after the opaque shapes.
  gl.DepthMask(GL_FALSE);
  // The last batch may have left culling on; with it off, the winding of the fullscreen triangle
  // does not matter.
  gl.Disable(GL_CULL_FACE);
  gl.UseProgram(sky_.id);
  // Depth 1 equals the cleared value, so the sky passes only thanks to GL_LEQUAL; GL_LESS would
  // reject it everywhere.
  gl.Uniform1f(sky_.Uniform("uDepth"), 1.0f);
  // The view matrix turns world into eye axes; its transposed 3x3 is the eye's basis in the world.
  const Matrix4 view = s.hasCamera ? s.view : Matrix4{};
  // Transposing is enough to invert the rotation, as the view's axes are perpendicular and of unit
  // length.
  float eyeBasis[9];
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) eyeBasis[c * 3 + r] = view.at(c, r);
  // In a perspective projection this entry is 1 / tan(half the vertical angle): 60 degrees gives
  // 1.732, hence 0.577, the same as the value without a camera. At 1920 by 1080 the horizontal
  // value is about 1.026.
  const float tanHalfY = s.hasCamera ? 1.0f / s.projection.at(1, 1) : 0.577f;
  const float aspect = s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
  gl.UniformMatrix3fv(sky_.Uniform("uEyeBasis"), 1, GL_FALSE, eyeBasis);
  gl.Uniform2f(sky_.Uniform("uTanHalf"), tanHalfY * aspect, tanHalfY);
  gl.Uniform3f(sky_.Uniform("uTop"), s.skyTop.r, s.skyTop.g, s.skyTop.b);
  gl.Uniform3f(sky_.Uniform("uHorizon"), s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
  Fullscreen(sky_);

  // Blended shapes come after the sky so that it shows through them. Depth writes are still off:
  // opaque shapes hide them, but they do not hide one another, and the result follows the order of
  // the batches.
  if (s.hasCamera && !s.transparent.empty()) {
    // The sky's program is current by now. The scene program still holds the uniforms set for the
    // opaque batches.
    gl.UseProgram(scene_.id);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where GL_SRC_ALPHA would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const wm::DrawBatch& b : s.transparent) {
      SetTexture(b.texture);
      DrawBatch(Upload(library, b.geometry), b);
    }
    gl.Disable(GL_BLEND);
  }
  gl.DepthMask(GL_TRUE);
  gl.BindVertexArray(0);
}

// Belongs after Draw, which would clear it away. It leaves the depth test and culling off; Draw
// turns the test on again itself.
void GlRenderer::DrawCover(const RenderSnapshot& s) {
  if (s.cover <= 0) return;
  gl.Viewport(0, 0, s.width, s.height);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.UseProgram(cover_.id);
  gl.Uniform1f(cover_.Uniform("uDepth"), 0.0f);
  // The two opacities multiply: a cover of 0.5 with a colour alpha of 0.8 blends at 0.4.
  gl.Uniform4f(cover_.Uniform("uColor"), s.coverColor.r, s.coverColor.g, s.coverColor.b, s.cover * s.coverColor.a);
  Fullscreen(cover_);
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
}

}  // namespace wm

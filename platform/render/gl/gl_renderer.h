#pragma once
// GlRenderer: draws a RenderSnapshot with OpenGL ES 3.0 (or GL 3.3 core).
//
// A frame: the sun's shadow map (one depth texture), the opaque batches near to
// far, the sky behind everything left uncovered, the transparent draws far to
// near; the screen fader's cover comes separately (DrawCover) so the program can
// put its UI passes between the two. Geometry and textures are uploaded the
// first time a batch needs them.
//
// Rules: every call needs the context current that Init ran in; destroy the
// renderer before that context.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/render/geometry.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/render_snapshot.h"

namespace wm {

class Texture;

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Builds the programs and the shadow map; false with `error` when the context cannot.
  bool Init(GlDialect dialect, std::string& error);
  /// Where textures' files are read from (the content folder).
  std::filesystem::path contentDir;

  /// Draws the 3D picture of the snapshot into the bound framebuffer (snapshot.width x height).
  void Draw(const RenderSnapshot& snapshot, const GeometryLibrary& geometry);
  /// Draws the screen fader's cover over everything drawn so far.
  void DrawCover(const RenderSnapshot& snapshot);

  /// One draw call per batch (true, measured faster on llvmpipe at our sizes) or one per shape.
  bool instanced = true;
  /// Texels along each side of the shadow map (default 1024).
  int shadowMapSize = 1024;  // 7 cm texels over the 70 m it covers; 2048 cost 3 ms more a frame on llvmpipe

  /// What the last Draw and DrawCover did.
  struct Stats {
    uint32_t drawCalls = 0;  ///< every draw call, shadow pass, sky and cover included
    uint64_t triangles = 0;  ///< every triangle sent, shadow pass included
  };
  const Stats& stats() const { return stats_; }

 private:
  struct GpuGeometry {
    GLuint vao = 0, vbo = 0;
    GLsizei vertexCount = 0;
    bool twoSided = false;
  };
  const GpuGeometry& Upload(const GeometryLibrary& library, GeometryId id);
  GLuint TextureFor(const Texture& texture);
  void UploadInstances(const RenderSnapshot& s);
  void DrawBatch(const GpuGeometry& g, const DrawBatch& b);
  void ShadowPass(const RenderSnapshot& s, const GeometryLibrary& library);
  void SetTexture(const Texture* t);
  void Fullscreen(const GlProgram& p);

  GlProgram scene_, shadow_, sky_, cover_;
  GLuint emptyVao_ = 0, instanceVbo_ = 0, shadowFbo_ = 0, shadowDepth_ = 0, white_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<float> instanceData_;
  std::vector<GpuGeometry> geometries_;
  std::map<std::string, GLuint> textures_;  // by file
  Stats stats_;
};

}  // namespace wm

#pragma once
// UiRenderer: draws a UiBatch with GL, on top of whatever is in the bound
// framebuffer: one vertex and index upload per frame, one draw call per run
// of quads that share a texture, alpha blending, no depth.
//
// Textures: a sprite is content/sprites/<name>.png, read on first use (its
// size goes into the Sprite, for images that keep their aspect); a sprite
// with no file draws as its plain colour, reported once. A font's atlas is
// uploaded again whenever it has grown or gained glyphs.
//
// Rules: every call needs the GL context that Init ran in; destroy the
// renderer before that context.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/render/gl/gl_program.h"
#include "platform/ui/draw/textured_vertices.h"
#include "platform/ui/ui_batch.h"

namespace wm {

class Engine;
class Log;
struct UiLayout;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Builds the program and buffers; false with `error` when the context cannot.
  bool Init(GlDialect dialect, const std::filesystem::path& contentDir, std::string& error);
  /// Reads the pictures of the layout's sprites that are not read yet (so their sizes are known
  /// before the batch is built).
  void Prepare(const UiLayout& layout);
  /// Draws the batch over the bound framebuffer of width x height pixels.
  void Draw(const UiBatch& batch, int width, int height);

  /// Where a missing sprite file is reported (once per sprite); none: not reported.
  Log* log = nullptr;
  /// Draw calls of the last Draw.
  uint32_t drawCalls() const { return drawCalls_; }

 private:
  struct FontTexture {
    GLuint id = 0;
    uint64_t version = 0;
  };
  GLuint SpriteTexture(const Sprite* sprite);
  GLuint FontTextureFor(FontAtlas& font);

  std::filesystem::path contentDir_;
  GlProgram program_;
  GLint viewport_ = -1, mode_ = -1, sampler_ = -1;
  TexturedVertexArray arrays_;
  GLuint white_ = 0;
  std::map<std::string, GLuint> sprites_;  // by name; 0 when the file is missing
  std::map<const FontAtlas*, FontTexture> fonts_;
  uint32_t drawCalls_ = 0;
};

/// Everything a window needs to draw the UI: lays out the engine's canvases, batches them, adds
/// the immediate GUI's own batch when the GUI paints (GuiPainter), and draws.
void DrawEngineUi(Engine& engine, UiRenderer& renderer, int width, int height);

}  // namespace wm

#pragma once
// UiBatch: everything the UI draws this frame as one list of textured,
// tinted quads, built on the CPU; a renderer uploads it once and draws it
// with one call per run of quads that share a texture.
//
// Order is draw order (ui_layout.h): later quads cover earlier ones.
// Vertices are in screen pixels, origin bottom-left, y up; texture
// coordinates are 0..1 with v = 0 at the top row of the picture (as PNGs and
// the glyph atlas store them).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/font_atlas.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_rect.h"

namespace wm {

class Engine;
class Sprite;
struct UiLayout;

/// What a run of quads samples.
enum class UiTextureKind : uint8_t {
  White,   ///< nothing: the colour alone
  Sprite,  ///< a sprite's picture (`sprite`)
  Glyphs,  ///< a font's glyph atlas (`font`), coverage in the red channel
};

struct UiVertex {
  float x = 0, y = 0;  ///< screen pixels, y up
  float u = 0, v = 0;  ///< texture coordinates
  Color32 color;       ///< tint, multiplied with the texture
};

/// A run of quads with one texture.
struct UiDrawCommand {
  UiTextureKind kind = UiTextureKind::White;
  const Sprite* sprite = nullptr;
  FontAtlas* font = nullptr;
  uint32_t firstIndex = 0, indexCount = 0;
  uint32_t firstVertex = 0, vertexCount = 0;
};

class UiBatch {
 public:
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() { vertices.clear(), indices.clear(), commands.clear(), finished_ = finishedVertices_ = 0; }
  size_t quadCount() const { return indices.size() / 6; }

  /// Adds a quad; joins the last run when the texture is the same.
  void AddQuad(const UiRect& rect, float u0, float v0, float u1, float v1, Color32 color,
               UiTextureKind kind = UiTextureKind::White, const Sprite* sprite = nullptr, FontAtlas* font = nullptr);
  /// Turns the glyph quads added since the last call into final texture coordinates. Glyph
  /// quads keep atlas rows until then, because the atlas may grow while a batch is built.
  void Finish();

 private:
  size_t finished_ = 0, finishedVertices_ = 0;
};

/// The fonts the UI uses, by name: content/fonts/<name>.ttf, opened on first use. A font that
/// cannot be opened is reported once in the engine log and the bundled one stands in for it.
/// Reached as engine.Service<FontLibrary>().
class FontLibrary {
 public:
  /// Folder holding the font files (InstallContent's folder + "fonts" by default).
  std::filesystem::path dir;
  /// The font of that name; falls back to "DejaVuSans", then to an empty atlas (boxes).
  FontAtlas& Get(Engine& engine, const std::string& name);

 private:
  std::map<std::string, FontAtlas*, std::less<>> byName_;
  std::vector<std::unique_ptr<FontAtlas>> owned_;
};

/// The default font name.
inline constexpr const char* kDefaultFont = "DejaVuSans";

/// Appends the quads of every element of `layout` to `batch`, in order, and finishes it.
void BatchUi(Engine& engine, const UiLayout& layout, UiBatch& batch);

/// Appends a text block's glyph quads (pixel size, alignment and wrapping from `style`); call
/// batch.Finish() before drawing.
void BatchText(FontAtlas& font, std::string_view utf8, const UiRect& screenRect, const TextStyle& style, Color32 color,
               UiBatch& batch);

/// Multiplies two tints channel by channel.
Color32 MultiplyColor(Color32 a, Color32 b);

}  // namespace wm

/*
 * Turns laid-out UI elements into vertices, indices and draw commands. BatchUi walks the elements
 * in order; an image becomes at most one quad and a text one quad per visible glyph, all through
 * AddQuad. Glyph quads carry v in atlas rows until Finish divides by the atlas height, so Finish
 * has to run after the last text and before drawing. FontLibrary opens each font once and keeps it
 * for later batches.
 */
#include "platform/ui/ui_batch.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/scene/content_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_layout.h"

namespace wm {

// Adding 127 before dividing rounds to the nearest value: 100 * 180 gives 18127 / 255 = 71, where
// plain truncation would give 70. A channel of 255 leaves the other unchanged.
Color32 MultiplyColor(Color32 a, Color32 b) {
  auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

void UiBatch::AddQuad(const UiRect& r, float u0, float v0, float u1, float v1, Color32 color, UiTextureKind kind,
                      const Sprite* sprite, FontAtlas* font) {
  // Only the last command is compared, since joining an earlier one would change the draw order:
  // quads with textures A, B, A make three commands.
  if (commands.empty() || commands.back().kind != kind || commands.back().sprite != sprite ||
      commands.back().font != font) {
    UiDrawCommand& c = commands.emplace_back();
    c.kind = kind, c.sprite = sprite, c.font = font;
    c.firstIndex = static_cast<uint32_t>(indices.size());
    c.firstVertex = static_cast<uint32_t>(vertices.size());
  }
  // Indices count from the start of the whole vertex array, not from the command's firstVertex.
  const auto base = static_cast<uint32_t>(vertices.size());
  const float x1 = r.x + r.width, y1 = r.y + r.height;
  // Top of the rect samples the top of the picture (v0).
  vertices.push_back({r.x, r.y, u0, v1, color});
  vertices.push_back({x1, r.y, u1, v1, color});
  vertices.push_back({x1, y1, u1, v0, color});
  vertices.push_back({r.x, y1, u0, v0, color});
  // Two triangles share the diagonal from bottom-left to top-right.
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
  commands.back().indexCount += 6;
  commands.back().vertexCount += 4;
}

void UiBatch::Finish() {
  // Now that every glyph is in its atlas, atlas rows become texture coordinates.
  for (size_t c = finished_; c < commands.size(); ++c) {
    const UiDrawCommand& cmd = commands[c];
    if (cmd.kind != UiTextureKind::Glyphs) continue;
    const float ih = 1.0f / static_cast<float>(cmd.font->height());
    // Skips vertices scaled by an earlier call. If a glyph command had 8 vertices then and has 12
    // now, only 8 to 11 are scaled.
    const size_t from = std::max<size_t>(cmd.firstVertex, finishedVertices_);
    for (size_t v = from; v < cmd.firstVertex + cmd.vertexCount; ++v) vertices[v].v *= ih;
  }
  // The last command stays open to the next call because AddQuad may still extend it;
  // finishedVertices_ guards the part already done.
  finished_ = commands.empty() ? 0 : commands.size() - 1;
  finishedVertices_ = vertices.size();
}

// Atlases live behind unique_ptr in owned_, so the raw pointers in byName_ stay valid as the
// vector grows, and several names can share one atlas. A folder set in `dir` before the first
// lookup is kept.
FontAtlas& FontLibrary::Get(Engine& engine, const std::string& name) {
  if (auto it = byName_.find(name); it != byName_.end()) return *it->second;
  if (dir.empty()) dir = engine.Service<ContentFolder>().dir / "fonts";
  auto atlas = std::make_unique<FontAtlas>();
  std::string error;
  if (!atlas->Load((dir / (name + ".ttf")).string(), &error)) {
    if (name != kDefaultFont) {
      engine.log.Error("Font \"" + name + "\": " + error + "; " + kDefaultFont + " stands in");
      // Storing the default under the failed name means later lookups neither reopen the file nor
      // log again. If the default itself fails, its atlas is stored all the same, which ends the
      // recursion.
      return *(byName_[name] = &Get(engine, kDefaultFont));
    }
    engine.log.Error("Font \"" + name + "\": " + error + "; texts draw as boxes");
  }
  FontAtlas* raw = atlas.get();
  owned_.push_back(std::move(atlas));
  return *(byName_[name] = raw);
}

void BatchText(FontAtlas& font, std::string_view utf8, const UiRect& rect, const TextStyle& style, Color32 color,
               UiBatch& batch) {
  thread_local TextLayout layout;
  LayoutText(font, utf8, rect, style, layout);
  if (layout.glyphs.empty()) return;
  // u is final at once because only the atlas height is expected to change.
  const float iw = 1.0f / static_cast<float>(font.width());
  for (const PlacedGlyph& p : layout.glyphs) {
    const GlyphInfo& g = *p.glyph;
    // v stays in atlas rows here: the atlas may still grow (its height double) within this batch.
    batch.AddQuad(UiRect{p.x, p.y, static_cast<float>(g.width), static_cast<float>(g.height)}, g.x * iw,
                  static_cast<float>(g.y), (g.x + g.width) * iw, static_cast<float>(g.y + g.height), color,
                  UiTextureKind::Glyphs, nullptr, &font);
  }
}

namespace {

void BatchImage(const Image& image, const UiElement& e, UiBatch& batch) {
  const Color32 color = MultiplyColor(image.color, e.tint);
  if (color.a == 0) return;
  UiRect r = e.rect;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  const Sprite* sprite = image.sprite.Get();
  if (image.preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && r.width > 0 && r.height > 0) {
    const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    // Shrinks the longer side and centres the result. A 200 x 100 sprite in a 300 x 100 rect has
    // aspect 2 against 3, so the width becomes 200 and x moves by 50.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f, r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f, r.height = h;
    }
  }
  // The fill cuts the rect left by the aspect fit, and trims the texture coordinates by the same
  // share so the picture is cropped, not squeezed. Width 200, fill 0.25 and origin 1 give a width
  // of 50, x moved by 150 and u from 0.75 to 1.
  if (image.type == ImageType::Filled) {
    const float f = image.fillAmount();
    if (f <= 0) return;
    if (image.fillMethod == FillMethod::Horizontal) {
      const float w = r.width * f;
      if (image.fillOrigin == 1) r.x += r.width - w, u0 = 1 - f;
      else u1 = f;
      r.width = w;
    } else {
      const float h = r.height * f;
      if (image.fillOrigin == 1) r.y += r.height - h, v1 = f;  // grows down from the top
      else v0 = 1 - f;
      r.height = h;
    }
  }
  batch.AddQuad(r, u0, v0, u1, v1, color, sprite ? UiTextureKind::Sprite : UiTextureKind::White, sprite);
}

}  // namespace

void BatchUi(Engine& engine, const UiLayout& layout, UiBatch& batch) {
  FontLibrary& fonts = engine.Service<FontLibrary>();
  for (const UiElement& e : layout.elements) {
    if (auto* image = dynamic_cast<const Image*>(e.widget)) {
      BatchImage(*image, e, batch);
    } else if (auto* text = dynamic_cast<const Text*>(e.widget)) {
      if (text->text.empty() || text->color.a == 0) continue;
      TextStyle style;
      // Glyphs are laid out at their final screen size: font size 14 at canvas scale 1.5 becomes
      // 21. The floor of 1 keeps tiny scales from asking for size 0.
      style.pixelSize = std::max(1, static_cast<int>(std::lround(text->fontSize * layout.canvas.scale)));
      style.alignment = text->alignment;
      style.wrap = text->wrap;
      BatchText(fonts.Get(engine, text->font), text->text, e.rect, style, MultiplyColor(text->color, e.tint), batch);
    }
  }
  batch.Finish();
}

}  // namespace wm

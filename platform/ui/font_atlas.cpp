/*
 * Renders glyphs with FreeType when first asked for and packs their coverage into one
 * single-channel image shared by all sizes. Glyph looks up the character and size; on a miss
 * Rasterise renders it, Reserve finds it a place, and the index of the new glyphs_ entry is
 * cached. Characters that cannot be rendered share one outlined box per size. Writing pixels
 * raises version_, by which a texture's owner knows to upload again. The face holds a single
 * current size, so SetPixelSize must come before any size-dependent FreeType call.
 */
#include "platform/ui/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace wm {

namespace {
FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face Face(void* p) { return static_cast<FT_Face>(p); }
constexpr int kMaxAtlasHeight = 8192;
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding between glyphs
}  // namespace

FontAtlas::FontAtlas() { pixels_.assign(static_cast<size_t>(width_) * height_, 0); }

FontAtlas::~FontAtlas() {
  // The face goes first: FT_Done_FreeType also frees the library's faces, and releasing one after
  // that would touch freed memory.
  if (face_) FT_Done_Face(Face(face_));
  if (library_) FT_Done_FreeType(Lib(library_));
}

bool FontAtlas::Load(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  if (!library_) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return fail("FreeType did not start");
    library_ = lib;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(Lib(library_), path.c_str(), 0, &face) != 0) return fail("not a font file FreeType can read");
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return fail("not a scalable font");
  }
  // The old face is released only once the new one has proved usable, so a failed Load keeps the
  // current font and its glyphs.
  if (face_) FT_Done_Face(Face(face_));
  face_ = face;
  // A new face has no size set yet; a remembered size would make SetPixelSize skip the call.
  currentSize_ = 0;
  glyphs_.clear(), sizes_.clear(), other_.clear(), otherKern_.clear();
  unitsPerEm_ = static_cast<float>(face->units_per_EM);
  hasKerning_ = FT_HAS_KERNING(face);
  // Kerning of ASCII pairs, once: layout then reads a table instead of asking FreeType.
  asciiKern_.assign(128 * 128, 0);
  // Only printable ASCII, 32 to 126, is filled in; other entries stay 0. Values are in unscaled
  // font units, so one table serves every size. The pair A, V (65, 86) sits at 65 * 128 + 86 =
  // 8406.
  if (hasKerning_) {
    std::array<FT_UInt, 128> index{};
    for (int c = 32; c < 127; ++c) index[c] = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    for (int a = 32; a < 127; ++a)
      for (int b = 32; b < 127; ++b) {
        FT_Vector k{};
        if (index[a] && index[b] && FT_Get_Kerning(face, index[a], index[b], FT_KERNING_UNSCALED, &k) == 0)
          asciiKern_[a * 128 + b] = static_cast<int16_t>(k.x);
      }
  }
  return true;
}

void FontAtlas::SetPixelSize(int pixelSize) {
  if (currentSize_ == pixelSize) return;
  FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(pixelSize));
  currentSize_ = pixelSize;
}

FontAtlas::SizeCache& FontAtlas::Size(int pixelSize) {
  auto [it, fresh] = sizes_.try_emplace(pixelSize);
  // -1 marks a character not made yet, since 0 is a valid index into glyphs_.
  if (fresh) it->second.ascii.fill(-1);
  return it->second;
}

FontMetrics FontAtlas::Metrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  SizeCache& s = Size(pixelSize);
  if (!s.haveMetrics && face_) {
    SetPixelSize(pixelSize);
    const FT_Size_Metrics& m = Face(face_)->size->metrics;
    // FreeType gives these in 64ths of a pixel: 1216 means 19 pixels.
    s.metrics = {m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
    s.haveMetrics = true;
  }
  return s.metrics;
}

const GlyphInfo& FontAtlas::Glyph(char32_t cp, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  SizeCache& s = Size(pixelSize);
  if (cp < 128) {
    int32_t& slot = s.ascii[cp];
    // Rasterise may come back to Size for this same pixelSize; it finds the entry and inserts
    // nothing, so slot stays valid.
    if (slot < 0) slot = Rasterise(cp, pixelSize);
    return glyphs_[static_cast<size_t>(slot)];
  }
  // The size fills the high 32 bits and the character the low ones, so the same character at two
  // sizes gets two entries.
  const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | cp;
  auto it = other_.find(key);
  if (it == other_.end()) it = other_.emplace(key, Rasterise(cp, pixelSize)).first;
  return glyphs_[static_cast<size_t>(it->second)];
}

float FontAtlas::Kerning(char32_t a, const GlyphInfo& l, char32_t b, const GlyphInfo& r, int pixelSize) {
  // Glyph index 0 stands for no character of the font, so such a neighbour is not kerned.
  if (!hasKerning_ || !l.fontGlyph || !r.fontGlyph) return 0;
  const float scale = static_cast<float>(std::clamp(pixelSize, 1, 512)) / unitsPerEm_;
  // At size 32 with 2048 units per em, a kerning of -120 gives -1.875, rounded to -2 whole pixels.
  if (a < 128 && b < 128) return std::round(asciiKern_[a * 128 + b] * scale);
  // Keyed by glyph indices without the size, because the stored value is unscaled.
  const uint64_t key = (static_cast<uint64_t>(l.fontGlyph) << 32) | r.fontGlyph;
  auto it = otherKern_.find(key);
  if (it == otherKern_.end()) {
    FT_Vector k{};
    FT_Get_Kerning(Face(face_), l.fontGlyph, r.fontGlyph, FT_KERNING_UNSCALED, &k);
    it = otherKern_.emplace(key, static_cast<int16_t>(k.x)).first;
  }
  return std::round(it->second * scale);
}

// Fills shelves from left to right, each as tall as its tallest glyph. In an atlas 512 wide with
// shelfX_ at 500, a glyph 12 wide needs 513 and starts the next shelf. A glyph too wide for an
// empty shelf is refused at once.
bool FontAtlas::Reserve(int w, int h, uint16_t& x, uint16_t& y) {
  if (w + 2 * kPadding > width_) return false;
  if (shelfX_ + w + kPadding > width_) {  // next shelf
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = kPadding;
    shelfHeight_ = 0;
  }
  while (shelfY_ + h + kPadding > height_) {
    // Growth doubles the height up to the limit; past it the request fails and glyphs already
    // packed stay usable.
    if (height_ * 2 > kMaxAtlasHeight) return false;
    height_ *= 2;  // rows below are new; what is packed keeps its place
    pixels_.resize(static_cast<size_t>(width_) * height_, 0);
  }
  x = static_cast<uint16_t>(shelfX_);
  y = static_cast<uint16_t>(shelfY_);
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

int32_t FontAtlas::MakeBox(int pixelSize) {
  SizeCache& s = Size(pixelSize);
  if (s.box >= 0) return s.box;
  const FontMetrics m = Metrics(pixelSize);
  GlyphInfo g;
  g.missing = true;
  // At size 32 the box is 16 wide with a bearing of 2 on each side, so it advances 20, and its
  // stroke is 2 pixels thick.
  g.width = static_cast<uint16_t>(std::max(3, static_cast<int>(pixelSize * 0.5f)));
  g.height = static_cast<uint16_t>(std::max(3, static_cast<int>(m.ascender * 0.9f)));
  g.left = static_cast<int16_t>(std::max(1, pixelSize / 12));
  g.top = static_cast<int16_t>(g.height);
  g.advance = static_cast<float>(g.width + 2 * g.left);
  // Without room the box has no pixels but keeps its advance, so the text keeps its spacing.
  if (!Reserve(g.width, g.height, g.x, g.y)) g.width = g.height = 0;
  const int stroke = std::max(1, pixelSize / 16);
  for (int row = 0; row < g.height; ++row)
    for (int col = 0; col < g.width; ++col) {
      bool edge = row < stroke || col < stroke || row >= g.height - stroke || col >= g.width - stroke;
      if (edge) pixels_[static_cast<size_t>(g.y + row) * width_ + g.x + col] = 255;
    }
  ++version_;
  glyphs_.push_back(g);
  s.box = static_cast<int32_t>(glyphs_.size() - 1);
  return s.box;
}

int32_t FontAtlas::Rasterise(char32_t cp, int pixelSize) {
  if (!face_) return MakeBox(pixelSize);
  FT_Face face = Face(face_);
  const FT_UInt index = FT_Get_Char_Index(face, cp);
  if (index == 0) return MakeBox(pixelSize);
  SetPixelSize(pixelSize);
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return MakeBox(pixelSize);
  // The slot belongs to the face and is overwritten by the next load, so everything needed is
  // copied out here.
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  GlyphInfo g;
  g.fontGlyph = index;
  g.left = static_cast<int16_t>(slot->bitmap_left);
  g.top = static_cast<int16_t>(slot->bitmap_top);
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  // A space has an empty bitmap: it takes no room in the atlas and keeps only its advance.
  if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (Reserve(w, h, g.x, g.y)) {
      g.width = static_cast<uint16_t>(w);
      g.height = static_cast<uint16_t>(h);
      // Copied row by row because bitmap rows lie pitch bytes apart, which can be more than w,
      // while atlas rows lie width_ apart.
      for (int row = 0; row < h; ++row)
        std::copy_n(bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, w,
                    pixels_.begin() + static_cast<ptrdiff_t>(g.y + row) * width_ + g.x);
      ++version_;
    }
  }
  // Added even when no pixels were stored, so the cached index spares another attempt on each
  // request.
  glyphs_.push_back(g);
  return static_cast<int32_t>(glyphs_.size() - 1);
}

}  // namespace wm

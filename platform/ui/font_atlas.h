#pragma once
// FontAtlas: the glyphs of one TrueType font, rasterised on demand (FreeType)
// into one 8-bit coverage texture that grows as new glyphs and sizes come.
//
// - Glyphs are keyed by code point and pixel size; ASCII has a direct table
//   per size so laying out common text is a few loads per glyph.
// - A code point the font lacks draws as a hollow box (one per size), never
//   the font's own blank and never a crash.
// - Kerning comes from the font's kerning table, in font units, scaled to
//   the size asked for.
// - The texture is pixels() (width() x height(), row 0 at the top). It only
//   grows (the height doubles); glyph rects stay where they are, so a GPU
//   copy needs a fresh upload whenever version() changes.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace wm {

/// One rasterised glyph.
struct GlyphInfo {
  uint16_t x = 0, y = 0;           ///< top-left corner in the atlas, pixels
  uint16_t width = 0, height = 0;  ///< bitmap size, pixels (0 for a space)
  int16_t left = 0;                ///< pen to the bitmap's left edge, pixels
  int16_t top = 0;                 ///< baseline to the bitmap's top edge, pixels (up)
  float advance = 0;               ///< pen advance, pixels
  uint32_t fontGlyph = 0;          ///< the font's glyph index (0 when missing)
  bool missing = false;            ///< the font has no glyph: this is the box
};

/// Line metrics of one pixel size.
struct FontMetrics {
  float ascender = 0;    ///< baseline to the top of the tallest glyphs, pixels
  float descender = 0;   ///< baseline to the bottom of the lowest glyphs, pixels (negative)
  float lineHeight = 0;  ///< baseline to baseline, pixels
};

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  /// Opens a TrueType or OpenType file; false, with the reason in `error`, when it cannot.
  bool Load(const std::string& path, std::string* error = nullptr);
  bool loaded() const { return face_ != nullptr; }

  /// The glyph of a code point at a pixel size (clamped to 1..512), rasterised on first use.
  const GlyphInfo& Glyph(char32_t codePoint, int pixelSize);
  /// Horizontal kerning between two neighbours (code points and their glyphs) at a pixel size,
  /// whole pixels (usually <= 0).
  float Kerning(char32_t left, const GlyphInfo& leftGlyph, char32_t right, const GlyphInfo& rightGlyph, int pixelSize);
  /// Line metrics at a pixel size.
  FontMetrics Metrics(int pixelSize);
  /// Whether the font has a kerning table.
  bool hasKerning() const { return hasKerning_; }

  int width() const { return width_; }
  int height() const { return height_; }
  /// Coverage, one byte per pixel, row 0 at the top.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Bumped by every change of the pixels.
  uint64_t version() const { return version_; }
  /// Number of glyphs rasterised so far (boxes included).
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct SizeCache {
    std::array<int32_t, 128> ascii;  // index into glyphs_, -1 until asked
    int32_t box = -1;
    FontMetrics metrics;
    bool haveMetrics = false;
  };
  SizeCache& Size(int pixelSize);
  int32_t Rasterise(char32_t codePoint, int pixelSize);
  int32_t MakeBox(int pixelSize);
  bool Reserve(int w, int h, uint16_t& x, uint16_t& y);
  void SetPixelSize(int pixelSize);

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  int currentSize_ = 0;
  bool hasKerning_ = false;
  float unitsPerEm_ = 2048;
  std::deque<GlyphInfo> glyphs_;  // a deque: glyphs handed out stay where they are
  std::unordered_map<int, SizeCache> sizes_;
  int lastSize_ = 0;
  SizeCache* lastCache_ = nullptr;
  std::unordered_map<uint64_t, int32_t> other_;  // (size, code point) beyond ASCII
  std::vector<int16_t> asciiKern_;               // 128 x 128 font units, filled at load
  std::unordered_map<uint64_t, int16_t> otherKern_;
  std::vector<uint8_t> pixels_;
  int width_ = 512, height_ = 512;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  uint64_t version_ = 1;
};

}  // namespace wm

#pragma once
// Text layout: UTF-8 text placed in a rect, line by line, with one font at
// one pixel size.
//
// - Bytes that are not valid UTF-8 read as U+FFFD, one per bad byte.
// - "\n" starts a new line. With wrapping on, a line breaks at the last
//   space that keeps it inside the rect; a word wider than the rect gets a
//   line of its own and runs over (words are never cut). Without wrapping,
//   lines run over the rect's sides.
// - Lines are one line height apart; the block is aligned in the rect as
//   asked and may run over its top and bottom (best fit is off).
// - Pen positions are whole pixels so glyphs stay sharp.

#include <string_view>
#include <vector>

#include "platform/ui/font_atlas.h"
#include "platform/ui/ui_rect.h"

namespace wm {

/// Where a text block sits in its rect.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace wm

WM_ENUM(wm::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
        {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})

namespace wm {

/// One glyph placed on screen.
struct PlacedGlyph {
  float x = 0, y = 0;                ///< bottom-left of its bitmap, pixels, y up
  const GlyphInfo* glyph = nullptr;  ///< in the atlas
};

/// One line of the block.
struct TextLine {
  size_t firstGlyph = 0, glyphCount = 0;
  float width = 0;  ///< pen advance of the line, pixels
};

/// A laid-out block.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  ///< glyphs with a bitmap (spaces take no quad)
  std::vector<TextLine> lines;
  float width = 0;   ///< of the widest line, pixels
  float height = 0;  ///< lines x line height, pixels
  void Clear() { glyphs.clear(), lines.clear(), width = height = 0; }
};

/// How a block is set.
struct TextStyle {
  int pixelSize = 14;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
};

/// Lays out `utf8` in `rect` (pixels, y up); `out`'s storage is reused.
void LayoutText(FontAtlas& font, std::string_view utf8, const UiRect& rect, const TextStyle& style, TextLayout& out);

/// Decodes the code point at `i` and moves `i` past it (U+FFFD for a bad byte).
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace wm

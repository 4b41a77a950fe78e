/*
 * Decodes UTF-8 and places its glyphs in a rect. LayoutText works in two passes: the first
 * measures glyphs along a pen and cuts them into line ranges, the second aligns each range and
 * emits the glyphs that have a bitmap. Alignment has to wait for the first pass, because it needs
 * the line count and each line's final width.
 */
#include "platform/ui/text_layout.h"

#include <cmath>

namespace wm {

// The lead byte gives the number of continuation bytes and the smallest value that length may
// encode. Every failure moves `i` by one byte only, so decoding resumes at the next byte and a
// caller's loop still ends. `i` must be below s.size() on entry. For example C3 A9 gives (0x03 <<
// 6) | 0x29 = 0xE9 and moves `i` by 2.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return ++i, b0;
  int extra = 0;
  char32_t cp = 0, min = 0;
  if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F, min = 0x80;
  else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F, min = 0x800;
  else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07, min = 0x10000;
  else return ++i, U'\uFFFD';
  if (i + static_cast<size_t>(extra) >= s.size()) return ++i, U'\uFFFD';  // cut short
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return ++i, U'\uFFFD';
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not text.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return ++i, U'\uFFFD';
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

namespace {

struct Item {
  char32_t cp;
  const GlyphInfo* glyph;
  float x;  // pen position from the line's start
};

// Half-open range [first, end) of indices into the item list; `width` leaves out a space dropped
// at a wrap.
struct LineRange {
  size_t first, end;
  float width;
};

}  // namespace

void LayoutText(FontAtlas& font, std::string_view text, const UiRect& rect, const TextStyle& style, TextLayout& out) {
  out.Clear();
  if (text.empty()) return;
  // Scratch storage kept per thread to avoid allocating on each call; it is cleared here because
  // it still holds the previous text.
  thread_local std::vector<Item> items;
  thread_local std::vector<LineRange> ranges;
  items.clear(), ranges.clear();
  const int size = style.pixelSize;
  const FontMetrics m = font.Metrics(size);
  const float maxWidth = rect.width;

  size_t lineStart = 0, lastSpace = SIZE_MAX;
  float pen = 0;
  const GlyphInfo* prev = nullptr;
  char32_t prevCp = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    if (cp == U'\n') {
      ranges.push_back({lineStart, items.size(), pen});
      // Forgetting the last space and the previous glyph keeps a wrap or kerning from reaching
      // back across the newline.
      lineStart = items.size(), lastSpace = SIZE_MAX, pen = 0, prev = nullptr;
      continue;
    }
    const GlyphInfo& g = font.Glyph(cp, size);
    if (prev) pen += font.Kerning(prevCp, *prev, cp, g, size);
    // A space never triggers a break itself, so trailing spaces may run past the edge. Without an
    // earlier space on the line there is nowhere to break, and the word runs over. Example with
    // advances of 10, no kerning and a width of 50: in "aaa bbb" the second b would end at 60, so
    // the line closes at the space with width 30, the first b moves from 40 to 0 and the pen goes
    // from 50 to 10.
    if (style.wrap && cp != U' ' && lastSpace != SIZE_MAX && pen + g.advance > maxWidth) {
      // Break at the last space: it is dropped, what follows it starts the next line.
      const float shift = items[lastSpace].x + items[lastSpace].glyph->advance;
      ranges.push_back({lineStart, lastSpace, items[lastSpace].x});
      for (size_t k = lastSpace + 1; k < items.size(); ++k) items[k].x -= shift;
      pen -= shift;
      lineStart = lastSpace + 1, lastSpace = SIZE_MAX;
    }
    if (cp == U' ') lastSpace = items.size();
    items.push_back({cp, &g, pen});
    pen += g.advance;
    prev = &g, prevCp = cp;
  }
  // The last line has no newline to close it; text ending in "\n" therefore gets an empty final
  // line, and there is at least one range below.
  ranges.push_back({lineStart, items.size(), pen});

  const size_t lineCount = ranges.size();
  const float blockHeight = static_cast<float>(lineCount - 1) * m.lineHeight + (m.ascender - m.descender);
  // Relies on TextAnchor's numbering, three columns per row: MiddleRight is 5, so row 1 and column
  // 2.
  const int row = static_cast<int>(style.alignment) / 3, column = static_cast<int>(style.alignment) % 3;
  // y points up, so `top` is the block's upper edge. With rect.y 0, height 100 and a block of 20,
  // the middle row gives 60, leaving 40 above and 40 below.
  const float top = row == 0   ? rect.y + rect.height
                    : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                               : rect.y + blockHeight;
  float baseline = std::round(top - m.ascender);
  out.glyphs.reserve(items.size());
  for (const LineRange& r : ranges) {
    const float left = column == 0   ? rect.x
                       : column == 1 ? rect.x + (rect.width - r.width) * 0.5f
                                     : rect.x + rect.width - r.width;
    const float x0 = std::round(left);
    TextLine& line = out.lines.emplace_back();
    line.firstGlyph = out.glyphs.size();
    line.width = r.width;
    for (size_t k = r.first; k < r.end; ++k) {
      const GlyphInfo* g = items[k].glyph;
      // Glyphs without a bitmap, such as spaces, need no quad; their advance is already in the x
      // of the items after them.
      if (g->width == 0) continue;
      out.glyphs.push_back({x0 + items[k].x + g->left, baseline + g->top - g->height, g});
    }
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    if (r.width > out.width) out.width = r.width;
    baseline -= m.lineHeight;
  }
  out.height = blockHeight;
}

}  // namespace wm

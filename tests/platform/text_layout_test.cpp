// Glyph atlas and text layout with the bundled font.
#include <string>

#include <gtest/gtest.h>

#include "app/content_dir.h"
#include "platform/ui/font_atlas.h"
#include "platform/ui/text_layout.h"

namespace wm {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // Loaded on first use, shared by this fixture's tests and never deleted, so layouts do not
  // outlive the atlas their glyph pointers refer to. A failed load is reported just in the test
  // that asks first.
  static FontAtlas& Font() {
    static FontAtlas* font = [] {
      auto* f = new FontAtlas;
      std::string error;
      EXPECT_TRUE(f->Load((BundledContentDir() / "fonts" / "DejaVuSans.ttf").string(), &error)) << error;
      return f;
    }();
    return *font;
  }
  TextLayout Lay(const std::string& s, UiRect rect, TextStyle style) {
    TextLayout out;
    LayoutText(Font(), s, rect, style, out);
    return out;
  }
  // Sum of the bare advances, without kerning. NextCodePoint moves i forward itself, which is why
  // the loop has no step.
  float Advances(const std::string& s, int size) {
    float w = 0;
    for (size_t i = 0; i < s.size();) w += Font().Glyph(NextCodePoint(s, i), size).advance;
    return w;
  }
};

TEST_F(TextLayoutTest, WidthIsAdvancesPlusKerning) {
  const TextStyle style{32, TextAnchor::UpperLeft, false};
  const TextLayout hello = Lay("Hello", {0, 0, 1000, 100}, style);
  ASSERT_EQ(hello.lines.size(), 1u);
  EXPECT_EQ(hello.glyphs.size(), 5u);
  // Five letters make four neighbouring pairs; their kerning on top of the advances is the whole
  // expected width.
  float kerning = 0;
  for (const char* pair : {"He", "el", "ll", "lo"})
    kerning += Font().Kerning(pair[0], Font().Glyph(pair[0], 32), pair[1], Font().Glyph(pair[1], 32), 32);
  EXPECT_FLOAT_EQ(hello.width, Advances("Hello", 32) + kerning);
  EXPECT_NEAR(hello.width, 80, 8) << "about 2.5 em";
  ASSERT_TRUE(Font().hasKerning());
  const TextLayout av = Lay("AV", {0, 0, 1000, 100}, style);
  EXPECT_LT(av.width, Advances("AV", 32)) << "A and V kern together";
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndAlignsLines) {
  TextStyle style{20, TextAnchor::UpperLeft, true};
  // A rect 1000 wide leaves the word unwrapped, which gives the natural width that the narrow rect
  // is sized from.
  const float one = Lay("alpha", {0, 0, 1000, 100}, style).width;
  // Room for one word per line: three lines, one line height apart.
  const TextLayout t = Lay("alpha beta gamma", {0, 0, one + 4, 300}, style);
  ASSERT_EQ(t.lines.size(), 3u);
  // The space at the break does not count towards the line's width.
  EXPECT_FLOAT_EQ(t.lines[0].width, one);
  const float lineHeight = Font().Metrics(20).lineHeight;
  const float y0 = t.glyphs[t.lines[0].firstGlyph].y, y1 = t.glyphs[t.lines[1].firstGlyph].y;
  EXPECT_NEAR(y0 - y1 + (Font().Glyph('b', 20).height - Font().Glyph('a', 20).height) -
                  (Font().Glyph('b', 20).top - Font().Glyph('a', 20).top),
              lineHeight, 1.0f);
  // "\n" breaks; a word wider than the rect takes its own line and runs over, never cut.
  EXPECT_EQ(Lay("a\nb", {0, 0, 1000, 100}, style).lines.size(), 2u);
  const TextLayout longWord = Lay("x incomprehensibilities y", {0, 0, 60, 300}, style);
  ASSERT_EQ(longWord.lines.size(), 3u);
  EXPECT_GT(longWord.lines[1].width, 60);
  // Without wrapping it stays one line.
  style.wrap = false;
  EXPECT_EQ(Lay("alpha beta gamma", {0, 0, one + 4, 300}, style).lines.size(), 1u);

  // Centred and right-aligned lines share their centre / right edge with the rect.
  for (auto [anchor, edge] : {std::pair{TextAnchor::MiddleCenter, 0.5f}, std::pair{TextAnchor::LowerRight, 1.0f}}) {
    // The rect spans x 100 to 500, so the centred line must have its middle at 300 and the
    // right-aligned one its end at 500.
    const TextLayout c = Lay("alpha", {100, 50, 400, 200}, TextStyle{20, anchor, true});
    const PlacedGlyph& first = c.glyphs.front();
    // A quad starts at the pen position plus the glyph's left bearing; taking the bearing off
    // gives the edge that the line width is measured from.
    const float left = first.x - first.glyph->left;
    EXPECT_NEAR(left + c.width * edge, 100 + 400 * edge, 1.0f);
  }
}

TEST_F(TextLayoutTest, Utf8AndMissingGlyphs) {
  const TextStyle style{24, TextAnchor::UpperLeft, false};
  // é and ü are in the font; 中 is not (a box); bad bytes read as U+FFFD, one each.
  struct Case {
    std::string text;
    // Counts quads, not characters: the first case has six code points, but its space draws
    // nothing, so five are expected.
    size_t glyphs;
    size_t boxes;
  };
  const Case cases[] = {
      {"caf\xC3\xA9 \xC3\xBC", 5, 0},  // the space takes no quad
      {"\xE4\xB8\xAD!", 2, 1},
      {"a\xFF\xC3", 3, 0},             // a stray byte and a cut-short sequence
      {"\xC0\xAF\xED\xA0\x80", 5, 0},  // overlong '/' and a surrogate are not text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout t = Lay(c.text, {0, 0, 1000, 100}, style);
    EXPECT_EQ(t.glyphs.size(), c.glyphs);
    size_t boxes = 0;
    for (const PlacedGlyph& g : t.glyphs) boxes += g.glyph->missing;
    EXPECT_EQ(boxes, c.boxes);
  }
  const GlyphInfo& box = Font().Glyph(0x4E2D, 24);
  EXPECT_TRUE(box.missing);
  EXPECT_GT(box.width, 0);
  EXPECT_GT(box.advance, 0);
  EXPECT_EQ(&Font().Glyph(0x4E8C, 24), &box) << "one box per size";
}

// Uses its own atlas, since the height and version of the shared one depend on what other tests
// have packed.
TEST(FontAtlasTest, GrowsOnDemandAndKeepsWhatIsPacked) {
  FontAtlas font;
  ASSERT_TRUE(font.Load((BundledContentDir() / "fonts" / "DejaVuSans.ttf").string()));
  // Held by value, so the old placement is still there to compare once the atlas has grown.
  const GlyphInfo a = font.Glyph('A', 48);
  const int height = font.height();
  // Reads the glyph's rectangle row by row, with font.width() as the stride. It asks for pixels()
  // and the width afresh each time, so it also works after growth.
  auto bitmap = [&font](const GlyphInfo& g) {
    std::vector<uint8_t> out;
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col) out.push_back(font.pixels()[(g.y + row) * font.width() + g.x + col]);
    return out;
  };
  const std::vector<uint8_t> before = bitmap(a);
  const uint64_t version = font.version();
  // Eleven sizes of 26 letters make 286 requests, enough to force growth. 'A' at 48 is among them
  // and must keep its first place.
  for (int size = 40; size <= 120; size += 8)
    for (char32_t c = 'A'; c <= 'Z'; ++c) font.Glyph(c, size);
  EXPECT_GT(font.height(), height);
  EXPECT_GT(font.version(), version);
  const GlyphInfo& again = font.Glyph('A', 48);
  // Growth may add height but must not move or alter what is already packed, or coordinates handed
  // out earlier would show the wrong pixels.
  EXPECT_EQ(again.x, a.x);
  EXPECT_EQ(again.y, a.y);
  EXPECT_EQ(bitmap(again), before);

  std::string error;
  FontAtlas bad;
  EXPECT_FALSE(bad.Load("/nonexistent/font.ttf", &error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  EXPECT_TRUE(bad.Glyph('A', 20).missing) << "an atlas without a font draws boxes";
}

}  // namespace
}  // namespace wm

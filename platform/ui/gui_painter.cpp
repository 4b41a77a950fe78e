/*
 * Lays out and draws each GUI element as its call arrives, with no second layout pass. A cursor
 * runs down the screen in GUI space; buttons and closed groups advance it, and each open group
 * tracks the extent of its contents so its panel can be sized on closing. Quads and button rects
 * gather in working buffers that EndPass swaps with the finished ones, so readers see a whole
 * pass. Each override also calls its GuiRecorder counterpart, which keeps the recording and
 * caption presses working.
 */
#include "platform/ui/gui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/screen.h"

namespace wm {

namespace {
constexpr Color32 kPanel{16, 20, 32, 190};
constexpr Color32 kButton{58, 74, 110, 235};
constexpr Color32 kButtonPressed{255, 150, 40, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kShadow{0, 0, 0, 200};
// Reference sizes on a 1080-line screen.
constexpr float kMargin = 12, kPadding = 10, kButtonHeight = 48, kButtonMinWidth = 200, kSpacing = 6;
constexpr int kFontSize = 26;
}  // namespace

// Flips the y axis and moves the origin from the top edge to the bottom one: on a 1080-pixel
// screen, yTop 12 with h 48 gives y = 1080 - 12 - 48 = 1020.
UiRect GuiPainter::ToScreen(float x, float yTop, float w, float h) const {
  return UiRect{x, screenHeight_ - yTop - h, w, h};
}

bool GuiPainter::OverButton(Vector2 p) const {
  return std::any_of(lastButtons_.begin(), lastButtons_.end(), [p](const UiRect& r) { return r.Contains(p); });
}

void GuiPainter::BeginPass() {
  GuiRecorder::BeginPass();
  const Screen& s = engine_.Service<Screen>();
  scale_ = FitCanvas(s.width, s.height).scale;
  screenHeight_ = static_cast<float>(s.height);
  current_.Clear();
  buttons_.clear();
  groups_.clear();
  cursorTop_ = kMargin * scale_;
  // Taking the clicks here means one that arrives during the pass waits for the next, instead of
  // reaching only the buttons not yet drawn.
  armedClicks_ = std::move(clicks_);
  clicks_.clear();
}

void GuiPainter::EndPass() {
  GuiRecorder::EndPass();
  current_.Finish();
  // After the swap the working buffers hold the older pass, which BeginPass clears.
  std::swap(last_, current_);
  std::swap(lastButtons_, buttons_);
  armedClicks_.clear();  // a click no button took is dropped
}

void GuiPainter::Caption(const std::string& text, const UiRect& r, TextAnchor anchor, int size) {
  if (text.empty()) return;
  FontAtlas& font = engine_.Service<FontLibrary>().Get(engine_, kDefaultFont);
  const TextStyle style{size, anchor, true};
  // The shadow stays at least one whole pixel away at small scales. It is batched before the white
  // text so that the text covers it; y is up here, so subtracting moves it down.
  const float off = std::max(1.0f, std::round(2 * scale_));
  BatchText(font, text, UiRect{r.x + off, r.y - off, r.width, r.height}, style, kShadow, current_);
  BatchText(font, text, r, style, kWhite, current_);
}

void GuiPainter::BeginVertical(const std::string& style) {
  GuiRecorder::BeginVertical(style);
  Group g;
  g.left = (groups_.empty() ? kMargin * scale_ : groups_.back().left) + (style == "box" ? kPadding * scale_ : 0);
  g.top = cursorTop_ + (style == "box" ? kPadding * scale_ : 0);
  g.box = style == "box";
  // The panel's size is unknown until the group closes, but its quad must come before the contents
  // to lie behind them. An index, unlike a pointer, stays right as later quads are added.
  if (g.box) {
    g.backgroundVertex = current_.vertices.size();
    current_.AddQuad({}, 0, 0, 1, 1, kPanel);  // sized when the group closes
  }
  cursorTop_ = g.top;
  groups_.push_back(g);
}

void GuiPainter::EndVertical() {
  GuiRecorder::EndVertical();
  if (groups_.empty()) return;
  Group g = groups_.back();
  groups_.pop_back();
  const float pad = g.box ? kPadding * scale_ : 0;
  const UiRect outer = ToScreen(g.left - pad, g.top - pad, g.width + 2 * pad, g.height + 2 * pad);
  if (g.box) {
    // Corners run bottom-left, bottom-right, top-right, top-left, with y up.
    UiVertex* v = &current_.vertices[g.backgroundVertex];
    const float x1 = outer.x + outer.width, y1 = outer.y + outer.height;
    v[0].x = outer.x, v[0].y = outer.y, v[1].x = x1, v[1].y = outer.y;
    v[2].x = x1, v[2].y = y1, v[3].x = outer.x, v[3].y = y1;
  }
  // At scale 1, a box opened at cursor 12 has its contents at 22. One 48-pixel button makes its
  // height 48, so the panel spans 12 to 80 and the next element starts at 86.
  cursorTop_ = g.top - pad + g.height + 2 * pad + kSpacing * scale_;
  if (!groups_.empty()) {  // the closed group is one element of its parent
    Group& parent = groups_.back();
    parent.width = std::max(parent.width, outer.width);
    parent.height = cursorTop_ - parent.top - kSpacing * scale_;
  }
}

// Fixed elements leave the cursor and the group extents alone, so they never shift the layout
// buttons.
void GuiPainter::Label(const UiRect& rect, const GuiContent& content) {
  GuiRecorder::Label(rect, content);
  Caption(content.text, ToScreen(rect.x, rect.y, rect.width, rect.height), TextAnchor::UpperLeft,
          static_cast<int>(std::lround(kFontSize * scale_)));
}

void GuiPainter::Box(const UiRect& rect, const GuiContent& content) {
  GuiRecorder::Box(rect, content);
  const UiRect r = ToScreen(rect.x, rect.y, rect.width, rect.height);
  current_.AddQuad(r, 0, 0, 1, 1, kPanel);
  Caption(content.text, r, TextAnchor::UpperCenter, static_cast<int>(std::lround(kFontSize * scale_)));
}

bool GuiPainter::Button(const GuiContent& content) {
  // Runs even when a click will also hit, so a queued caption press is used up here. The recorded
  // item shows only caption presses, not clicks.
  bool pressed = GuiRecorder::Button(content);
  const int size = static_cast<int>(std::lround(kFontSize * scale_));
  FontAtlas& font = engine_.Service<FontLibrary>().Get(engine_, kDefaultFont);
  thread_local TextLayout measure;
  LayoutText(font, content.text, UiRect{0, 0, 1e6f, 1e6f}, TextStyle{size, TextAnchor::UpperLeft, false}, measure);
  // The minimum width applies until the caption outgrows it: at scale 1, a 150-pixel caption gives
  // 200, a 250-pixel one 270.
  const float w = std::max(kButtonMinWidth * scale_, measure.width + 2 * kPadding * scale_);
  const float h = kButtonHeight * scale_;
  const float left = groups_.empty() ? kMargin * scale_ : groups_.back().left;
  const UiRect r = ToScreen(left, cursorTop_, w, h);
  // One click is used up per button, so overlapping buttons cannot share it and a second click
  // stays armed for a later one.
  for (auto it = armedClicks_.begin(); it != armedClicks_.end(); ++it)
    if (r.Contains(*it)) {
      pressed = true;
      armedClicks_.erase(it);
      break;
    }
  current_.AddQuad(r, 0, 0, 1, 1, pressed ? kButtonPressed : kButton);
  Caption(content.text, r, TextAnchor::MiddleCenter, size);
  buttons_.push_back(r);
  cursorTop_ += h + kSpacing * scale_;
  if (!groups_.empty()) {
    Group& g = groups_.back();
    g.width = std::max(g.width, w);
    // The cursor already includes the gap after this button; the group's height leaves it out.
    g.height = cursorTop_ - g.top - kSpacing * scale_;
  }
  return pressed;
}

}  // namespace wm

#pragma once
// GuiPainter: the immediate-mode GUI drawn with the UI's own quad batch and
// font, so OnGUI elements look like the rest of the screen and need nothing
// beyond what the canvases use.
//
// It records every pass like the GuiRecorder (headless presses by caption
// keep working) and lays the elements out as it goes:
// - Label: white text with a dark shadow, top-left aligned and wrapped in its
//   rect. Box: a dark translucent panel with its caption at the top.
// - Layout buttons stack in vertical groups from the top-left corner of the
//   screen, one under the other; a "box" group gets a panel behind it.
// - A pointer click (Click) lands in the next pass: the first button drawn
//   under it returns true. Sizes scale with the screen like the canvases.
// Rects are in GUI space (pixels, top-left origin, y down); the batch, like
// every UI batch, is in screen pixels with y up.

#include <vector>

#include "platform/ui/gui_recorder.h"
#include "platform/ui/ui_batch.h"

namespace wm {

class Engine;

class GuiPainter final : public GuiRecorder {
 public:
  explicit GuiPainter(Engine& engine) : engine_(engine) {}

  /// A click at a screen point (pixels, origin bottom-left), for the next pass.
  void Click(Vector2 screenPos) { clicks_.push_back(screenPos); }
  /// True when a button of the last pass is under the point (the canvases should not get it).
  bool OverButton(Vector2 screenPos) const;
  /// What the last finished pass drew.
  const UiBatch& batch() const { return last_; }
  /// Screen rects (pixels, y up) of the last pass's buttons, in drawing order.
  const std::vector<UiRect>& buttonRects() const { return lastButtons_; }

  void BeginPass() override;
  void EndPass() override;
  void BeginVertical(const std::string& style) override;
  void EndVertical() override;
  void Label(const UiRect& rect, const GuiContent& content) override;
  void Box(const UiRect& rect, const GuiContent& content) override;
  bool Button(const GuiContent& content) override;

 private:
  struct Group {
    float left, top;  // where its first element goes, GUI space
    float width = 0, height = 0;
    bool box = false;
    size_t backgroundVertex = 0;  // the panel's quad, sized at EndVertical
  };
  UiRect ToScreen(float x, float yTop, float w, float h) const;
  void Caption(const std::string& text, const UiRect& screenRect, TextAnchor anchor, int size);

  Engine& engine_;
  UiBatch current_, last_;
  std::vector<Group> groups_;
  std::vector<Vector2> clicks_, armedClicks_;
  std::vector<UiRect> buttons_, lastButtons_;
  float scale_ = 1, screenHeight_ = 1080, cursorTop_ = 0;
};

}  // namespace wm

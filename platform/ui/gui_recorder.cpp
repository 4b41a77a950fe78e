/*
 * Turns GUI calls into a flat list of items and answers buttons from a list of armed captions.
 * Presses move from queued to armed at BeginPass, are used up by matching buttons, and whatever is
 * left at EndPass becomes unclaimed.
 */
#include "platform/ui/gui_recorder.h"

#include <algorithm>

namespace wm {

const char* GuiItemKindName(GuiItemKind kind) {
  switch (kind) {
    case GuiItemKind::BeginVertical: return "BeginVertical";
    case GuiItemKind::EndVertical: return "EndVertical";
    case GuiItemKind::Label: return "Label";
    case GuiItemKind::Box: return "Box";
    case GuiItemKind::Button: return "Button";
  }
  return "?";
}

void GuiRecorder::BeginPass() {
  current_.clear();
  depth_ = 0;
  // Presses made before this pass count in it; those made during it wait for the next.
  armed_ = std::move(queued_);
  queued_.clear();
}

void GuiRecorder::EndPass() {
  last_ = std::move(current_);
  current_.clear();
  unclaimedPresses.insert(unclaimedPresses.end(), armed_.begin(), armed_.end());
  armed_.clear();
}

void GuiRecorder::BeginVertical(const std::string& style) {
  current_.push_back({GuiItemKind::BeginVertical, "", style, {}, depth_, false});
  ++depth_;
}

// Steps out before recording, so the end item carries the same depth as its begin: an outermost
// group records 0 and 0, with its contents at 1.
void GuiRecorder::EndVertical() {
  if (depth_ > 0) --depth_;
  current_.push_back({GuiItemKind::EndVertical, "", "", {}, depth_, false});
}

void GuiRecorder::Label(const UiRect& rect, const GuiContent& content) {
  current_.push_back({GuiItemKind::Label, content.text, "", rect, depth_, false});
}

void GuiRecorder::Box(const UiRect& rect, const GuiContent& content) {
  current_.push_back({GuiItemKind::Box, content.text, "", rect, depth_, false});
}

bool GuiRecorder::Button(const GuiContent& content) {
  // Only one armed entry is removed, so pressing a caption twice presses the first two buttons
  // that carry it.
  auto it = std::find(armed_.begin(), armed_.end(), content.text);
  bool pressed = it != armed_.end();
  if (pressed) armed_.erase(it);
  current_.push_back({GuiItemKind::Button, content.text, "", {}, depth_, pressed});
  return pressed;
}

}  // namespace wm

#pragma once
// GuiRecorder: the headless GUI backend. It records every element of each
// pass and lets drivers press buttons by caption.

#include <string>
#include <vector>

#include "platform/ui/gui_backend.h"

namespace wm {

class GuiRecorder : public GuiBackend {
 public:
  /// Presses the button with this caption in the next pass: its Button call returns true
  /// once (the first button of that caption drawn). A press no button takes is dropped at
  /// the end of that pass and listed in `unclaimedPresses`.
  void Press(const std::string& caption) { queued_.push_back(caption); }

  /// Elements of the last finished pass, in drawing order.
  const std::vector<GuiItem>& lastPass() const { return last_; }
  /// Elements of the pass in progress (read from inside OnGUI).
  const std::vector<GuiItem>& currentPass() const { return current_; }
  /// Captions pressed with no button of that caption drawn in the pass after, oldest first.
  std::vector<std::string> unclaimedPresses;

  void BeginPass() override;
  void EndPass() override;
  void BeginVertical(const std::string& style) override;
  void EndVertical() override;
  void Label(const UiRect& rect, const GuiContent& content) override;
  void Box(const UiRect& rect, const GuiContent& content) override;
  bool Button(const GuiContent& content) override;

 private:
  std::vector<GuiItem> current_, last_;
  std::vector<std::string> queued_, armed_;
  int depth_ = 0;
};

}  // namespace wm

#pragma once
// GuiContent and GuiItem: what immediate-mode GUI calls draw, and what the
// recording backend keeps of them.

#include <string>

#include "platform/scene/assets.h"
#include "platform/ui/ui_rect.h"

namespace wm {

/// What a GUI element shows: a caption, an optional picture and a tooltip.
struct GuiContent {
  static constexpr const char* kTypeName = "GuiContent";
  std::string text;     ///< caption; a button is pressed by it in headless runs
  Ref<Texture> image;   ///< optional picture
  std::string tooltip;  ///< optional hint
  GuiContent() = default;
  /// Implicit: a caption alone is the usual content.
  GuiContent(std::string caption) : text(std::move(caption)) {}
  static void Reflect(RecordInfo<GuiContent>& r) {
    r.Field("text", &GuiContent::text).Field("image", &GuiContent::image).Field("tooltip", &GuiContent::tooltip);
  }
};

/// Kind of a drawn GUI element.
enum class GuiItemKind { BeginVertical, EndVertical, Label, Box, Button };

/// Name of a kind ("BeginVertical", "Label", ...), for logs and test messages.
const char* GuiItemKindName(GuiItemKind kind);

/// One element drawn in a GUI pass, as recorded.
struct GuiItem {
  GuiItemKind kind = GuiItemKind::Label;
  std::string caption;   ///< the content's text ("" for groups)
  std::string style;     ///< style name of a group ("box"); "" when none
  UiRect rect;           ///< for labels and boxes: GUI space, pixels, origin top-left, y down
  int depth = 0;         ///< number of open vertical groups around it
  bool pressed = false;  ///< for buttons: returned true in this pass
};

}  // namespace wm

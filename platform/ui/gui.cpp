/*
 * Forwards the free Gui calls to the GuiService of the current engine, so an OnGUI needs no engine
 * argument. The helpers at the end take their engine explicitly and go to the service's recorder
 * instead.
 */
#include "platform/ui/gui.h"

#include "platform/core/engine.h"
#include "platform/ui/gui_service.h"

namespace wm {

namespace {
GuiService& Service(Engine& e) { return e.Service<GuiService>(); }
}  // namespace

namespace Gui {

void BeginVertical(const std::string& style) {
  Engine& e = Engine::Current();
  Service(e).BeginVertical(e, style);
}

void EndVertical() {
  Engine& e = Engine::Current();
  Service(e).EndVertical(e);
}

void Label(const UiRect& rect, const GuiContent& content) {
  Engine& e = Engine::Current();
  Service(e).Label(e, rect, content);
}

void Box(const UiRect& rect, const GuiContent& content) {
  Engine& e = Engine::Current();
  Service(e).Box(e, rect, content);
}

bool Button(const GuiContent& content) {
  Engine& e = Engine::Current();
  return Service(e).Button(e, content);
}

}  // namespace Gui

bool PressGuiButton(Engine& engine, const std::string& caption) {
  // GuiPainter derives from GuiRecorder, so this is non-null with the painter installed too.
  GuiRecorder* r = Service(engine).recorder();
  if (!r) {
    engine.log.Warning("PressGuiButton(\"" + caption + "\"): the GUI draws with a window backend; press ignored");
    return false;
  }
  r->Press(caption);
  return true;
}

// The reference follows the recorder: its contents change at the next EndPass, so copy it to
// compare two passes.
const std::vector<GuiItem>& RecordedGui(Engine& engine) {
  static const std::vector<GuiItem> none;
  GuiRecorder* r = Service(engine).recorder();
  return r ? r->lastPass() : none;
}

}  // namespace wm

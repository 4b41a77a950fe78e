/*
 * Guards the backend: a Gui call reaches it only when the GUI is installed and a pass is open.
 * BeginPass and EndPass bracket the calls, and the depth count between them keeps groups balanced
 * whatever the components do.
 */
#include "platform/ui/gui_service.h"

#include "platform/core/engine.h"

namespace wm {

GuiService::GuiService() : backend_(std::make_shared<GuiRecorder>()) {}

// A null backend is ignored and the old one stays, so backend_ can be dereferenced without a
// check.
void GuiService::SetBackend(std::shared_ptr<GuiBackend> backend) {
  if (backend) backend_ = std::move(backend);
}

// The message text is the key for repeats. It includes the call's name, so Label and Box outside a
// pass log one line each, while `mistakes` counts every occurrence.
void GuiService::Report(Engine& engine, const std::string& message) {
  ++mistakes;
  if (reported_.insert(message).second) engine.log.Error(message);
}

bool GuiService::Check(Engine& engine, const char* call) {
  if (!installed) {
    Report(engine, std::string("Gui::") + call + " used, but the GUI is not installed (InstallUi)");
    return false;
  }
  if (!inPass_) {
    Report(engine, std::string("Gui::") + call + " called outside OnGUI; ignored");
    return false;
  }
  return true;
}

void GuiService::BeginPass() {
  inPass_ = true;
  depth_ = 0;
  backend_->BeginPass();
}

void GuiService::EndPass(Engine& engine) {
  if (!inPass_) return;
  if (depth_ > 0) {
    Report(engine, "Gui: a BeginVertical was not closed by EndVertical in the GUI pass; closed at its end");
    // Open groups are closed before the backend's EndPass, while it can still size and record
    // them.
    for (; depth_ > 0; --depth_) backend_->EndVertical();
  }
  inPass_ = false;
  backend_->EndPass();
}

void GuiService::BeginVertical(Engine& engine, const std::string& style) {
  if (!Check(engine, "BeginVertical")) return;
  ++depth_;
  backend_->BeginVertical(style);
}

void GuiService::EndVertical(Engine& engine) {
  if (!Check(engine, "EndVertical")) return;
  if (depth_ == 0) {
    Report(engine, "Gui::EndVertical without a matching BeginVertical; ignored");
    return;
  }
  --depth_;
  backend_->EndVertical();
}

void GuiService::Label(Engine& engine, const UiRect& rect, const GuiContent& content) {
  if (Check(engine, "Label")) backend_->Label(rect, content);
}

void GuiService::Box(Engine& engine, const UiRect& rect, const GuiContent& content) {
  if (Check(engine, "Box")) backend_->Box(rect, content);
}

bool GuiService::Button(Engine& engine, const GuiContent& content) {
  // A rejected call short-circuits to false, so the backend never sees the button and no queued
  // press is used up.
  return Check(engine, "Button") && backend_->Button(content);
}

}  // namespace wm

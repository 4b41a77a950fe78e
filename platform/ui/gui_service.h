#pragma once
// GuiService: the engine's immediate-mode GUI. It brackets the frame's GUI
// pass (engine.guiBegin / guiEnd, set by InstallUi), forwards the Gui calls
// made inside it to a backend, and keeps the calls well formed: a call outside
// the pass, an EndVertical without its BeginVertical, or a group left open at
// the end of the pass is an error line in the engine log (once per kind of
// mistake, so a broken OnGUI does not flood the log), never a crash.

#include <memory>
#include <set>
#include <string>

#include "platform/ui/gui_backend.h"
#include "platform/ui/gui_recorder.h"

namespace wm {

class Engine;

class GuiService {
 public:
  GuiService();

  /// Draws with another backend (a window's); the recorder is the default.
  void SetBackend(std::shared_ptr<GuiBackend> backend);
  GuiBackend& backend() { return *backend_; }
  /// The recording backend, or null when another backend is installed.
  GuiRecorder* recorder() { return dynamic_cast<GuiRecorder*>(backend_.get()); }

  /// Frame phase: the GUI pass begins / ends.
  void BeginPass();
  void EndPass(Engine& engine);
  bool inPass() const { return inPass_; }

  // What the Gui calls come down to.
  void BeginVertical(Engine& engine, const std::string& style);
  void EndVertical(Engine& engine);
  void Label(Engine& engine, const UiRect& rect, const GuiContent& content);
  void Box(Engine& engine, const UiRect& rect, const GuiContent& content);
  bool Button(Engine& engine, const GuiContent& content);

  /// Set by InstallUi; calls made without it are reported once.
  bool installed = false;
  /// Mistakes reported so far, repeats included.
  int mistakes = 0;

 private:
  bool Check(Engine& engine, const char* call);
  void Report(Engine& engine, const std::string& message);
  std::shared_ptr<GuiBackend> backend_;
  bool inPass_ = false;
  int depth_ = 0;
  std::set<std::string> reported_;
};

}  // namespace wm

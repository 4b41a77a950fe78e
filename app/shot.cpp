/*
 * Plays a script in a hidden window and writes a PNG of the frame at the requested time. The
 * script is read and parsed before SDL starts, so a bad one costs no window. Two callbacks then do
 * the work inside RunScript: one prepares screen size, GUI backend and fonts, the other draws and
 * captures once the time is reached. Failures handled here are reported on err and return 2.
 */
#include "app/shot.h"

#include <cstdlib>

#include "app/runner.h"
#include "app/script.h"
#include "platform/core/engine.h"
#include "platform/scene/content_folder.h"
#include "platform/ui/screen.h"
#include "app/content_dir.h"
#include "platform/ui/draw/ui_renderer.h"
#include "platform/ui/gui_painter.h"
#include "platform/ui/gui_service.h"
#include "platform/window/frame_presenter.h"
#include "platform/window/gl_window.h"

namespace wm {

int RunShot(const ShotOptions& o, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadTextFile(o.script, text)) {
    err << "waymark shot: cannot read the script " << o.script << "\n";
    return 2;
  }
  Script script;
  try {
    script = ParseScript(text);
  } catch (const ScriptError& e) {
    err << o.script << ": " << e.what() << "\n";
    return 2;
  }
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    err << "waymark shot: no video: " << SDL_GetError() << "\n";
    return 2;
  }
  int code = 0;
  {
    std::string error;
    WindowOptions wo;
    wo.width = o.width, wo.height = o.height, wo.hidden = true, wo.resizable = false, wo.vsync = false;
    auto window = GlWindow::Open(wo, error);
    FramePresenter presenter;
    UiRenderer ui;
    Engine* drawn = nullptr;  // the engine of the frame being drawn
    // Order matters: both Init calls use the window's dialect, so the short circuit keeps them
    // from running without a window.
    if (!window || !presenter.Init(window->dialect(), o.scenes, error) ||
        !ui.Init(window->dialect(), o.scenes, error)) {
      err << "waymark shot: " << error << "\n";
      code = 2;
    } else {
      bool written = false;
      RunOptions run;
      run.scenes = o.scenes;
      run.stopAt = o.at;
      // Registered once, before any engine exists, so it reaches the engine through drawn, which
      // is set only around presenter.Draw.
      presenter.AddAfterScene([&](int w, int h) {
        if (drawn) DrawEngineUi(*drawn, ui, w, h);
      });
      run.beforeStart = [&](Engine& engine) {
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        engine.Service<Screen>() = Screen{w, h};
        engine.Service<GuiService>().SetBackend(std::make_shared<GuiPainter>(engine));
        // A test content folder may carry no fonts: the bundled one stands in.
        std::error_code ec;
        if (!std::filesystem::is_directory(o.scenes / "fonts", ec))
          engine.Service<FontLibrary>().dir = BundledContentDir() / "fonts";
      };
      run.afterFrame = [&](Engine& engine) {
        // A thousandth of a frame of slack absorbs rounding in the summed time: with dt 0.02 and
        // at 1, a frame at 0.99999 counts, since 0.99999 + 0.00002 is not below 1.
        if (engine.time.unscaledTime() + script.dt * 1e-3 < o.at) return;
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        engine.Service<Screen>() = Screen{w, h};
        drawn = &engine;
        presenter.Draw(engine, w, h);
        drawn = nullptr;
        written = WritePng(o.out, window->ReadPixels());
      };
      const RunOutcome outcome = RunScript(script, run);
      for (const auto& m : outcome.messages) err << "error: " << m << "\n";
      // A failed run gives 2 even if the picture was written.
      if (outcome.exitCode != 0) code = 2;
      else if (!written) err << "waymark shot: cannot write " << o.out.generic_string() << "\n", code = 2;
      else
        out << o.out.generic_string() << ": " << o.width << "x" << o.height << " at " << o.at << " s ("
            << window->versionText() << ")\n";
    }
  }
  // The block above has ended, so the window and renderers are destroyed before SDL shuts down.
  SDL_Quit();
  return code;
}

}  // namespace wm

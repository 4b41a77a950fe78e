#pragma once
// FramePresenter: draws one engine frame into a GL window, in this order:
//   1. the 3D picture of the render snapshot (shadow map, shapes, sky, transparent shapes);
//   2. the passes drawn after the 3D picture (UI canvases), in the order they were added;
//   3. the screen fader's cover, over all of that;
//   4. the overlays (a developer overlay), on top of everything.
// Call Draw after Engine::Frame and before the swap; it leaves the picture in the back buffer.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/gl/gl_renderer.h"
#include "platform/render/render_snapshot.h"

namespace wm {

class Engine;

class FramePresenter {
 public:
  /// A pass that draws into the bound framebuffer of width x height pixels (GL state is its own to set).
  using Pass = std::function<void(int width, int height)>;

  /// Builds the renderer; false with `error` when it cannot.
  bool Init(GlDialect dialect, const std::filesystem::path& contentDir, std::string& error);

  /// Adds a pass drawn after the 3D picture and under the fader's cover (UI canvases).
  void AddAfterScene(Pass pass) { afterScene_.push_back(std::move(pass)); }
  /// Adds a pass drawn after everything, the cover included (a developer overlay).
  void AddOverlay(Pass pass) { overlays_.push_back(std::move(pass)); }

  /// Draws the engine's current frame at width x height pixels.
  void Draw(Engine& engine, int width, int height);

  const RenderSnapshot& snapshot() const { return snapshot_; }
  GlRenderer& renderer() { return renderer_; }

 private:
  GlRenderer renderer_;
  RenderSnapshot snapshot_;
  std::vector<Pass> afterScene_, overlays_;
};

}  // namespace wm

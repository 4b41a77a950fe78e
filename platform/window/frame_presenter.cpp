/*
 * Takes one snapshot of the engine per frame and draws both the scene and the cover from it, with
 * the added passes run between the two and after them.
 */
#include "platform/window/frame_presenter.h"

#include "platform/core/engine.h"

namespace wm {

bool FramePresenter::Init(GlDialect dialect, const std::filesystem::path& contentDir, std::string& error) {
  renderer_.contentDir = contentDir;
  return renderer_.Init(dialect, error);
}

void FramePresenter::Draw(Engine& engine, int width, int height) {
  BuildRenderSnapshot(engine, width, height, snapshot_);
  renderer_.Draw(snapshot_, engine.Service<GeometryLibrary>());
  for (const Pass& p : afterScene_) p(width, height);
  renderer_.DrawCover(snapshot_);
  for (const Pass& p : overlays_) p(width, height);
}

}  // namespace wm

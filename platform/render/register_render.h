#pragma once

namespace wm {

/// Registers the renderer's scene components (MeshRenderer, Light, RenderSettings).
void RegisterRenderTypes();

}  // namespace wm

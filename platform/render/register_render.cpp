/*
 * Enters the render component types in the global Registry, with one Register call for each type.
 */
#include "platform/render/register_render.h"

#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace wm {

void RegisterRenderTypes() {
  Registry& r = Registry::Global();
  r.Register<MeshRenderer>();
  r.Register<Light>();
  r.Register<RenderSettings>();
}

}  // namespace wm

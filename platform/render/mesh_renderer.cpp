/*
 * Keeps an enabled mesh renderer in the RenderWorld list that the snapshot builder walks, and
 * names its fields for reflection.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render_world.h"

namespace wm {

void MeshRenderer::OnEnable() { engine().Service<RenderWorld>().Add(this); }

void MeshRenderer::OnDisable() {
  // The service may be gone already, and then there is no list to leave.
  if (auto* world = engine().FindService<RenderWorld>()) world->Remove(this);
}

void MeshRenderer::Reflect(TypeInfo<MeshRenderer>& t) {
  t.Field("primitive", &MeshRenderer::primitive)
      .Field("mesh", &MeshRenderer::mesh)
      .Field("material", &MeshRenderer::material)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace wm

#include "platform/render/mesh_renderer.h"

namespace wm {

void MeshRenderer::Reflect(TypeInfo<MeshRenderer>& t) {
  t.Field("primitive", &MeshRenderer::primitive)
      .Field("mesh", &MeshRenderer::mesh)
      .Field("material", &MeshRenderer::material)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace wm

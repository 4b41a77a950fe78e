#include "platform/render/camera.h"

#include "platform/core/engine.h"

namespace wm {

Camera* Camera::main() {
  for (GameObject* go : engine().FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : go->GetComponents<Camera>())
      if (c->enabled()) return c;
  return nullptr;
}

void Camera::Reflect(TypeInfo<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("depth", &Camera::depth)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearColor", &Camera::clearColor);
}

}  // namespace wm

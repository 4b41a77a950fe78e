#include "platform/render/camera.h"

#include "platform/core/engine.h"

namespace wm {

Camera* Camera::main() {
  // A cutscene's camera comes on over the follow camera, which stays on: the deepest one is drawn.
  Camera* best = nullptr;
  for (GameObject* go : engine().FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : go->GetComponents<Camera>())
      if (c->enabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

void Camera::Reflect(TypeInfo<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("depth", &Camera::depth)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearColor", &Camera::clearColor);
}

}  // namespace wm

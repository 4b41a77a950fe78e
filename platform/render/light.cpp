#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/render/render_world.h"

namespace wm {

void Light::OnEnable() { engine().Service<RenderWorld>().Add(this); }

void Light::OnDisable() {
  if (auto* world = engine().FindService<RenderWorld>()) world->Remove(this);
}

void Light::Reflect(TypeInfo<Light>& t) {
  // "type" names the component in a scene file, so the kind of light is "lightType" there.
  t.Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambientColor", &Light::ambientColor)
      .Field("range", &Light::range)
      .Field("shadows", &Light::shadows);
}

}  // namespace wm

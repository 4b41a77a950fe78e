#include "world/DancePadLight.h"

#include "platform/scene/type_of.h"

namespace wm {

namespace {
// The dance script draws the lit button fully opaque (its dim look is see-through).
constexpr uint8_t kLitAlpha = 255;
}  // namespace

void DancePadLight::LateUpdate() {
  Image* f = face.Get();
  if (!f) return;
  lit_ = f->color.a == kLitAlpha && f->isActiveAndEnabled();
  MeshRenderer* r = pad.Get() ? pad.Get() : GetComponent<MeshRenderer>();
  if (!r) return;
  r->material = lit_ ? litMaterial : dimMaterial;
}

void DancePadLight::Reflect(TypeInfo<DancePadLight>& t) {
  t.Field("face", &DancePadLight::face)
      .Field("pad", &DancePadLight::pad)
      .Field("litMaterial", &DancePadLight::litMaterial)
      .Field("dimMaterial", &DancePadLight::dimMaterial);
}

}  // namespace wm

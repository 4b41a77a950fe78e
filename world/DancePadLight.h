#pragma once
// DancePadLight: a pad on the dance floor that lights with its button on the
// screen. The dance script shows the lit button opaque; the pad then wears its
// lit material, else its dim one.

#include "platform/core/component.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"

namespace wm {

class DancePadLight : public Behaviour {
  WM_COMPONENT(DancePadLight, Behaviour)

  /// The on-screen pad whose face says whether it is lit.
  Ref<Image> face;
  /// The floor pad drawn (default: the renderer on this object).
  Ref<MeshRenderer> pad;
  /// Worn while lit.
  Ref<Material> litMaterial;
  /// Worn otherwise.
  Ref<Material> dimMaterial;

  /// True while the pad shows lit.
  bool lit() const { return lit_; }

  void LateUpdate() override;

  static void Reflect(TypeInfo<DancePadLight>& t);

 private:
  bool lit_ = false;
};

}  // namespace wm

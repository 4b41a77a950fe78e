#pragma once
// lvl1scr: retextures materials when its level starts - chtexts[i] becomes the
// main texture of chmats[i].

#include <vector>

#include "platform/core/component.h"
#include "platform/scene/assets.h"

namespace wm {

class lvl1scr : public Behaviour {
  WM_COMPONENT(lvl1scr, Behaviour)

  /// Materials to retexture. Editor-set.
  std::vector<Ref<Material>> chmats;
  /// chtexts[i] becomes the main texture of chmats[i]; as long as chmats at least. Editor-set.
  std::vector<Ref<Texture>> chtexts;

  /// Puts each listed texture on its material, in list order.
  void Start() override;

  static void Reflect(TypeInfo<lvl1scr>& t);
};

}  // namespace wm

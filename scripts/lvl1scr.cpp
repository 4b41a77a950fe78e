#include "scripts/lvl1scr.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/type_of.h"

namespace wm {

void lvl1scr::Start() {
  // A texture list shorter than the material list is a scene fault: the pairs that
  // exist are applied, the unmatched materials keep their textures, and it is logged.
  if (chtexts.size() < chmats.size())
    engine().log.Error(gameObject().Path() + " (lvl1scr): " + std::to_string(chtexts.size()) + " textures for " +
                       std::to_string(chmats.size()) + " materials; the last materials are left as they are");
  size_t pairs = std::min(chmats.size(), chtexts.size());
  for (size_t i = 0; i < pairs; ++i) chmats[i]->mainTexture = chtexts[i];
}

void lvl1scr::Reflect(TypeInfo<lvl1scr>& t) { t.Field("chmats", &lvl1scr::chmats).Field("chtexts", &lvl1scr::chtexts); }

}  // namespace wm

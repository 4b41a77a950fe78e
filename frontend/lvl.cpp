#include "frontend/lvl.h"

#include <string>

#include "frontend/levelmanager.h"
#include "platform/core/engine.h"
#include "platform/packages/app_service.h"
#include "platform/scene/type_of.h"

namespace wm {

void lvl::Reflect(TypeInfo<lvl>& t) {
  t.Field("lvls", &lvl::lvls).Field("UseMyKey", &lvl::UseMyKey).Field("key", &lvl::key);
}

int32_t lvl::ChosenLevel() const {
  const bool onPhone = engine().Service<AppService>().isMobilePlatform;
  if (UseMyKey && !onPhone) return key;
  return levelmanager::GetLevel();
}

void lvl::Awake() {
  for (auto& root : lvls) root->SetActive(false);

  const int32_t n = ChosenLevel();
  // A level number without a root (a missing "key" reads 0) opens no level
  // rather than reaching outside the list; the log says which number it was.
  if (n < 1 || n > static_cast<int32_t>(lvls.size())) {
    engine().log.Error("lvl: level " + std::to_string(n) + " has no root object (lvls holds " +
                       std::to_string(lvls.size()) + ")");
    return;
  }
  lvls[static_cast<size_t>(n - 1)]->SetActive(true);
}

}  // namespace wm

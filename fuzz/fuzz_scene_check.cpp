// libFuzzer target: the scene-file reader and check on any bytes, as a scene and as a template.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/register_game.h"
#include "platform/scene/scene_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (wm::RegisterAllTypes(), true);
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  wm::CheckContext context;
  context.templateExists = [](const std::string& name) { return name == "ScreenFader" || name == "DeathPuff"; };
  for (wm::FileRole role : {wm::FileRole::Scene, wm::FileRole::Template}) {
    std::vector<std::string> errors;
    auto file = wm::CheckSceneFile(text, "fuzz.json", role, context, errors);
    if (!file && errors.empty()) __builtin_trap();  // a refused file always says why
  }
  return 0;
}

// libFuzzer target: the script reader on any bytes; scripts it accepts run on the small test
// content folder, cut to a few hundred frames so each input stays quick.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/runner.h"
#include "app/script.h"
#include "game/register_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (wm::RegisterAllTypes(), true);
  (void)registered;
  wm::Script script;
  try {
    script = wm::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const wm::ScriptError&) {
    return 0;
  }
  constexpr double kFrames = 300;
  script.untilQuit = false;
  script.untilTime = std::min(script.untilTime, kFrames * script.dt);
  std::erase_if(script.steps, [&](const wm::ScriptStep& s) { return s.at > script.untilTime; });
  wm::RunOptions options;
  options.scenes = WAYMARK_FUZZ_SCRIPT_SCENES;
  wm::RunScript(script, options);
  return 0;
}

#pragma once
// `waymark shot`: one picture of a scripted playthrough at a given moment,
// drawn offscreen (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise).

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace wm {

struct ShotOptions {
  std::filesystem::path scenes;  ///< content folder
  std::string script;            ///< the script file
  double at = 0;                 ///< unscaled seconds into the run
  std::filesystem::path out;     ///< the PNG to write
  int width = 1280, height = 720;
};

/// Takes the picture; returns 0, or 2 for a bad script, bad content or no GL (the reason on `err`).
int RunShot(const ShotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace wm

#pragma once
// HotReload: a level designer saves a scene file or template and sees it in
// the running game at once.
//
// - Arm takes the modification times of every scene file and template of
//   the content folder; Changed says whether any is newer (or gone, or new)
//   since, and arms again.
// - Reload checks the whole content folder first (as `waymark check` does).
//   All valid: the active scene loads again from its file at the end of the
//   frame, so the gameplay scene restarts the level that is selected, in
//   place; the program keeps its window, input and services. Any error: the
//   running scene is left exactly as it is, and `errors` lists each one as
//   "file:/json/pointer: reason" until a later reload succeeds.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace wm {

class Engine;

class HotReload {
 public:
  /// Takes the times of the engine's content files (InstallContent must have run).
  void Arm(Engine& engine);
  /// True when a content file changed, appeared or went since the last Arm or Changed.
  bool Changed(Engine& engine);
  /// Checks the content and reloads the active scene when it is valid; false (and `errors`)
  /// when it is not, or when there is no content folder or active scene.
  bool Reload(Engine& engine);

  /// The errors of the last failed reload (empty after a good one).
  const std::vector<std::string>& errors() const { return errors_; }
  /// Reloads carried out so far.
  int reloads() const { return reloads_; }

 private:
  using Times = std::map<std::filesystem::path, std::filesystem::file_time_type>;
  static Times Scan(const std::filesystem::path& contentDir);
  Times times_;
  std::vector<std::string> errors_;
  int reloads_ = 0;
};

}  // namespace wm

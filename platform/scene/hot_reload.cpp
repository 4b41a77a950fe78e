/*
 * Detects edits by comparing two maps of path to modification time, and asks for the running scene
 * again only after the content folder passes CheckContent; `times_` is the baseline that Arm and
 * Changed both replace.
 */
#include "platform/scene/hot_reload.h"

#include "platform/core/engine.h"
#include "platform/scene/content_folder.h"

namespace wm {

namespace fs = std::filesystem;

HotReload::Times HotReload::Scan(const fs::path& dir) {
  Times t;
  for (const char* sub : {"scenes", "templates"}) {
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(dir / sub, ec)) {
      if (entry.path().extension() != ".json") continue;
      auto when = entry.last_write_time(ec);
      // A file whose time cannot be read is left out, so it compares as gone.
      if (!ec) t[entry.path()] = when;
    }
  }
  return t;
}

void HotReload::Arm(Engine& engine) { times_ = Scan(engine.Service<ContentFolder>().dir); }

bool HotReload::Changed(Engine& engine) {
  Times now = Scan(engine.Service<ContentFolder>().dir);
  const bool changed = now != times_;
  // The new scan becomes the baseline whatever the caller does next, so one save is reported once.
  times_ = std::move(now);
  return changed;
}

bool HotReload::Reload(Engine& engine) {
  const fs::path dir = engine.Service<ContentFolder>().dir;
  const std::string scene = engine.scenes.activeSceneName();
  if (dir.empty() || scene.empty()) {
    errors_ = {"hot reload: no content folder or no scene running"};
    return false;
  }
  std::vector<std::string> errors = CheckContent(dir);
  if (!errors.empty()) {
    errors_ = std::move(errors);
    engine.log.Error("hot reload: " + std::to_string(errors_.size()) + " error(s); \"" + scene +
                     "\" keeps running as it was. First: " + errors_.front());
    return false;
  }
  errors_.clear();
  ++reloads_;
  engine.log.Info("hot reload: \"" + scene + "\" loads again from its file");
  engine.scenes.LoadScene(scene);
  return true;
}

}  // namespace wm

/*
 * Picks the content folder from several candidates; only the one beside the executable is tested
 * for existence.
 */
#include "app/content_dir.h"

#include <cstdlib>

#ifndef WAYMARK_CONTENT_DIR
#define WAYMARK_CONTENT_DIR "content"
#endif

namespace wm {

namespace fs = std::filesystem;

fs::path BundledContentDir() {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("WAYMARK_CONTENT"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = exe.parent_path() / "content";
    // Requiring `scenes` inside skips an unrelated content folder.
    if (fs::is_directory(beside / "scenes", ec)) return beside;
  }
  return WAYMARK_CONTENT_DIR;
}

}  // namespace wm

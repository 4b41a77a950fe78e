/*
 * Keeps one entry per file name, holding either a parsed controller or the error that prevented
 * it, and answers repeat requests from that entry. Put writes to the same map, so a name added
 * beforehand is never read from disk.
 */
#include "platform/anim/anim_library.h"

#include "platform/core/engine.h"
#include "platform/scene/content_folder.h"

namespace wm {

std::shared_ptr<const AnimController> AnimControllerLibrary::Get(Engine& engine, const std::string& file,
                                                                 std::string& error) {
  auto it = entries_.find(file);
  if (it == entries_.end()) {
    Entry e;
    std::filesystem::path path = file;
    if (const ContentFolder* content = engine.FindService<ContentFolder>()) path = content->dir / file;
    std::string text;
    // A message starting with a JSON pointer follows the path after a bare colon, as in
    // "a.json:/clips/0: ..."; others get a space too.
    if (!ReadTextFile(path, text)) e.error = "cannot read " + path.string();
    else if (!(e.controller = ParseAnimController(text, e.error)))
      e.error = path.string() + (e.error.starts_with("/") ? ":" : ": ") + e.error;
    it = entries_.emplace(file, std::move(e)).first;
  }
  error = it->second.error;
  return it->second.controller;
}

void AnimControllerLibrary::Put(const std::string& file, std::shared_ptr<const AnimController> controller) {
  // Replaces an earlier entry and its error; controllers already handed out live on through their
  // shared pointers.
  entries_[file] = Entry{std::move(controller), {}};
}

}  // namespace wm

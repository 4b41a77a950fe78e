#include "app/watch.h"

#include "app/object_lookup.h"
#include "app/run_error.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace wm {

Watcher::Watcher(const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    const size_t colon = entry.rfind(':');
    if (colon != std::string::npos) {
      Item item{entry, entry.substr(0, colon), entry.substr(colon + 1), "enabled", std::nullopt};
      if (item.path.empty() || item.type.empty()) throw RunError("watch \"" + entry + "\": expected \"Path\" or \"Path:Type\"");
      RequireType(item.type);
      items_.push_back(std::move(item));
    } else {
      items_.push_back({entry, entry, "", "active", std::nullopt});
      items_.push_back({entry, entry, "", "text", std::nullopt});
    }
  }
}

void Watcher::Check(Engine& engine, Trace& trace) {
  for (Item& item : items_) {
    GameObject* go = FindObjectAt(engine, item.path);
    Json value = nullptr;
    if (go) {
      if (item.what == "active") {
        value = go->activeInHierarchy();
      } else if (item.what == "text") {
        if (Text* t = go->GetComponent<Text>()) value = t->text;
        else if (!item.last) continue;  // no text to follow on this object
      } else if (Component* c = go->GetComponent(RequireType(item.type))) {
        if (auto* b = dynamic_cast<Behaviour*>(c)) value = b->enabled();
        else value = true;  // a plain component is always on
      }
    } else if (item.what == "text" && !item.last) {
      continue;
    }
    if (item.last && *item.last == value) continue;
    item.last = value;
    trace.Emit("watch", {{"path", item.entry}, {"what", item.what}, {"value", value}});
  }
}

}  // namespace wm

/*
 * Turns the listed entries into items to follow and emits a trace event when the value read for
 * one differs from its last. The constructor rejects bad entries before anything is watched; Check
 * looks objects up by path each time, so they may come and go between calls.
 */
#include "app/watch.h"

#include "app/field_json.h"
#include "app/object_lookup.h"
#include "app/run_error.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace wm {

Watcher::Watcher(const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    const size_t colon = entry.rfind(':');
    if (colon != std::string::npos) {
      Item item{entry, entry.substr(0, colon), entry.substr(colon + 1), "enabled", "", std::nullopt};
      // "Hall/Gate:Door.open" gives path "Hall/Gate", type "Door" and field "open"; without a dot,
      // what stays "enabled".
      if (const size_t dot = item.type.find('.'); dot != std::string::npos) {
        item.field = item.type.substr(dot + 1);
        item.type = item.type.substr(0, dot);
        item.what = "field";
      }
      if (item.path.empty() || item.type.empty() || (item.what == "field" && item.field.empty()))
        throw RunError("watch \"" + entry + "\": expected \"Path\", \"Path:Type\" or \"Path:Type.Field\"");
      const TypeInfoBase& type = RequireType(item.type);
      if (item.what == "field" && !type.FindField(item.field))
        throw RunError("watch \"" + entry + "\": " + item.type + " has no field \"" + item.field + "\"");
      items_.push_back(std::move(item));
    } else {
      items_.push_back({entry, entry, "", "active", "", std::nullopt});
      items_.push_back({entry, entry, "", "text", "", std::nullopt});
    }
  }
}

void Watcher::Check(Engine& engine, Trace& trace) {
  for (Item& item : items_) {
    GameObject* go = FindObjectAt(engine, item.path);
    // Stays null for a missing object or component, or a field with no address.
    Json value = nullptr;
    if (go) {
      if (item.what == "active") {
        value = go->activeInHierarchy();
      } else if (item.what == "text") {
        // A Text seen before and now gone reports null; one never seen reports nothing.
        if (Text* t = go->GetComponent<Text>()) value = t->text;
        else if (!item.last) continue;  // no text to follow on this object
      } else if (Component* c = go->GetComponent(RequireType(item.type)); c && item.what == "field") {
        const FieldInfo* f = c->GetType().FindField(item.field);
        void* at = f->address(c);
        if (at) value = FieldToJson(*f->type, at);
      } else if (c) {
        if (auto* b = dynamic_cast<Behaviour*>(c)) value = b->enabled();
        else value = true;  // a plain component is always on
      }
    } else if (item.what == "text" && !item.last) {
      continue;
    }
    // An empty last means no look yet, so even a null value is emitted the first time.
    if (item.last && *item.last == value) continue;
    item.last = value;
    trace.Emit("watch", {{"path", item.entry}, {"what", item.what}, {"value", value}});
  }
}

}  // namespace wm

/*
 * Keeps a chosen index and its caption in step, and builds the open list on demand. Show creates a
 * canvas child, copies the template item's graphics once per option and gives each row a
 * DropdownItem covering them. Pressing a row calls back into SetValue and then Hide. The open
 * state is held by list_ alone, and an object already waiting for destruction counts as closed.
 * Show and both Press methods refuse when not interactable, while SetValue and Hide work
 * regardless.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace wm {

namespace {

// Copies the images and texts of `src` and its children under `parent`,
// moved down by `dy` pixels. Only graphics come along: the item's own press
// handling is a DropdownItem, whatever selectable the template carried.
GameObject* CopyGraphics(Engine& e, const GameObject& src, GameObject& parent, const std::string& name, float dy,
                         const GameObject* label, Text** labelCopy, UiRect& bounds, bool& haveBounds) {
  GameObject* copy = e.CreateGameObject(name, &parent);
  for (auto& c : src.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g) continue;
    const TypeInfoBase& type = g->GetType();
    if (!type.create) continue;
    // The new component gets its values through the reflected scene fields; the enabled state is
    // carried over separately below.
    Component* made = copy->AddComponent(type);
    for (const FieldInfo* f : type.SceneFields())
      f->type->copy(f->address(static_cast<Component*>(made)), f->address(static_cast<Component*>(g)));
    auto* mg = static_cast<Graphic*>(made);
    mg->SetEnabled(g->enabled());
    mg->rect.y -= dy;
    // Graphics without an area do not widen the press area. The first one with an area sets the
    // bounds outright, so an empty starting rectangle is never merged in.
    if (mg->rect.width > 0 && mg->rect.height > 0) {
      if (!haveBounds) {
        bounds = mg->rect, haveBounds = true;
      } else {
        // The far edges are worked out before x and y change, because they depend on the old ones.
        // Joining x 10, width 20 with x 0, width 15 gives x1 = 30, then x 0, width 30.
        float x1 = std::max(bounds.x + bounds.width, mg->rect.x + mg->rect.width);
        float y1 = std::max(bounds.y + bounds.height, mg->rect.y + mg->rect.height);
        bounds.x = std::min(bounds.x, mg->rect.x);
        bounds.y = std::min(bounds.y, mg->rect.y);
        bounds.width = x1 - bounds.x;
        bounds.height = y1 - bounds.y;
      }
    }
  }
  // The label is recognised by its source object rather than by name, at whatever depth the
  // recursion meets it.
  if (&src == label) *labelCopy = copy->GetComponent<Text>();
  for (auto& ch : src.children()) CopyGraphics(e, *ch, *copy, ch->name, dy, label, labelCopy, bounds, haveBounds);
  if (!src.activeSelf()) copy->SetActive(false);
  return copy;
}

// Height of one item: the extent of the template item's graphics.
float ItemHeight(const GameObject& item) {
  // Rectangles at y 0, height 20 and y 10, height 30 give lo 0 and hi 40, so 40. The flag keeps
  // the initial zeros out of the extent.
  float lo = 0, hi = 0;
  bool any = false;
  for (Graphic* g : item.GetComponentsInChildren<Graphic>(true)) {
    if (g->rect.height <= 0) continue;
    lo = any ? std::min(lo, g->rect.y) : g->rect.y;
    hi = any ? std::max(hi, g->rect.y + g->rect.height) : g->rect.y + g->rect.height;
    any = true;
  }
  return any ? hi - lo : 0;
}

}  // namespace

int32_t Dropdown::Clamped(int32_t index) const {
  // With no options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (options.empty()) return 0;
  return std::clamp<int32_t>(index, 0, static_cast<int32_t>(options.size()) - 1);
}

void Dropdown::SetValue(int32_t index) {
  int32_t v = Clamped(index);
  // Compared after clamping: with three options and 2 chosen, SetValue(9) also ends at 2 and fires
  // nothing.
  if (v == value_) return;
  value_ = v;
  // The caption is updated before the event, so handlers find the new value and text in place.
  RefreshShownValue();
  onValueChanged.Invoke(Arg(value_));
}

void Dropdown::SetValueWithoutNotify(int32_t index) {
  value_ = Clamped(index);
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, {}});
  // New options can bring a stored choice into range, so the caption is written again.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.Get();
  if (!caption) return;
  // A scene may store a choice beyond its options; show nothing rather than read past them.
  bool valid = value_ >= 0 && static_cast<size_t>(value_) < options.size();
  caption->text = valid ? options[static_cast<size_t>(value_)].text : std::string();
}

void Dropdown::OnEnable() { RefreshShownValue(); }

// The label's parent is preferred; itemTemplate serves when there is no label or it has no parent.
GameObject* Dropdown::TemplateItem() const {
  if (Text* label = itemText.Get())
    if (label->gameObject().parent()) return label->gameObject().parent();
  return itemTemplate.Get();
}

bool Dropdown::IsExpanded() const {
  GameObject* l = list_.Get();
  return l && !l->destroyPending();
}

GameObject* Dropdown::list() const { return IsExpanded() ? list_.Get() : nullptr; }

void Dropdown::Show() {
  if (IsExpanded() || !IsInteractable()) return;
  Engine& e = engine();
  GameObject* item = TemplateItem();
  if (!item && !reportedNoTemplate_) {
    reportedNoTemplate_ = true;
    e.log.Warning("Dropdown " + gameObject().Path() + ": no template; its list shows bare items");
  }
  GameObject* l = e.CreateGameObject("Dropdown List", &gameObject());
  l->AddComponent<Canvas>()->sortingOrder = kDropdownListSortingOrder;
  // Row i is moved down by i steps: with an item height of 40, row 2 lies 80 lower.
  const float step = item ? ItemHeight(*item) : 0;
  const GameObject* label = itemText.Get() ? &itemText->gameObject() : nullptr;
  for (size_t i = 0; i < options.size(); ++i) {
    std::string name = "Item " + std::to_string(i) + ": " + options[i].text;
    UiRect bounds;
    bool haveBounds = false;
    Text* labelCopy = nullptr;
    GameObject* row =
        item ? CopyGraphics(e, *item, *l, name, step * static_cast<float>(i), label, &labelCopy, bounds, haveBounds)
             : e.CreateGameObject(name, l);
    row->SetActive(true);  // the template is stored inactive
    if (labelCopy) labelCopy->text = options[i].text;
    // Added to the row itself with the bounds of all its copied graphics, so a press anywhere
    // across them chooses the option.
    auto* press = row->AddComponent<DropdownItem>();
    press->dropdown = this;
    press->index = static_cast<int32_t>(i);
    press->rect = bounds;
  }
  list_ = l;
}

void Dropdown::Hide() {
  if (!IsExpanded()) return;
  engine().Destroy(list_.Get());
  // The objects last until the end of the frame, but dropping the reference now lets Show build a
  // new list at once.
  list_.Reset();
}

void Dropdown::Press() {
  if (!IsInteractable()) return;
  if (IsExpanded()) Hide();
  else Show();
}

void DropdownItem::Press() {
  if (!IsInteractable()) return;
  Dropdown* d = dropdown.Get();
  if (!d) return;
  // Handlers of onValueChanged run while the list is still open. Pressing the option already
  // chosen fires nothing but still closes it.
  d->SetValue(index);
  d->Hide();
}

}  // namespace wm

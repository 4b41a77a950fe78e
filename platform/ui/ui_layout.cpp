#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_event_system.h"

namespace wm {

namespace {

struct Walk {
  UiLayout& out;
  const UiPointerState& pointer;
  // Objects holding a widget, and their ancestors: the walk leaves the rest of the world alone.
  const std::unordered_set<const GameObject*>& onPath;
  // Target graphics of the selectables met so far, and their state tints.
  std::vector<std::pair<const Image*, Color32>> tints;

  void Visit(GameObject& go, int32_t sorting) {
    if (!onPath.count(&go) || !go.activeInHierarchy() || go.destroyPending()) return;
    bool sawCanvas = false;
    for (auto& c : go.components()) {
      auto* canvas = dynamic_cast<Canvas*>(c.get());
      if (!canvas) continue;
      if (!canvas->enabled()) return;  // hides everything under it
      if (!sawCanvas) sorting = canvas->sortingOrder, sawCanvas = true;
    }
    for (auto& c : go.components()) {
      if (auto* g = dynamic_cast<Graphic*>(c.get())) {
        if (g->enabled()) Add(g, g->rect, sorting, g->raycastTarget);
      } else if (auto* s = dynamic_cast<Selectable*>(c.get())) {
        if (!s->enabled()) continue;
        Add(s, s->rect, sorting, true);
        if (const Image* target = s->targetGraphic.Get())
          tints.emplace_back(target, s->colors.For(StateOf(*s, pointer)));
      }
    }
    for (size_t i = 0; i < go.children().size(); ++i) Visit(*go.children()[i], sorting);
  }

  void Add(Behaviour* widget, const UiRect& rect, int32_t sorting, bool raycast) {
    UiElement& e = out.elements.emplace_back();
    e.widget = widget;
    e.rect = PlaceRect(rect, out.canvas);
    e.sortingOrder = sorting;
    e.raycastTarget = raycast;
  }
};

}  // namespace

SelectionState StateOf(const Selectable& s, const UiPointerState& pointer) {
  if (!s.IsInteractable()) return SelectionState::Disabled;
  if (pointer.pressed == s.id()) return SelectionState::Pressed;
  if (pointer.hovered == s.id()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void LayoutUi(Engine& engine, UiLayout& out) {
  const Screen& screen = engine.Service<Screen>();
  out.canvas = FitCanvas(screen.width, screen.height);
  out.elements.clear();
  // Mark every object on the way from a root to a widget (the scene index keeps the widgets).
  thread_local std::unordered_set<const GameObject*> onPath;
  onPath.clear();
  auto mark = [](GameObject* go) {
    for (; go && onPath.insert(go).second; go = go->parent()) {}
  };
  for (Graphic* g : engine.FindObjectsOfType<Graphic>()) mark(&g->gameObject());
  for (Selectable* s : engine.FindObjectsOfType<Selectable>()) mark(&s->gameObject());
  Walk w{out, engine.Service<UiEventSystem>().pointer(), onPath, {}};
  for (auto& scene : engine.scenes.loadedScenes())
    for (size_t i = 0; i < scene->rootObjects().size(); ++i) w.Visit(*scene->rootObjects()[i], 0);
  // A selectable usually comes after its own target graphic, so tints are applied once all are known.
  if (!w.tints.empty())
    for (UiElement& e : out.elements)
      for (auto& [image, tint] : w.tints)
        if (e.widget == image) e.tint = tint;
  std::stable_sort(out.elements.begin(), out.elements.end(),
                   [](const UiElement& a, const UiElement& b) { return a.sortingOrder < b.sortingOrder; });
}

const UiElement* TopmostAt(const UiLayout& layout, Vector2 p) {
  for (auto it = layout.elements.rbegin(); it != layout.elements.rend(); ++it)
    if (it->raycastTarget && it->rect.Contains(p)) return &*it;
  return nullptr;
}

}  // namespace wm

#include "platform/ui/ui_raycast.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace wm {

namespace {

struct Walk {
  Vector2 point;
  size_t order = 0;
  Behaviour* best = nullptr;
  int32_t bestSorting = 0;

  void Consider(Behaviour* b, int32_t sorting) {
    // Later in scene order draws on top, so ties go to the later one.
    if (!best || sorting >= bestSorting) best = b, bestSorting = sorting;
  }

  void Visit(GameObject& go, int32_t sorting) {
    if (!go.activeInHierarchy() || go.destroyPending()) return;
    auto canvases = go.GetComponents<Canvas>();
    for (Canvas* c : canvases)
      if (!c->enabled()) return;  // hides everything under it
    if (!canvases.empty()) sorting = canvases.front()->sortingOrder;
    for (auto& c : go.components()) {
      if (auto* g = dynamic_cast<Graphic*>(c.get())) {
        if (g->enabled() && g->raycastTarget && g->rect.Contains(point)) Consider(g, sorting);
      } else if (auto* s = dynamic_cast<Selectable*>(c.get())) {
        if (s->enabled() && s->rect.Contains(point)) Consider(s, sorting);
      }
    }
    for (size_t i = 0; i < go.children().size(); ++i) Visit(*go.children()[i], sorting);
  }
};

Selectable* HandlerFor(Behaviour& widget) {
  if (auto* s = dynamic_cast<Selectable*>(&widget)) return s;
  for (GameObject* o = &widget.gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return s;
  return nullptr;
}

}  // namespace

UiHit RaycastUi(Engine& engine, Vector2 screenPos) {
  Walk w;
  w.point = screenPos;
  for (auto& scene : engine.scenes.loadedScenes())
    for (size_t i = 0; i < scene->rootObjects().size(); ++i) w.Visit(*scene->rootObjects()[i], 0);
  UiHit hit;
  hit.widget = w.best;
  if (!w.best) return hit;
  Selectable* s = HandlerFor(*w.best);
  if (s && s->IsInteractable()) hit.handler = s;
  return hit;
}

Canvas* HidingCanvas(const GameObject& go) {
  for (const GameObject* o = &go; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && !canvas->enabled()) return canvas;
  return nullptr;
}

bool CanPress(const Selectable& s) {
  const GameObject& go = s.gameObject();
  return !go.destroyPending() && go.activeInHierarchy() && s.enabled() && s.interactable && !HidingCanvas(go);
}

std::string WhyNotPressable(const Selectable& s) {
  if (CanPress(s)) return {};
  const GameObject& go = s.gameObject();
  auto what = [&] { return std::string(s.GetType().name) + " on " + go.Path(); };
  if (go.destroyPending()) return what() + " is being removed";
  if (!go.activeInHierarchy()) return what() + " is on an inactive object";
  if (!s.enabled()) return what() + " is disabled";
  if (!s.interactable) return what() + " is not interactable";
  if (Canvas* c = HidingCanvas(go)) return what() + " is hidden: the canvas on " + c->gameObject().Path() + " is disabled";
  return {};
}

}  // namespace wm

/*
 * Turns a screen point into the widget drawn on top there and the selectable that takes the press,
 * and separately tells whether a given selectable could be pressed at all. RaycastUi makes a new
 * layout and hands it to HitAt, which picks the element and climbs from it to a handler. CanPress
 * and WhyNotPressable look at the object and its components instead, with no point or layout
 * involved.
 */
#include "platform/ui/ui_raycast.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"

namespace wm {

namespace {

Selectable* HandlerFor(Behaviour& widget) {
  if (auto* s = dynamic_cast<Selectable*>(&widget)) return s;
  for (GameObject* o = &widget.gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return s;
  return nullptr;
}

}  // namespace

UiHit HitAt(const UiLayout& layout, Vector2 screenPos) {
  UiHit hit;
  const UiElement* top = TopmostAt(layout, screenPos);
  if (!top) return hit;
  hit.widget = top->widget;
  Selectable* s = HandlerFor(*top->widget);
  // With no handler the widget stays filled in, so callers can tell a blocked click from one that
  // met no widget.
  if (s && s->IsInteractable()) hit.handler = s;
  return hit;
}

UiHit RaycastUi(Engine& engine, Vector2 screenPos) {
  UiLayout layout;
  LayoutUi(engine, layout);
  return HitAt(layout, screenPos);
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
  // The tests below keep CanPress's order and name the first that fails. A condition added there
  // needs its own text here, or the answer comes out empty.
  if (CanPress(s)) return {};
  const GameObject& go = s.gameObject();
  auto what = [&] { return std::string(s.GetType().name) + " on " + go.Path(); };
  if (go.destroyPending()) return what() + " is being removed";
  if (!go.activeInHierarchy()) return what() + " is on an inactive object";
  if (!s.enabled()) return what() + " is disabled";
  if (!s.interactable) return what() + " is not interactable";
  if (Canvas* c = HidingCanvas(go))
    return what() + " is hidden: the canvas on " + c->gameObject().Path() + " is disabled";
  return {};
}

}  // namespace wm

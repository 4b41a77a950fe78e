/*
 * Collects clicks and presses in one queue and hands them to widgets when Deliver runs. Pointer
 * calls only track what is held or hovered, and PointerUp turns a matching release into a queued
 * click. Clicks find their target by raycast at delivery, while presses carry a widget id; both
 * end in Press. InstallUi connects Deliver and the GUI passes to the engine's hooks.
 */
#include "platform/ui/ui_event_system.h"

#include "platform/core/engine.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/gui_service.h"
#include "platform/ui/ui_raycast.h"

namespace wm {

namespace {

void Press(Engine& engine, Selectable& s) {
  engine.CallHook(s, "Press", [&] { s.Press(); });
}

// Objects on the path, including inactive ones, so a miss can say why.
GameObject* FindForClick(Engine& engine, const std::string& path) { return engine.FindPreferActive(path); }

}  // namespace

void UiEventSystem::QueuePress(const Selectable& target) { queue_.push_back(target.id()); }

void UiEventSystem::Deliver(Engine& engine) {
  if (queue_.empty()) return;
  // Taking the queue first lets a press handler queue more input without disturbing this loop; the
  // new entries wait for the next Deliver.
  auto batch = std::move(queue_);
  queue_.clear();
  for (auto& item : batch) {
    if (auto* p = std::get_if<Vector2>(&item)) DeliverClick(engine, *p);
    else DeliverPress(engine, std::get<ObjectId>(item));
  }
}

void UiEventSystem::DeliverClick(Engine& engine, Vector2 point) {
  UiHit hit = RaycastUi(engine, point);
  std::vector<Dropdown*> open;
  for (Dropdown* d : engine.FindObjectsOfType<Dropdown>())
    if (d->IsExpanded()) open.push_back(d);
  if (!open.empty()) {
    auto* item = dynamic_cast<DropdownItem*>(hit.handler);
    bool onOpenList = item && item->dropdown.Get() && item->dropdown->IsExpanded();
    // Closes every open list and swallows the click. This includes a click on the open dropdown
    // itself, which therefore closes its list and does not press it again.
    if (!onOpenList) {
      for (Dropdown* d : open) d->Hide();
      return;
    }
  }
  if (hit.handler) Press(engine, *hit.handler);
}

void UiEventSystem::DeliverPress(Engine& engine, ObjectId target) {
  // The widget may have been removed or disabled since it was queued, so it is looked up by id and
  // checked again.
  auto* s = dynamic_cast<Selectable*>(engine.objects.Get(target));
  if (!s) {
    engine.log.Warning("UI press dropped: its widget was removed before the UI phase");
    return;
  }
  std::string why = WhyNotPressable(*s);
  if (!why.empty()) {
    engine.log.Warning("UI press dropped: " + why);
    return;
  }
  Press(engine, *s);
}

bool UiEventSystem::PointerDown(Engine& engine, int64_t pointerId, Vector2 p) {
  UiHit hit = RaycastUi(engine, p);
  // A finger on a disabled button is still on the UI: it must not steer the player.
  const bool onWidget = hit.handler || (hit.widget && dynamic_cast<Selectable*>(hit.widget));
  // A pointer that lands on no handler is recorded too, with an empty id; PointerUp needs that
  // entry to click on empty space.
  held_[pointerId] = hit.handler ? hit.handler->id() : ObjectId{};
  pointer_.pressed = held_[pointerId];
  return onWidget;
}

void UiEventSystem::PointerMove(Engine& engine, Vector2 p) {
  UiHit hit = RaycastUi(engine, p);
  pointer_.hovered = hit.handler ? hit.handler->id() : ObjectId{};
}

void UiEventSystem::PointerRelease(int64_t pointerId) {
  auto it = held_.find(pointerId);
  if (it == held_.end()) return;
  const ObjectId downOn = it->second;
  held_.erase(it);
  // The tint changes only if the released pointer's widget was the one shown, and then falls back
  // to the held pointer with the lowest id. With pointer 1 on A and 2 on B, B is shown; releasing
  // 2 shows A, while releasing 1 first leaves B.
  if (pointer_.pressed == downOn) pointer_.pressed = held_.empty() ? ObjectId{} : held_.begin()->second;
}

void UiEventSystem::PointerUp(Engine& engine, int64_t pointerId, Vector2 p) {
  auto it = held_.find(pointerId);
  if (it == held_.end()) return;
  // Copied before PointerRelease erases the entry.
  const ObjectId downOn = it->second;
  PointerRelease(pointerId);
  UiHit hit = RaycastUi(engine, p);
  const ObjectId upOn = hit.handler ? hit.handler->id() : ObjectId{};
  // Two empty ids also match, so a press and release over nothing still queues a click, which can
  // close an open list.
  if (upOn == downOn) QueueClick(p);
}

void InstallUi(Engine& engine) {
  Engine* e = &engine;
  UiEventSystem* events = &engine.Service<UiEventSystem>();
  GuiService* gui = &engine.Service<GuiService>();
  gui->installed = true;
  // The hooks hold plain pointers to the engine and its services, which must stay in place while
  // the hooks are set. Calling InstallUi again replaces the hooks instead of adding to them.
  engine.uiEvents = [e, events] { events->Deliver(*e); };
  engine.guiBegin = [gui] { gui->BeginPass(); };
  engine.guiEnd = [e, gui] { gui->EndPass(*e); };
}

bool ClickPath(Engine& engine, const std::string& path, std::string* whyNot) {
  auto fail = [&](const std::string& why) {
    engine.log.Warning("ClickPath(\"" + path + "\"): " + why);
    if (whyNot) *whyNot = why;
    return false;
  };
  GameObject* go = FindForClick(engine, path);
  if (!go) return fail("no object at that path");
  Selectable* s = go->GetComponent<Selectable>();
  if (!s) return fail(go->Path() + " has no Button, Toggle or Dropdown");
  if (std::string why = WhyNotPressable(*s); !why.empty()) return fail(why);
  // True means queued, not delivered: DeliverPress repeats the check and may still drop the press.
  engine.Service<UiEventSystem>().QueuePress(*s);
  if (whyNot) whyNot->clear();
  return true;
}

}  // namespace wm

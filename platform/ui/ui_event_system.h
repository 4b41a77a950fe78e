#pragma once
// UiEventSystem: delivers pointer clicks and driver presses to widgets in the
// frame's UI phase (after physics, before Update).
//
// - QueueClick: a click at a screen point goes to the widget RaycastUi finds
//   (see ui_raycast.h for who wins and what blocks).
// - While a dropdown list is open, a click that lands anywhere but on one of
//   its items closes the list and goes no further (a tap outside it).
// - QueuePress / ClickPath: a headless driver presses one widget directly,
//   wherever it is drawn; an open dropdown list does not intercept it.
// - PointerDown / PointerMove / PointerUp: a mouse button or a finger as a
//   window reports it. A selectable held down shows its Pressed tint, one
//   under the mouse its Highlighted tint; a release over the selectable the
//   pointer went down on clicks it (a release elsewhere clicks nothing, as on
//   a phone), a release over nothing clicks there (closing an open list).
// Clicks queued during delivery wait for the next frame.

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/ui_layout.h"

namespace wm {

class Engine;
class Selectable;

class UiEventSystem {
 public:
  /// Queues a click at a screen point (pixels, origin bottom-left).
  void QueueClick(Vector2 screenPos) { queue_.push_back(screenPos); }
  /// Queues a press of one widget; checked again when delivered.
  void QueuePress(const Selectable& target);
  /// Number of clicks and presses waiting for the UI phase.
  size_t pending() const { return queue_.size(); }

  /// Frame phase: delivers what was queued, in order.
  void Deliver(Engine& engine);

  /// A pointer (mouse 0, or a finger id) went down at a screen point; true when it landed on a
  /// widget that takes presses (so it is the UI's, not the game's).
  bool PointerDown(Engine& engine, int64_t pointerId, Vector2 screenPos);
  /// The mouse moved (hover tint).
  void PointerMove(Engine& engine, Vector2 screenPos);
  /// A pointer went up; clicks what it went down on when it is still under it.
  void PointerUp(Engine& engine, int64_t pointerId, Vector2 screenPos);
  /// A pointer went up when someone else delivers the click (the window's own mouse click):
  /// only its Pressed tint ends.
  void PointerRelease(int64_t pointerId);
  /// Pointers held down on widgets, by id.
  const std::map<int64_t, ObjectId>& held() const { return held_; }
  /// What the tints show now.
  const UiPointerState& pointer() const { return pointer_; }

 private:
  void DeliverClick(Engine& engine, Vector2 point);
  void DeliverPress(Engine& engine, ObjectId target);
  std::vector<std::variant<Vector2, ObjectId>> queue_;
  std::map<int64_t, ObjectId> held_;
  UiPointerState pointer_;
};

/// Installs the UI on an engine: the event system (engine.uiEvents) and the
/// immediate-mode GUI (engine.guiBegin / guiEnd). Safe to call again.
void InstallUi(Engine& engine);

/// Queues a press of the Button, Toggle or Dropdown (or open list item) on the object at `path`
/// ("HUD/StartOK": names from a scene root; a bare name also matches deeper objects), delivered
/// in the next UI phase. False when nothing there can be pressed: no such object, no widget on it,
/// inactive, disabled, not interactable, or under a disabled canvas; the reason goes to `whyNot`
/// and, as a warning, to the engine log.
bool ClickPath(Engine& engine, const std::string& path, std::string* whyNot = nullptr);

}  // namespace wm

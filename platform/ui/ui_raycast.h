#pragma once
// Which widget a pointer click lands on.
//
// Candidates are the enabled graphics with raycastTarget on and the enabled
// selectables (by their own rect) of active objects whose canvases are all
// enabled. The topmost candidate takes the click: higher sortingOrder of its
// nearest canvas first (none counts as 0), then later in scene order. The
// click then goes to the nearest selectable on that object or above it; when
// that selectable cannot take presses (not interactable, disabled) or there is
// none, the click stops there: what is drawn on top blocks what is below.

#include <string>

#include "platform/core/math.h"

namespace wm {

class Engine;
class Behaviour;
class Canvas;
class GameObject;
class Selectable;
struct UiLayout;

/// Result of a pointer raycast.
struct UiHit {
  Behaviour* widget = nullptr;    ///< the topmost graphic or selectable under the point, or null
  Selectable* handler = nullptr;  ///< who takes the press; null when the click stops at `widget`
};

/// The topmost widget at a screen point (pixels, origin bottom-left) and who takes the press,
/// from the UI laid out for the engine's Screen (ui_layout.h): what is drawn there.
UiHit RaycastUi(Engine& engine, Vector2 screenPos);
/// The same on a layout already made (the one a frame drew).
UiHit HitAt(const UiLayout& layout, Vector2 screenPos);

/// The first disabled canvas on the object or above it, or null.
Canvas* HidingCanvas(const GameObject& go);

/// True when `s` can be pressed now (the question WhyNotPressable explains, without its text).
bool CanPress(const Selectable& s);

/// Why `s` cannot be pressed now (inactive object, disabled component, not interactable, hidden
/// by a disabled canvas); empty when it can.
std::string WhyNotPressable(const Selectable& s);

}  // namespace wm

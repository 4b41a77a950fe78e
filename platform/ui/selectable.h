#pragma once
// Selectable: the base of widgets a player presses (Button, Toggle, Dropdown).
//
// A selectable takes a press when it is interactable, enabled and its object
// active. Pointer clicks reach it through the event system (its own rect, or a
// graphic on it or below it); headless drivers press it by path (ClickPath).

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace wm {

/// What a selectable looks like now; its target graphic is tinted by the matching colour.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// The tints of a selectable's target graphic per state, multiplied into the graphic's colour.
struct ColorBlock {
  static constexpr const char* kTypeName = "ColorBlock";
  Color32 normalColor{255, 255, 255, 255};       ///< at rest
  Color32 highlightedColor{235, 235, 235, 255};  ///< under the mouse
  Color32 pressedColor{180, 180, 180, 255};      ///< held down by a finger or a button
  Color32 disabledColor{160, 160, 160, 128};     ///< not interactable
  /// The tint of a state.
  const Color32& For(SelectionState s) const {
    switch (s) {
      case SelectionState::Highlighted: return highlightedColor;
      case SelectionState::Pressed: return pressedColor;
      case SelectionState::Disabled: return disabledColor;
      case SelectionState::Normal: break;
    }
    return normalColor;
  }
  static void Reflect(RecordInfo<ColorBlock>& r) {
    r.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor);
  }
};

class Selectable : public Behaviour {
  WM_COMPONENT(Selectable, Behaviour)
  /// Where the widget takes clicks on screen.
  UiRect rect;
  /// Whether presses do anything (default true). A non-interactable widget still blocks clicks.
  bool interactable = true;
  /// The image that shows the widget's state.
  Ref<Image> targetGraphic;
  /// Tints of the target graphic per state.
  ColorBlock colors;

  /// Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  /// What a press does; the event system calls it only when IsInteractable().
  virtual void Press() = 0;

  static void Reflect(TypeInfo<Selectable>& t) {
    t.Field("rect", &Selectable::rect)
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors);
  }
};

}  // namespace wm

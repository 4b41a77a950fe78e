#pragma once
// What the autoplay bot sees on screen and how it presses it: a widget counts
// only when a player could press it now (shown, enabled, interactable, under no
// hidden canvas), and a press goes through the UI event system like a tap.

#include <string_view>

namespace wm {

class Button;
class Engine;
class GameObject;
class Selectable;

/// True when a player could press `s` now.
bool Pressable(const Selectable* s);

/// Queues a press of `s` for this frame's UI phase; false (nothing queued) when it cannot be pressed.
bool Press(Engine& engine, Selectable* s);

/// The first button at or below `root` (active objects only) whose label reads `label`
/// (letter case ignored); null when none. A button's label is a Text on it or its children.
Button* LabelledButton(GameObject& root, std::string_view label);

/// The label a player reads on a button: the first Text on it or below it; empty when none.
std::string_view ButtonLabel(const GameObject& button);

}  // namespace wm

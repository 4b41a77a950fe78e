/*
 * Finds buttons by the text they show and presses them through the UI event system. A press is
 * only queued here, so its effect comes later, when that system handles it. Finding a button does
 * not mean it can be pressed: Press makes that check and also accepts null, so a failed search can
 * be passed straight to it.
 */
#include "app/bot_ui.h"

#include <cctype>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_raycast.h"

namespace wm {

namespace {

bool SameWords(std::string_view a, std::string_view b) {
  // The whole label must match: "PLAY" equals "Play", but "Play again" does not.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

Button* FindLabelled(GameObject& go, std::string_view label) {
  // An inactive object hides its whole subtree from the search.
  if (!go.activeInHierarchy()) return nullptr;
  if (Button* b = go.GetComponent<Button>(); b && SameWords(ButtonLabel(go), label)) return b;
  for (const auto& child : go.children())
    if (Button* b = FindLabelled(*child, label)) return b;
  return nullptr;
}

}  // namespace

bool Pressable(const Selectable* s) { return s && CanPress(*s); }

bool Press(Engine& engine, Selectable* s) {
  if (!Pressable(s)) return false;
  engine.Service<UiEventSystem>().QueuePress(*s);
  return true;
}

// The view refers to the Text's own string, so use it before that text changes.
std::string_view ButtonLabel(const GameObject& button) {
  const Text* t = button.GetComponentInChildren<Text>();
  return t ? std::string_view(t->text) : std::string_view();
}

Button* LabelledButton(GameObject& root, std::string_view label) { return FindLabelled(root, label); }

}  // namespace wm

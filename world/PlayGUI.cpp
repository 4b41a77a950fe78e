/*
 * Prepares the models' idle clips once in Start, then draws the buttons and handles their presses
 * in OnGUI.
 */
#include "world/PlayGUI.h"

#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/scene/type_of.h"
#include "platform/ui/gui.h"

namespace wm {

void PlayGUI::Start() {
  for (size_t i = 0; i < transforms.size(); ++i) {
    Transform* model = transforms[i].Get();
    Animation* animation = model ? model->GetComponent<Animation>() : nullptr;
    AnimationState* idle = animation ? animation->State(kIdleClip) : nullptr;
    // Null for an empty reference, a model without an Animation or a missing clip; the model is
    // logged and skipped, so the ones after it are still set up.
    if (!idle) {
      engine().log.Error(gameObject().Path() + " (PlayGUI.Start): model " + std::to_string(i) +
                         " has no Animation with a clip \"" + kIdleClip + "\"");
      continue;
    }
    idle->layer = kIdleLayer;
  }
}

void PlayGUI::OnGUI() {
  Gui::BeginVertical("box");
  for (const GuiContent& content : GUIContents) {
    // An immediate-mode button is drawn and tested by the same call, so the loop carries on after
    // a press to draw the rest.
    if (!Gui::Button(content)) continue;
    for (const Ref<Transform>& model : transforms) {
      // A model without an Animation was reported at start.
      Transform* t = model.Get();
      if (Animation* animation = t ? t->GetComponent<Animation>() : nullptr) animation->Play(content.text);
    }
  }
  Gui::EndVertical();
}

void PlayGUI::Reflect(TypeInfo<PlayGUI>& t) {
  t.Field("transforms", &PlayGUI::transforms).Field("GUIContents", &PlayGUI::GUIContents);
}

}  // namespace wm

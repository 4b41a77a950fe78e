#include "app/autoplayer.h"

#include "level/HUD_PopupManager.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_event_system.h"

namespace wm {

namespace {

class StartButtonPresser final : public Autoplayer {
 public:
  void Tick(Engine& engine) override {
    auto* hud = engine.FindObjectOfType<HUD_PopupManager>();
    Button* start = hud ? hud->StartOKButton.Get() : nullptr;
    const bool shown = start && start->IsInteractable();
    // Once per showing: the press is delivered this frame and hides the button.
    if (shown && !pressed_) engine.Service<UiEventSystem>().QueuePress(*start);
    pressed_ = shown;
  }

 private:
  bool pressed_ = false;
};

}  // namespace

std::unique_ptr<Autoplayer> MakeAutoplayer(const PlayGoal&) { return std::make_unique<StartButtonPresser>(); }

}  // namespace wm

// A click at the centre of every button drawn on the menu, the level select and the pause
// popup presses that button and nothing else, on every screen shape a phone or tablet has.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/content_dir.h"
#include "app/session.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_layout.h"

namespace wm {
namespace {

struct Screenful {
  const char* name;
  std::function<void(Engine&)> open;  // brings the screen up in a fresh session
};

void OpenScene(Session& s, const std::string& scene) {
  s.engine().store().SetInt("openlevel", 8);  // every level button unlocked
  s.engine().store().SetInt("key", 1);
  s.LoadFirstScene(scene);
  s.engine().RunFrames(2, 1.0f / 60);
}

const Screenful kScreens[] = {
    {"Menu", nullptr},
    {"levelselecion", nullptr},
    {"pause popup",
     [](Engine& e) {
       while (!ClickPath(e, "Level1/UI/PopCanvas/StartOK")) e.Frame(1.0f / 60);
       e.RunFrames(5, 1.0f / 60);
       ClickPath(e, "Level1/UI/HUD/PauseButton");
       e.RunFrames(5, 1.0f / 60);
     }},
};

const std::pair<int, int> kSizes[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {2340, 1080},
                                      {1080, 2340}, {768, 1024}, {720, 1280}};

std::unique_ptr<Session> Open(const Screenful& screen, std::pair<int, int> size) {
  RegisterAllTypes();
  SessionSetup setup;
  setup.content = BundledContentDir();
  auto s = std::make_unique<Session>(setup, nullptr);
  s->engine().log.capture = false;
  s->engine().Service<Screen>() = {size.first, size.second};
  OpenScene(*s, screen.open ? "1" : screen.name);
  if (screen.open) screen.open(s->engine());
  return s;
}

// The buttons drawn and pressable, with the centre of their drawn rect, topmost there.
std::vector<std::pair<std::string, Vector2>> DrawnButtons(Engine& e, bool popupOnly) {
  UiLayout layout;
  LayoutUi(e, layout);
  std::vector<std::pair<std::string, Vector2>> out;
  for (const UiElement& el : layout.elements) {
    auto* b = dynamic_cast<Button*>(el.widget);
    if (!b || !b->IsInteractable()) continue;
    const std::string path = b->gameObject().Path();
    if (popupOnly && path.find("PausePopup") == std::string::npos) continue;
    out.emplace_back(path, Vector2{el.rect.x + el.rect.width / 2, el.rect.y + el.rect.height / 2});
  }
  return out;
}

TEST(UiClickTest, ClickAtTheCentreOfEveryDrawnButtonPressesOnlyThatButton) {
  size_t checked = 0;
  for (const Screenful& screen : kScreens)
    for (auto size : kSizes) {
      SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(size.first) + "x" + std::to_string(size.second));
      const bool popup = screen.open != nullptr;
      auto first = Open(screen, size);
      const auto buttons = DrawnButtons(first->engine(), popup);
      EXPECT_GE(buttons.size(), 4u);
      checked += buttons.size();
      for (const auto& [path, centre] : buttons) {
        auto s = Open(screen, size);
        Engine& e = s->engine();
        std::vector<std::string> pressed;
        for (Button* b : e.FindObjectsOfType<Button>())
          b->onClick.AddListener([&pressed, p = b->gameObject().Path()] { pressed.push_back(p); });
        EXPECT_GE(centre.x, 0);
        EXPECT_LE(centre.x, size.first);
        e.Service<UiEventSystem>().QueueClick(centre);
        e.Frame(1.0f / 60);
        EXPECT_EQ(pressed, std::vector<std::string>{path});
      }
    }
  // Menu 4, level select 8, pause popup 4, at each size.
  EXPECT_EQ(checked, 16u * std::size(kSizes));
}

}  // namespace
}  // namespace wm

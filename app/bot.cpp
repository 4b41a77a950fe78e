#include "app/bot.h"

#include <charconv>

#include "app/bot_ui.h"
#include "frontend/levelmanager.h"
#include "level/HUD_PopupManager.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

namespace wm {

namespace {

constexpr const char* kMenuScene = "Menu";
constexpr const char* kLevelSelectScene = "levelselecion";
constexpr const char* kGameplayScene = "1";

// The number a player reads on a level button: its label, else its place in the row.
int ButtonNumber(const GameObject& button, int position) {
  std::string_view label = ButtonLabel(button);
  int n = 0;
  auto [end, err] = std::from_chars(label.data(), label.data() + label.size(), n);
  return err == std::errc() && end == label.data() + label.size() ? n : position + 1;
}

// A level button is unlocked when its number shows (locked ones hide it under the padlock).
bool Unlocked(const GameObject& button) {
  const auto& kids = button.children();
  return !kids.empty() && kids.front()->activeSelf();
}

}  // namespace

void CampaignBot::Tick(Engine& engine) {
  const std::string& scene = engine.scenes.activeSceneName();
  if (scene != scene_) {
    scene_ = scene;
    sceneFrames_ = 0;
    if (level_) level_->Release(engine);
    level_.reset();
  }
  // The first frame of a scene runs its start-up; the screen is ready from the next one.
  if (sceneFrames_++ == 0) return;
  if (scene == kMenuScene) OnMenu(engine);
  else if (scene == kLevelSelectScene) OnLevelSelect(engine);
  else if (scene == kGameplayScene) InLevel(engine);
}

bool CampaignBot::Done(Engine&) {
  if (gaveUp_) return true;
  if (goal_.level > 0) return wins_.count(goal_.level) > 0;
  return levelCount_ > 0 && wins_.count(levelCount_) > 0;
}

void CampaignBot::OnMenu(Engine& engine) {
  for (auto& root : engine.scenes.activeScene().rootObjects())
    if (Press(engine, LabelledButton(*root, "Play"))) return;
}

void CampaignBot::OnLevelSelect(Engine& engine) {
  auto* screen = engine.FindObjectOfType<levelmanager>();
  GameObject* grid = screen ? screen->container.Get() : nullptr;
  if (!grid) return;
  const auto& buttons = grid->children();
  levelCount_ = static_cast<int>(buttons.size());
  Button* pick = nullptr;
  int number = 0;
  for (size_t p = 0; p < buttons.size(); ++p) {
    GameObject& b = *buttons[p];
    const int n = ButtonNumber(b, static_cast<int>(p));
    const bool wanted = goal_.level > 0 ? n == goal_.level : Unlocked(b) && !wins_.count(n);
    if (wanted && Unlocked(b)) {
      pick = b.GetComponent<Button>();
      number = n;
      break;
    }
  }
  if (!pick) return;
  if (Press(engine, pick)) {
    if (number != chosen_) attempts_ = 0;
    chosen_ = number;
  }
}

void CampaignBot::InLevel(Engine& engine) {
  // The level on screen is looked up once per visit: a retry reloads the scene and the
  // old HUD goes with it.
  if (!level_ || !level_->OnScreen()) {
    auto* hud = engine.FindObjectOfType<HUD_PopupManager>();
    if (!hud) return;
    level_.emplace(*hud);
    // Started straight in the level: it is the one the level-select screen stored.
    if (chosen_ == 0) chosen_ = levelmanager::GetLevel();
  }
  switch (level_->Tick(engine)) {
    case LevelMoment::Won:
      wins_.insert(chosen_);
      attempts_ = 0;
      break;
    case LevelMoment::Lost:
      ++failures_;
      if (++attempts_ >= kMaxAttempts) gaveUp_ = true;
      break;
    case LevelMoment::Playing: break;
  }
}

std::unique_ptr<Autoplayer> MakeCampaignBot(const PlayGoal& goal) { return std::make_unique<CampaignBot>(goal); }

}  // namespace wm

#pragma once
// CampaignBot: the autoplay bot that plays the bundled campaign the way a player
// would. On the menu it presses play; on the level-select screen it picks the next
// level it has not won among the unlocked ones (or the level it was asked for); in
// a level it plays through (bot_level.h); after a win it takes the next-level
// button, after a failure the retry button. It reads only what a player sees and
// acts only through the player's controls: button presses through the UI event
// system, the player's character controller and the car's input axes.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/autoplayer.h"
#include "app/bot_level.h"

namespace wm {

class CampaignBot final : public Autoplayer {
 public:
  /// Tries a level this many times before giving up on the run.
  static constexpr int kMaxAttempts = 3;

  explicit CampaignBot(PlayGoal goal) : goal_(goal) {}
  void Tick(Engine& engine) override;
  /// True once the asked-for level (or, for the campaign, the last level) is won, or a
  /// level failed kMaxAttempts times in a row.
  bool Done(Engine& engine) override;

  /// Levels won so far, by number.
  const std::set<int>& wins() const { return wins_; }
  /// Failures seen so far, over all levels.
  int failures() const { return failures_; }

 private:
  void OnMenu(Engine& engine);
  void OnLevelSelect(Engine& engine);
  void InLevel(Engine& engine);

  PlayGoal goal_;
  std::string scene_;
  uint64_t sceneFrames_ = 0;  // ticks since the scene came up
  int levelCount_ = 0;        // level buttons seen on the select screen
  int chosen_ = 0;            // the level the bot picked last
  int attempts_ = 0;          // failures of `chosen_` in a row
  int failures_ = 0;
  bool gaveUp_ = false;
  std::set<int> wins_;
  std::optional<LevelPlayer> level_;
};

/// The shipped bot for `play` and `run --autoplay`.
std::unique_ptr<Autoplayer> MakeCampaignBot(const PlayGoal& goal);

}  // namespace wm

#pragma once
// The account `play` prints: a readable line for each thing that happened on the
// road (scenes, objectives, popups, adverts, each level's result), and at the end
// a table of the levels played.

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/trace.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace wm {

class Engine;
class LevelManager;
class HUD_PopupManager;

/// One level as played.
struct LevelRun {
  int level = 0;
  std::string result = "unfinished";  ///< "success", "failed", "left" or "unfinished"
  double gameTime = 0;                ///< seconds of game time in the level
  uint64_t frames = 0;
  double wallTime = 0;  ///< real seconds the simulation took
};

class PlayAccount {
 public:
  explicit PlayAccount(std::ostream& out) : out_(out) {}

  /// A trace event (scene changes, adverts, quit, errors).
  void OnEvent(const Json& event, Engine& engine);
  /// After each frame: objectives completed and popups shown in the level.
  void AfterFrame(Engine& engine);
  /// Closes an open level and prints the table.
  void Finish(Engine& engine);

  const std::vector<LevelRun>& levels() const { return levels_; }
  /// True once a level of that number succeeded or failed.
  bool HasResult(int level) const;

 private:
  void Line(Engine& engine, const std::string& text);
  void StartLevel(Engine& engine);
  void EndLevel(Engine& engine, const std::string& result);

  struct Open {
    LevelRun run;
    double startGameTime = 0;
    uint64_t startFrame = 0;
    std::chrono::steady_clock::time_point startWall;
    int completed = 0;
    std::string objective;
    std::vector<bool> popups;
    // Held between frames, so the account does not search the scene every frame.
    Ref<LevelManager> levelManager;
    Ref<HUD_PopupManager> hud;
  };
  std::ostream& out_;
  std::vector<LevelRun> levels_;
  std::optional<Open> open_;
};

/// Prints the levels as a table: level, result, game time, frames, wall time.
void PrintLevelTable(std::ostream& out, const std::vector<LevelRun>& levels);

}  // namespace wm

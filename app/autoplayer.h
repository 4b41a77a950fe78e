#pragma once
// The autoplay bot's seat: `play` (without a window) and `run --autoplay` call
// Tick once per frame, after the script's steps due at that moment and before
// the frame runs. A bot plays through the same drivers a script uses
// (ClickPath, Input, the character and car controllers).

#include <memory>

namespace wm {

class Engine;

/// What `play` asks of the bot.
struct PlayGoal {
  /// Level to play (1-based) through the level-select screen; 0 plays the campaign from the menu.
  int level = 0;
};

class Autoplayer {
 public:
  virtual ~Autoplayer() = default;
  /// Looks at the game and acts for this frame.
  virtual void Tick(Engine& engine) = 0;
  /// True once the bot has nothing more to do; `play` then ends.
  virtual bool Done(Engine& engine) { return (void)engine, false; }
};

/// The bot shipped for now: it presses a level's start button each time it shows and
/// clicks nothing else (so the menus wait for a script or a smarter bot).
std::unique_ptr<Autoplayer> MakeAutoplayer(const PlayGoal& goal);

}  // namespace wm

#include "app/autoplayer.h"

#include "app/bot.h"

namespace wm {

// `play` and `run --autoplay` get the campaign bot: it plays as a player would,
// through what is on screen.
std::unique_ptr<Autoplayer> MakeAutoplayer(const PlayGoal& goal) { return MakeCampaignBot(goal); }

}  // namespace wm

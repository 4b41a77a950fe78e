/*
 * Keeps the running account of a play session: timestamped lines as things happen and a table of
 * levels at the end. OnEvent reacts to trace events and opens a level when the gameplay scene
 * appears; AfterFrame polls the level's components for objectives and popups, and closes the level
 * on success or failure. The state they share is open_, the one level in progress, which EndLevel
 * turns into a row of levels_. Finish must come last, since it closes what is still open and
 * prints the table.
 */
#include "app/play_account.h"

#include <cstdio>

#include "frontend/LoadingBarScript.h"
#include "frontend/levelmanager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/core/engine.h"

namespace wm {

namespace {

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// The popups the account names, in the HUD's order.
struct PopupName {
  // A pointer to member, so one table can serve whichever HUD_PopupManager instance the current
  // scene holds.
  Ref<GameObject> HUD_PopupManager::*field;
  const char* name;
};
constexpr PopupName kPopups[] = {{&HUD_PopupManager::PausePopup, "pause"},
                                 {&HUD_PopupManager::LevelUpPopup, "level up"},
                                 {&HUD_PopupManager::LevelFailPopup, "level failed"},
                                 {&HUD_PopupManager::RateUsPopup, "rate us"}};

}  // namespace

// Rows that ended as "left" or "unfinished" do not count, nor does the level still in progress, so
// a restarted level goes on until it is won or lost.
bool PlayAccount::HasResult(int level) const {
  for (const LevelRun& r : levels_)
    if (r.level == level && (r.result == "success" || r.result == "failed")) return true;
  return false;
}

void PlayAccount::Line(Engine& engine, const std::string& text) {
  out_ << "[" << Fixed(engine.time.unscaledTime(), 2) << " s] " << text << "\n";
}

// Each field is read with a default, so an event lacking one still gives a line instead of
// throwing. Kinds not listed here are ignored.
void PlayAccount::OnEvent(const Json& e, Engine& engine) {
  const std::string ev = e.value("ev", "");
  if (ev == "scene") {
    const std::string name = e.value("name", "");
    EndLevel(engine, "left");  // a reload of the gameplay scene starts a new row too
    Line(engine, "scene " + name);
    if (name == LoadingBarScript::kGameplayScene) StartLevel(engine);
  } else if (ev == "ad") {
    const std::string op = e.value("op", "");
    const std::string p = std::to_string(e.value("placement", -1));
    if (op == "show_interstitial") Line(engine, "advert: interstitial " + p + " requested");
    else if (op == "show_rewarded") Line(engine, "advert: rewarded video " + p + " requested");
    else if (op == "completed") Line(engine, "advert: rewarded video " + p + " completed");
  } else if (ev == "quit") {
    Line(engine, "the game asked to quit");
  } else if (ev == "error") {
    Line(engine, "error: " + e.value("object", "") + " (" + e.value("component", "") + "." + e.value("hook", "") +
                     "): " + e.value("message", ""));
  } else if (ev == "log") {
    // Warnings and errors reach the player (a store that cannot save, a scene that cannot load).
    const std::string level = e.value("level", "");
    if (level != "info") Line(engine, level + ": " + e.value("text", ""));
  } else if (ev == "url") {
    Line(engine, "opened " + e.value("address", ""));
  } else if (ev == "share") {
    Line(engine, "shared (" + e.value("type", "") + ")");
  }
}

void PlayAccount::StartLevel(Engine& engine) {
  Open o;
  // The number is taken once at the start, so the row keeps it even if the current level changes
  // before the end.
  o.run.level = levelmanager::GetLevel();
  o.startGameTime = engine.time.time();
  o.startFrame = engine.time.frameCount();
  o.startWall = std::chrono::steady_clock::now();
  // One flag per entry of kPopups, at the same index; all start as hidden, so a popup already open
  // on the first frame is reported.
  o.popups.assign(std::size(kPopups), false);
  open_ = std::move(o);
  Line(engine, "level " + std::to_string(open_->run.level) + " begins");
}

// Does nothing when no level is open, so callers need not check first. A level that was merely
// left gets its table row but no line.
void PlayAccount::EndLevel(Engine& engine, const std::string& result) {
  if (!open_) return;
  LevelRun r = open_->run;
  r.result = result;
  r.gameTime = engine.time.time() - open_->startGameTime;
  r.frames = engine.time.frameCount() - open_->startFrame;
  // The steady clock measures real time spent, which can differ from game time and is not
  // disturbed by changes to the system clock.
  r.wallTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - open_->startWall).count();
  open_.reset();
  levels_.push_back(r);
  if (result != "left") Line(engine, "level " + std::to_string(r.level) + ": " + result);
}

namespace {
// The component held from an earlier frame while it is there and active, else the scene's first.
template <class T>
T* HeldOrFound(Engine& engine, Ref<T>& held) {
  T* t = held.Get();
  // The scene is searched only when the held component is gone or inactive, and the result
  // replaces the held one, so most frames can skip the search. When nothing is found, the next
  // frame searches again.
  if (!t || !t->gameObject().activeInHierarchy()) held = t = engine.FindObjectOfType<T>();
  return t;
}
}  // namespace

void PlayAccount::AfterFrame(Engine& engine) {
  if (!open_) return;
  if (auto* lm = HeldOrFound(engine, open_->levelManager)) {
    // Catches up one line at a time, so a count that rises from 1 to 3 within a frame prints two
    // lines.
    while (open_->completed < lm->ObjectiveCompleted) {
      ++open_->completed;
      Line(engine,
           "objective completed: " + (open_->objective.empty() ? std::to_string(open_->completed) : open_->objective));
    }
    // Stored after the loop, so a completion is reported under the name seen on the previous
    // frame, as the manager may already show the next objective. With no name yet, the count is
    // printed instead.
    open_->objective = lm->ObjectiveName;
  }
  auto* hud = HeldOrFound(engine, open_->hud);
  if (!hud) return;
  for (size_t i = 0; i < std::size(kPopups); ++i) {
    GameObject* popup = (hud->*kPopups[i].field).Get();
    const bool shown = popup && popup->activeInHierarchy();
    // Only changes matter: a popup that stays open is reported once, and one that closes and
    // reopens is reported again.
    if (shown == open_->popups[i]) continue;
    open_->popups[i] = shown;
    if (!shown) continue;
    Line(engine, std::string("popup: ") + kPopups[i].name);
    // EndLevel clears open_, so the loop has to stop here; another pass would read the flags of a
    // level that no longer exists.
    if (kPopups[i].field == &HUD_PopupManager::LevelUpPopup) return EndLevel(engine, "success");
    if (kPopups[i].field == &HUD_PopupManager::LevelFailPopup) return EndLevel(engine, "failed");
  }
}

void PlayAccount::Finish(Engine& engine) {
  // Closes a level cut short by the time limit or by quitting, so that it still appears in the
  // table.
  EndLevel(engine, "unfinished");
  PrintLevelTable(out_, levels_);
}

void PrintLevelTable(std::ostream& out, const std::vector<LevelRun>& levels) {
  char line[160];
  std::snprintf(line, sizeof line, "%-6s %-11s %12s %9s %10s\n", "level", "result", "game time s", "frames", "wall s");
  out << "\n" << line;
  for (const LevelRun& r : levels) {
    // The column widths repeat those of the header above and must change together with them. The
    // cast makes the frame count match %llu whatever its own integer type is.
    std::snprintf(line, sizeof line, "%-6d %-11s %12.2f %9llu %10.3f\n", r.level, r.result.c_str(), r.gameTime,
                  static_cast<unsigned long long>(r.frames), r.wallTime);
    out << line;
  }
  if (levels.empty()) out << "(no level was played)\n";
}

}  // namespace wm

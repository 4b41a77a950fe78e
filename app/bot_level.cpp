#include "app/bot_level.h"

#include <limits>

#include "app/bot_ui.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "missions/CheckPointSystem.h"
#include "missions/Transponder.h"
#include "platform/core/engine.h"
#include "platform/packages/character_kit.h"
#include "platform/packages/vehicle_car_controller.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scripts/Lvl6scr.h"
#include "scripts/Lvl7scr.h"
#include "world/Vexa_EnterExitCar.h"

namespace wm {

namespace {

// How close the bot stands to an enemy before striking, metres (the kit's reach is 2).
constexpr float kStrikeDistance = 1.2f;
// Seconds of game time between two blows (a player's tapping pace).
constexpr double kBlowInterval = 0.25;
// Seconds the bot waits after pressing sit-in before pressing it again (the boarding takes 1).
constexpr double kSitInPatience = 2.5;
// Cruising speed of the bot's driving, metres per second.
constexpr float kCruise = 12.0f;
// How far past an exit-moment zone the bot goes to leave it, metres beyond its edge.
constexpr float kLeaveMargin = 3.0f;
// A lit dance pad is drawn opaque.
constexpr uint8_t kLitAlpha = 255;

template <class T>
std::vector<Ref<T>> AllIn(GameObject& root) {
  std::vector<Ref<T>> out;
  for (T* c : root.GetComponentsInChildren<T>(/*includeInactive=*/true)) out.emplace_back(c);
  return out;
}

bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }

bool Inside(const Collider& zone, Vector3 p) {
  const Bounds b = zone.bounds();
  const Vector3 lo = b.min(), hi = b.max();
  return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z;
}

}  // namespace

struct LevelPlayer::Goal {
  enum class Kind { None, Enemy, Checkpoint, Link, Exit } kind = Kind::None;
  Vector3 at;
  CheckPointSystem* checkpoint = nullptr;
  KitStatus* enemy = nullptr;
};

LevelPlayer::LevelPlayer(HUD_PopupManager& hud) : hud_(&hud) {
  GameObject& level = hud.transform().root().gameObject();
  for (CharacterController* body : level.GetComponentsInChildren<CharacterController>(true))
    if (body->gameObject().tag == "Player") player_ = &body->gameObject();
  if (Vexa_EnterExitCar* car = level.GetComponentInChildren<Vexa_EnterExitCar>(true)) car_ = &car->gameObject();
  checkpoints_ = AllIn<CheckPointSystem>(level);
  links_ = AllIn<Transponder>(level);
  exits_ = AllIn<Lvl6scr>(level);
  dances_ = AllIn<Lvl7scr>(level);
  for (KitStatus* s : level.GetComponentsInChildren<KitStatus>(true))
    if (s->GetComponent<KitEnemyAI>()) enemies_.emplace_back(s);
}

bool LevelPlayer::Reached(const CheckPointSystem* cp) const {
  for (auto& r : reached_)
    if (r.Get() == cp) return true;
  return false;
}

bool LevelPlayer::OnScreen() const {
  HUD_PopupManager* hud = hud_.Get();
  return hud && hud->gameObject().activeInHierarchy();
}

bool LevelPlayer::Riding() const {
  GameObject* car = car_.Get();
  Vexa_EnterExitCar* seat = car ? car->GetComponent<Vexa_EnterExitCar>() : nullptr;
  return seat && seat->isPlayerIn;
}

Vector3 LevelPlayer::Where() const {
  if (Riding()) return car_->transform().position();
  GameObject* p = player_.Get();
  return p ? p->transform().position() : Vector3{};
}

LevelMoment LevelPlayer::Tick(Engine& engine) {
  LevelMoment moment = LevelMoment::Playing;
  if (AnswerPopups(engine, moment)) return moment;
  if (Dance(engine)) return moment;
  HUD_PopupManager& hud = *hud_;
  if (Press(engine, hud.CutSceneSkip.Get())) return moment;
  if (Press(engine, hud.StartOKButton.Get())) {
    started_ = true;
    return moment;
  }
  if (!started_) return moment;
  if (Press(engine, hud.ActionButton.Get())) return moment;
  Pursue(engine, ChooseGoal());
  return moment;
}

bool LevelPlayer::AnswerPopups(Engine& engine, LevelMoment& moment) {
  HUD_PopupManager& hud = *hud_;
  GameObject* up = hud.LevelUpPopup.Get();
  GameObject* fail = hud.LevelFailPopup.Get();
  if (Shown(up) && !wonShown_) wonShown_ = true, moment = LevelMoment::Won;
  if (Shown(fail) && !lostShown_) lostShown_ = true, moment = LevelMoment::Lost;
  if (Shown(up) || Shown(fail)) hands_.Release(engine);

  if (GameObject* rate = hud.RateUsPopup.Get(); Shown(rate)) {
    Press(engine, LabelledButton(*rate, "Later"));
    return true;  // the rating prompt sits above the others until answered
  }
  if (Shown(up)) {
    Press(engine, LabelledButton(*up, "Next level"));
    return true;
  }
  if (Shown(fail)) {
    Press(engine, LabelledButton(*fail, "Retry"));
    return true;
  }
  return Shown(up) || Shown(fail);
}

bool LevelPlayer::Dance(Engine& engine) {
  for (auto& dance : dances_) {
    Lvl7scr* game = dance.Get();
    if (!game || !game->isActiveAndEnabled()) continue;
    for (auto& pad : game->buttons) {
      Button* b = pad.Get();
      Image* face = b ? b->GetComponent<Image>() : nullptr;
      if (face && face->color.a == kLitAlpha && Press(engine, b)) return true;
    }
  }
  return false;
}

LevelPlayer::Goal LevelPlayer::ChooseGoal() const {
  Goal goal;
  const Vector3 here = Where();
  float best = std::numeric_limits<float>::max();
  // Enemies first: a player clears the square before going on.
  for (auto& e : enemies_) {
    KitStatus* s = e.Get();
    if (!s || s->isDead() || !s->gameObject().activeInHierarchy()) continue;
    const float d = FlatDistance(here, s->transform().position());
    if (d < best) best = d, goal = {Goal::Kind::Enemy, s->transform().position(), nullptr, s};
  }
  if (goal.kind != Goal::Kind::None) return goal;
  // The active checkpoint: tagged "CP" once it started up.
  for (auto& c : checkpoints_) {
    CheckPointSystem* cp = c.Get();
    if (!cp || !cp->gameObject().activeInHierarchy() || cp->gameObject().tag != CheckPointSystem::kTag) continue;
    if (Reached(cp)) continue;  // it fired; its action runs on its own
    const float d = FlatDistance(here, cp->transform().position());
    if (d < best) best = d, goal = {Goal::Kind::Checkpoint, cp->transform().position(), cp, nullptr};
  }
  if (goal.kind != Goal::Kind::None) return goal;
  // A portal of the chain, shown once the link before it handed over.
  for (auto& l : links_) {
    Transponder* t = l.Get();
    if (!t || !t->gameObject().activeInHierarchy()) continue;
    const float d = FlatDistance(here, t->transform().position());
    if (d < best) best = d, goal = {Goal::Kind::Link, t->transform().position(), nullptr, nullptr};
  }
  if (goal.kind != Goal::Kind::None) return goal;
  // The signposted way out (the exit zone that wins; the trap is marked as such).
  for (auto& x : exits_) {
    Lvl6scr* exit = x.Get();
    if (!exit || !exit->go || !exit->gameObject().activeInHierarchy()) continue;
    goal = {Goal::Kind::Exit, exit->transform().position(), nullptr, nullptr};
  }
  return goal;
}

void LevelPlayer::Pursue(Engine& engine, const Goal& goal) {
  const float dt = engine.time.deltaTime();
  GameObject* player = player_.Get();
  CharacterController* body = player ? player->GetComponent<CharacterController>() : nullptr;
  VehicleCarController* car = car_ ? car_->GetComponent<VehicleCarController>() : nullptr;
  HUD_PopupManager& hud = *hud_;

  if (goal.kind == Goal::Kind::None) {
    if (Riding() && car) hands_.Stop(engine, *car);
    return;
  }
  const bool wantsCar = goal.checkpoint && goal.checkpoint->trigger == Trigger::Vehicle;
  if (wantsCar && !Riding()) {
    if (body) GoToCar(engine, *body, dt);
    return;
  }
  if (!wantsCar && Riding()) {
    // Leave the car: stand still, then the get-out button shows.
    if (car && hands_.Stop(engine, *car)) Press(engine, hud.GetOutOfCar.Get());
    return;
  }

  Vector3 to = goal.at;
  if (goal.kind == Goal::Kind::Enemy) {
    if (body && FlatDistance(body->transform().position(), to) <= kStrikeDistance) {
      FaceToward(*body, to);
      if (engine.time.time() - attackAt_ >= kBlowInterval && Press(engine, hud.AttackB.Get()))
        attackAt_ = engine.time.time();
      return;
    }
  }
  if (goal.checkpoint && goal.checkpoint->triggerType == TriggerType::Exit) {
    // An exit-moment zone fires on leaving it: step in, then out the far side.
    CheckPointSystem* cp = goal.checkpoint;
    Collider* zone = cp->GetComponent<Collider>();
    if (exitZone_.Get() != cp) {
      if (zone && Inside(*zone, Where())) {
        exitZone_ = cp;
        exitFrom_ = Where();
      }
    }
    if (exitZone_.Get() == cp && zone) {
      Vector3 through = to - exitFrom_;
      through.y = 0;
      const float reach = zone->bounds().extents.magnitude() + kLeaveMargin;
      to = to + (through.sqrMagnitude() > 1e-4f ? through.normalized() : Vector3::forward()) * reach;
    }
  }
  if (goal.checkpoint && goal.checkpoint->triggerType != TriggerType::Exit) {
    // An enter or stay zone has fired once the bot stands in it with the body it accepts.
    Collider* zone = goal.checkpoint->GetComponent<Collider>();
    if (zone && Inside(*zone, Where()) && (!wantsCar || Riding())) reached_.emplace_back(goal.checkpoint);
  }
  if (Riding()) {
    // Vehicle zones are driven through; the bot stops only to get out.
    if (car) hands_.DriveToward(engine, *car, to, kCruise, /*stopThere=*/false);
    return;
  }
  if (body) WalkToward(*body, to, dt);
}

void LevelPlayer::GoToCar(Engine& engine, CharacterController& body, float dt) {
  HUD_PopupManager& hud = *hud_;
  if (Pressable(hud.SitInCar.Get())) {
    if (engine.time.time() - sitInPressedAt_ >= kSitInPatience && Press(engine, hud.SitInCar.Get()))
      sitInPressedAt_ = engine.time.time();
    return;  // stand still: the boarding uses the car in view
  }
  if (GameObject* car = car_.Get()) WalkToward(body, car->transform().position(), dt);
}

}  // namespace wm

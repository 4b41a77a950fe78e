/*
 * Makes a trigger zone one step of a mission chain. A collider with the right tag, at the enter,
 * stay or exit moment the zone is set to, leads to Triggered, which runs PerformAction at once or
 * offers it on an action button that checkpoints share. PerformAction starts the behaviour chosen
 * by checkPointType, and the chain moves on through HandOver. The action works on otherTrigger, so
 * a collider must have been accepted first, and on the level manager, animator and button that
 * Start looks up.
 */
#include "missions/CheckPointSystem.h"

#include <cstdio>

#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "missions/checkpoint_chain.h"
#include "platform/core/engine.h"
#include "platform/packages/particle_effect.h"
#include "platform/packages/screen_fader.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/type_of.h"
#include "scripts/LevelStartCutscene.h"
#include "world/NM_Patrol.h"

namespace wm {
namespace {

// Collider tags are compared with these by exact, case-sensitive equality.
constexpr const char* kPlayerTag = "Player";
constexpr const char* kVehicleTag = "PlayerVehicle";
constexpr const char* kOutOfVehicle = "you need to be out of your vehicle";
constexpr const char* kInVehicle = "you need to be in the vehicle";
// Pauses between the moves, the turn and the animation of a pick-or-place task.
constexpr float kPlaceSeconds = 0.35f;
constexpr float kCrossFadeSeconds = 0.1f;
// Times the covering fade, the uncovering fade and the wait between them, so a handover after the
// wait falls when the screen is covered.
constexpr float kFadeSeconds = 1;

// Which checkpoint showed the shared action button last. Its press runs that
// checkpoint only; hiding the button clears it.
struct ActionButtonOffer {
  Ref<CheckPointSystem> owner;
};

// Held by the engine, so the checkpoints running in it all see the same offer.
ActionButtonOffer& Offer() { return Engine::Current().Service<ActionButtonOffer>(); }

// The log's text form of a rotation: "(x, y, z, w)", five decimals each.
std::string RotationText(Quaternion q) {
  // A unit rotation needs at most 40 characters: four numbers of up to 8, three separators and the
  // brackets. Longer text is cut off by snprintf and does not overrun the buffer.
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
  return buf;
}

}  // namespace

// ------------------------------------------------------------------ start-up

void CheckPointSystem::Start() {
  GameObject* lmObject = engine().FindWithTag(LevelManager::kTag);
  LM = lmObject ? lmObject->GetComponent<LevelManager>() : nullptr;
  PlayerAnimator = LM->Player->GetComponentInChildren<Animator>();
  ActionTriggerButton = LM->hudPopupManager->ActionButton;
  // ArrowPointer looks for this tag to know where to point, so it is set here whatever tag the
  // scene gave the object.
  gameObject().tag = kTag;
}

LevelManager* CheckPointSystem::levelManager() const { return LM.Get(); }

// ------------------------------------------------------------- the zone

bool CheckPointSystem::Accepts(const Collider& other) const {
  // A pure test: unlike CheckTriggerType it neither shows a message nor changes otherTrigger, so
  // it suits places that only ask whose collider this is.
  const std::string& tag = other.tag();
  switch (trigger) {
    case Trigger::Player: return tag == kPlayerTag;
    case Trigger::Vehicle: return tag == kVehicleTag;
    case Trigger::Police: return tag == kPoliceTag;
  }
  return false;
}

// Remembers an accepted collider for the later action. A refused one gets a hint in two cases, a
// vehicle in a player zone and a player on foot in a vehicle zone; other mismatches are silent.
bool CheckPointSystem::CheckTriggerType(Collider& other) {
  if (Accepts(other)) {
    otherTrigger = &other;
    return true;
  }
  const std::string& tag = other.tag();
  if (trigger == Trigger::Player && tag == kVehicleTag)
    LM->hudPopupManager->ShowMessage(kOutOfVehicle, kMessageSeconds);
  if (trigger == Trigger::Vehicle && tag == kPlayerTag) LM->hudPopupManager->ShowMessage(kInVehicle, kMessageSeconds);
  return false;
}

void CheckPointSystem::OnTriggerEnter(Collider& other) {
  if (triggerType == TriggerType::Enter && CheckTriggerType(other)) Triggered();
  // Each entry starts a new visit of a Stay zone, also for a collider that was
  // switched off inside it (boarding the vehicle) and so never left.
  if (triggerType == TriggerType::Stay && Accepts(other)) stayFired_ = false;
}

void CheckPointSystem::OnTriggerStay(Collider& other) {
  if (triggerType != TriggerType::Stay) return;
  // The check comes first so that otherTrigger stays current and the hints keep showing during the
  // visit. Stay events repeat while the collider is inside, and stayFired_ limits them to one
  // action per visit.
  if (CheckTriggerType(other) && !stayFired_) {
    stayFired_ = true;
    Triggered();
  }
}

void CheckPointSystem::OnTriggerExit(Collider& other) {
  if (triggerType == TriggerType::Exit) {
    if (CheckTriggerType(other)) Triggered();
    return;
  }
  if (triggerType == TriggerType::Enter) {
    // Looks at the shared button, whoever showed it.
    if (!CheckTriggerType(other)) return;
    Button& button = *ActionTriggerButton;
    // The controls come back only if the button was showing, because Triggered hid them when it
    // showed the button.
    if (button.gameObject().activeSelf() && button.enabled()) {
      HideActionButton();
      LM->hudPopupManager->onshowcontrol();
    }
    return;
  }
  // Stay: a new visit may fire again; the button this zone offered goes away.
  if (!Accepts(other)) return;
  stayFired_ = false;
  // Unlike the Enter case, this leaves the button alone when another checkpoint has offered it
  // since.
  if (Offer().owner.Get() == this && ActionTriggerButton->gameObject().activeSelf()) {
    HideActionButton();
    LM->hudPopupManager->onshowcontrol();
  }
}

// Without AutoAction nothing happens yet beyond swapping the controls for the button; the action
// waits for the press.
void CheckPointSystem::Triggered() {
  if (AutoAction) {
    PerformAction();
    return;
  }
  ActionTriggerButton->gameObject().SetActive(true);
  LM->hudPopupManager->onhideControl();
  OfferActionButton();
}

// ------------------------------------------------------- the action button

void CheckPointSystem::OfferActionButton() {
  Button& button = *ActionTriggerButton;
  // Without the flag a zone entered three times would add three listeners and answer a single
  // press three times.
  if (!buttonBound_) {
    // One listener per checkpoint for its whole life, skipped once it is removed.
    button.onClick.AddListener([this] { OnActionButton(); }, this);
    buttonBound_ = true;
  }
  // The latest offer replaces an earlier one, whose checkpoint then ignores the press.
  Offer().owner = this;
}

void CheckPointSystem::OnActionButton() {
  // Every checkpoint that has bound itself hears the press, since the button is shared; this lets
  // only the current owner act.
  if (Offer().owner.Get() != this) return;
  engine().CallHook(*this, "PerformAction", [this] { PerformAction(); });
}

void CheckPointSystem::HideActionButton() {
  // Hiding and clearing belong together: an owner left behind could still answer a press meant for
  // no one.
  ActionTriggerButton->gameObject().SetActive(false);
  Offer().owner.Reset();
}

// --------------------------------------------------------------- the action

void CheckPointSystem::PerformAction() {
  // Done first so that a second press cannot start the same action again.
  HideActionButton();
  PlaceCollider(false);
  // Only the first child is removed, when there is one. A camera that playcutscene looks for below
  // this object must therefore not be the first child.
  if (!gameObject().children().empty()) engine().Destroy(gameObject().children().front().get());
  // Types that need to wait run as sequences; Simple and SetActive finish within this call.
  switch (checkPointType) {
    case CheckPoint::Simple: ActivateNextCheckPoint(); break;
    case CheckPoint::ObjectiveTask: StartSequence(ObjectiveCompletion()); break;
    case CheckPoint::Cutscene: StartSequence(playcutscene()); break;
    case CheckPoint::Dialogue: StartSequence(startdialogue()); break;
    case CheckPoint::SetActive: OnSetActiveObjects(); break;
    case CheckPoint::animation: StartSequence(onanimplay()); break;
    case CheckPoint::fader: StartSequence(fadergo()); break;
  }
}

// Snaps the accepted collider to this checkpoint's position, rotation, both or neither, as the two
// flags say.
void CheckPointSystem::PlaceCollider(bool logRotation) {
  if (PostionToCheckpoint) otherTrigger->transform().SetPosition(transform().position());
  if (RotationToCheckpoint) {
    Transform& moved = otherTrigger->transform();
    moved.SetRotation(transform().rotation());
    if (logRotation) LogRotated(moved);
  }
}

void CheckPointSystem::LogRotated(const Transform& moved) {
  engine().log.Info("rotated" + RotationText(moved.rotation()) + "   " + RotationText(transform().rotation()));
}

// Returns false at the end of the chain, where nothing is moved and this checkpoint stays in
// place, so its zone can fire again. Otherwise the collider is placed first, because that reads
// this checkpoint's transform and the handover may remove the checkpoint.
bool CheckPointSystem::HandOver() {
  GameObject* next = NextChainLink(gameObject());
  if (!next) return false;
  PlaceCollider(true);
  HandOverChain(gameObject(), *next);
  return true;
}

void CheckPointSystem::ActivateNextCheckPoint() { HandOver(); }

// Goes through the game manager, while the zone and button code uses LM->hudPopupManager; a scene
// needs both references set.
HUD_PopupManager& CheckPointSystem::ActionHud() const { return *LM->gameManager->hudPopupManager; }

void CheckPointSystem::TaskOK() {
  engine().log.Info("in TaskOK");
  // The level manager ignores the report unless ObjectiveName is its current objective, but the
  // chain moves on either way.
  LM->TaskCompleted(ObjectiveName);
  ActivateNextCheckPoint();
  LM->hudPopupManager->onshowcontrol();
}

Sequence CheckPointSystem::ObjectiveCompletion() {
  switch (objectiveTaskType) {
    case ObjectiveTaskType::None:
      co_await Wait(ObjectiveCompletionDelay);
      TaskOK();
      break;

    case ObjectiveTaskType::PickORPlace: {
      // This task is for the player on foot; for another collider no step runs and no completion
      // is scheduled.
      if (otherTrigger->tag() != kPlayerTag) break;
      // The completion runs on its own clock; the handover it makes ends these steps.
      Invoke("TaskOK", ObjectiveCompletionDelay);
      // The pauses add up against the completion delay. With both flags set and an ActionDelay of
      // 1, the objects are swapped at 0.35 + 0.35 + 1 = 1.7 seconds, so an
      // ObjectiveCompletionDelay of 1.5 would hand over to a next link before the swap.
      if (PostionToCheckpoint) {
        otherTrigger->transform().SetPosition(transform().position());
        co_await Wait(kPlaceSeconds);
      }
      if (RotationToCheckpoint) {
        Transform& moved = otherTrigger->transform();
        moved.SetRotation(transform().rotation());
        LogRotated(moved);
        co_await Wait(kPlaceSeconds);
      }
      if (Animator* anim = PlayerAnimator.Get()) anim->Play(ActionAnimationName, 0);
      else engine().log.Info("No player Animator");
      co_await Wait(ActionDelay);
      if (GameObject* after = AfterActionObject.Get()) after->SetActive(true);
      if (GameObject* particle = ActionParticle.Get()) {
        float seconds = Ref<ParticleEffect>(particle->GetComponent<ParticleEffect>())->duration;
        // The copy appears where the after-object stands but turned like the before-object, so a
        // particle needs both of them set. The scene's own particle object is left as it is.
        GameObject* copy = Instantiate(*particle, AfterActionObject->transform().position(),
                                       BeforeActionObject->transform().rotation());
        engine().Destroy(copy, seconds);
      }
      if (GameObject* before = BeforeActionObject.Get()) before->SetActive(false);
      break;
    }

    case ObjectiveTaskType::OnlyAnimation: {
      if (otherTrigger->tag() != kPlayerTag) break;
      // This case has no waits of its own: the placing and the animation happen at once, and the
      // delay alone decides when the task counts as done.
      Invoke("TaskOK", ObjectiveCompletionDelay);
      PlaceCollider(false);
      Animator& anim = *PlayerAnimator;
      anim.Play(ActionAnimationName, 0);
      anim.CrossFadeInFixedTime(ActionAnimationName, kCrossFadeSeconds, 0);
      break;
    }

    case ObjectiveTaskType::CallAFunction:
      // funcionname must name a method that can be called on the level manager's object. The
      // message goes out at once; the delay only holds back the completion.
      SendMessage(LM->gameObject(), funcionname, {}, SendMessageOptions::RequireReceiver);
      co_await Wait(ObjectiveCompletionDelay);
      TaskOK();
      break;
  }
}

Sequence CheckPointSystem::playcutscene() {
  // HandOver is tried only when activateearly is set, and handedOver is true only if a next link
  // existed. At the end of a chain the shot therefore stays where it is.
  bool handedOver = activateearly && HandOver();
  LevelStartCutscene& shot =
      Ref<LevelStartCutscene>(gameObject().GetComponentInChildren<LevelStartCutscene>()).Require();
  Ref<Camera>(shot.GetComponent<Camera>())->SetEnabled(true);
  shot.SetEnabled(true);
  // A camera below this checkpoint would vanish with it, so it is detached. A shot on the
  // checkpoint's own object cannot be separated from it.
  if (handedOver && &shot.gameObject() != &gameObject()) KeepShotAfterHandover(shot.gameObject());
  co_await Wait(static_cast<float>(waittime));
  if (!activateearly) ActivateNextCheckPoint();
}

void CheckPointSystem::KeepShotAfterHandover(GameObject& camera) {
  // Out of the checkpoint's subtree, but not into its chain: a sibling would count as a link.
  camera.transform().SetParent(nullptr, true);
  // The camera gets its own lifetime because the wait in playcutscene ends when the checkpoint is
  // removed.
  engine().Destroy(&camera, static_cast<float>(waittime));
}

Sequence CheckPointSystem::startdialogue() {
  engine().log.Info("ok hy");
  ActionHud().onhideControl();
  // The last link of a chain runs its dialogue again after the first pass removed
  // the dialogue object: the pass then shows nothing but still times, hands over
  // and gives the controls back (an unset object is still a broken scene).
  const bool shown = !dialogueRemoved_;
  if (shown) dialogueinput->SetActive(true);
  // Stops the countdown so that the dialogue costs the player no time.
  LM->UseTimer = false;
  co_await Wait(time);
  if (shown) {
    engine().Destroy(&*dialogueinput);
    dialogueRemoved_ = true;
  }
  engine().log.Info("ok hy");
  // The countdown is switched on again when usetimer is false; when it is true the countdown stays
  // off after the dialogue.
  if (!usetimer) LM->UseTimer = true;
  ActivateNextCheckPoint();
  ActionHud().onshowcontrol();
}

void CheckPointSystem::OnSetActiveObjects() {
  for (const SetActiveObjects& o : Objects) {
    // Each listed object needs both a patrol and an animator with a "walk" flag: one moves it, the
    // other shows it walking.
    GameObject& walker = *o.gameObject;
    Ref<NM_Patrol>(walker.GetComponent<NM_Patrol>())->SetEnabled(true);
    Ref<Animator>(walker.GetComponent<Animator>())->SetBool("walk", true);
  }
  ActivateNextCheckPoint();
  ActionHud().onshowcontrol();
}

// The two delays add up: 2 before and 3 after put the handover at 5 seconds. The animation is
// blended in on layer 1, while objective tasks use layer 0.
Sequence CheckPointSystem::onanimplay() {
  co_await Wait(static_cast<float>(timebeforeanim));
  PlayerAnimator->CrossFadeInFixedTime(animationname, kCrossFadeSeconds, 1);
  co_await Wait(static_cast<float>(timeafteranim));
  ActivateNextCheckPoint();
  ActionHud().onshowcontrol();
}

Sequence CheckPointSystem::fadergo() {
  // The fader is fetched up front so that the scheduled uncovering needs nothing from this
  // checkpoint.
  Ref<ScreenFader> fader = ActionHud().fader;
  fader->FadeIn(kFadeSeconds);
  // With ACTIVATEBEFORE the next checkpoint takes over as the screen starts to darken; without it,
  // one second later when the screen is covered.
  if (ACTIVATEBEFORE) ActivateNextCheckPoint();
  // The uncovering belongs to the fader, not to this checkpoint: it comes even
  // when the handover has removed the checkpoint by then.
  engine().scheduler.At(kFadeSeconds, {}, [fader] {
    if (ScreenFader* f = fader.Get()) f->FadeOut(kFadeSeconds);
  });
  co_await Wait(kFadeSeconds);
  if (!ACTIVATEBEFORE) ActivateNextCheckPoint();
}

void CheckPointSystem::faderOut() { ActionHud().fader->FadeOut(kFadeSeconds); }

// --------------------------------------------------------------- reflection

void CheckPointSystem::Reflect(TypeInfo<CheckPointSystem>& t) {
  using C = CheckPointSystem;
  // ObjectiveCompletion starts "TaskOK" by its name, so that string must match the one used there.
  // The unusual spellings among the field names are keys for scene files and have to stay.
  t.Field("trigger", &C::trigger)
      .Field("triggerType", &C::triggerType)
      .Field("checkPointType", &C::checkPointType)
      .Field("AutoAction", &C::AutoAction)
      .Field("ObjectiveName", &C::ObjectiveName)
      .Field("objectiveTaskType", &C::objectiveTaskType)
      .Field("PostionToCheckpoint", &C::PostionToCheckpoint)
      .Field("RotationToCheckpoint", &C::RotationToCheckpoint)
      .Field("BeforeActionObject", &C::BeforeActionObject)
      .Field("AfterActionObject", &C::AfterActionObject)
      .Field("ActionDelay", &C::ActionDelay)
      .Field("ActionParticle", &C::ActionParticle)
      .Field("ActionAnimationName", &C::ActionAnimationName)
      .Field("ObjectiveCompletionDelay", &C::ObjectiveCompletionDelay)
      .Field("MapMarker", &C::MapMarker)
      .Field("waittime", &C::waittime)
      .Field("activateearly", &C::activateearly)
      .Field("dialogueinput", &C::dialogueinput)
      .Field("usetimer", &C::usetimer)
      .Field("time", &C::time)
      .Field("Objects", &C::Objects)
      .Field("funcionname", &C::funcionname)
      .Field("objects", &C::objects)
      .Field("animationname", &C::animationname)
      .Field("timebeforeanim", &C::timebeforeanim)
      .Field("timeafteranim", &C::timeafteranim)
      .Field("ACTIVATEBEFORE", &C::ACTIVATEBEFORE)
      .Method("Triggered", &C::Triggered)
      .Method("PerformAction", &C::PerformAction)
      .Method("ActivateNextCheckPoint", &C::ActivateNextCheckPoint)
      .Method("TaskOK", &C::TaskOK)
      .Method("OnSetActiveObjects", &C::OnSetActiveObjects)
      .Method("faderOut", &C::faderOut)
      .Method("ChangeBoyDestination", &C::ChangeBoyDestination);
}

}  // namespace wm

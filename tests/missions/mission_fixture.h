#pragma once
// A level with a mission: the whole level spine (tests/level/level_fixture.h),
// physics and UI installed, the HUD's action button, box bodies on the player
// and the vehicle, and a "Mission" object whose children are the checkpoint
// chain. Every frame here is one physics step of 0.02 s, so zone moments and
// timed sequences line up with game time exactly.

#include <algorithm>
#include <map>
#include <string>

#include "missions/CheckPointSystem.h"
#include "platform/install.h"
#include "platform/physics/colliders.h"
#include "tests/level/level_fixture.h"

namespace wm::testing {

/// Sits on the level manager's object and counts the messages a CallAFunction task sends.
class MissionProbe : public Behaviour {
  WM_COMPONENT(MissionProbe, Behaviour)
  int pings = 0;
  int pongs = 0;
  void Ping() { ++pings; }
  void Pong() { ++pongs; }
  static void Reflect(TypeInfo<MissionProbe>& t) {
    t.Method("Ping", &MissionProbe::Ping).Method("Pong", &MissionProbe::Pong);
  }
};

class MissionTest : public LevelTest {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr Vector3 kAway{-50, 0, 0};
  static constexpr Vector3 kVehicleAway{50, 0, 0};

  void SetUp() override {
    Build();
    InstallEngineModules(engine);
    actionButton = Make("ActionButton", &hud->HUD->gameObject())->AddComponent<Button>();
    actionButton->gameObject().SetActive(false);
    hud->ActionButton = actionButton;
    player->AddComponent<BoxCollider>();
    player->transform().SetPosition(kAway);
    vehicle->AddComponent<BoxCollider>();
    vehicle->transform().SetPosition(kVehicleAway);
    probe = lm->gameObject().AddComponent<MissionProbe>();
    mission = Make("Mission");
    SetObjectives({Objective("First", "Do the first thing", 90), Objective("Second", "Do the second thing", 90)});
  }

  /// A checkpoint zone (2 m box) at `at`, last child of the mission; only the first one starts active.
  /// It gets a first child "<name>Marker", which the action removes.
  CheckPointSystem* AddCheckpoint(const std::string& name, Vector3 at = {0, 0, 0}, GameObject* chain = nullptr) {
    GameObject* parent = chain ? chain : mission;
    GameObject* go = Make(name, parent);
    go->SetActive(parent->children().size() == 1);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    Make(name + "Marker", go);
    return Track(go->AddComponent<CheckPointSystem>());
  }

  /// Makes `cp` a task that sends `message` to the probe each time it fires and never completes.
  static CheckPointSystem* Counting(CheckPointSystem* cp, const char* message = "Ping") {
    cp->checkPointType = CheckPoint::ObjectiveTask;
    cp->objectiveTaskType = ObjectiveTaskType::CallAFunction;
    cp->funcionname = message;
    cp->ObjectiveCompletionDelay = 1000;
    return cp;
  }
  /// A loose box collider with a tag, away from every zone.
  GameObject* Body(const std::string& name, const std::string& tag, Vector3 at = {0, -50, 0}) {
    GameObject* go = Make(name);
    go->tag = tag;
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>();
    return go;
  }

  /// Runs the first frame: every Start (level manager, HUD, checkpoints).
  void Begin() {
    Step(1);
    mark = engine.time.time();
  }
  void Step(int n) { Frames(n, kStep); }
  /// Frames until `t` seconds after the mark (set by Begin, Mark or Enter).
  /// (Frame steps of 0.02f add up a hair short of 0.02, hence the half-frame margin.)
  void RunTo(double t) {
    while (engine.time.time() < mark + t - kStep / 2) Step(1);
  }
  void Mark() { mark = engine.time.time(); }

  /// Puts `who` at the checkpoint and runs the frame whose physics step sees it; marks the time.
  void Enter(GameObject* who, const Component* zone) {
    who->transform().SetPosition(zone->transform().position());
    Step(1);
    Mark();
  }
  /// Moves `who` and runs the frame whose physics step sees it there.
  void Put(GameObject* who, Vector3 to) {
    who->transform().SetPosition(to);
    Step(1);
  }
  void Leave(GameObject* who, Vector3 to = kAway) { Put(who, to); }
  /// Presses the action button (as the UI pass would) and runs that frame.
  void Press() {
    actionButton->Click();
    Mark();
  }

  bool ButtonShown() const { return actionButton->gameObject().activeSelf(); }
  bool ControlsShown() const { return hud->PlayerControls->enabled() && hud->PauseButton->gameObject().activeSelf(); }
  /// Remembers a component's id so Alive can ask about it after it is gone.
  template <class T>
  T* Track(T* c) {
    ids_[c] = c->id();
    return c;
  }
  /// True while a tracked component still exists (its pointer is never read).
  bool Alive(const Component* c) const {
    auto it = ids_.find(c);
    return it != ids_.end() && engine.objects.Get(it->second) != nullptr;
  }
  bool Active(const Component* c) const { return c->gameObject().activeInHierarchy(); }
  bool MessageShown() const { return message->gameObject().activeSelf(); }
  int Logged(const std::string& line) const { return engine.log.Count(line); }
  /// Checks that an error line containing `fragment` was written, and takes it out of the
  /// log so the level fixture's no-errors check passes.
  void ExpectErrorLine(const std::string& fragment) {
    auto& lines = engine.log.entries;
    auto it = std::find_if(lines.begin(), lines.end(), [&](const LogEntry& e) {
      return e.level == LogLevel::Error && e.text.find(fragment) != std::string::npos;
    });
    ASSERT_NE(it, lines.end()) << "no error line with: " << fragment;
    lines.erase(it);
  }

  Button* actionButton = nullptr;
  MissionProbe* probe = nullptr;
  GameObject* mission = nullptr;
  double mark = 0;

 private:
  std::map<const void*, ObjectId> ids_;
};

}  // namespace wm::testing

/*
 * Carries script steps into a running engine as queued input, transform changes and component
 * calls. Run stamps a step first, then acts on it; walks and drives only leave a Motion behind,
 * which BeforeFrame advances once per call until Advance returns false. StampComingFrame has to be
 * called before each frame, since it matches waiting stamps by exact frame number and would pass
 * over one whose frame had gone. Deadlines count unscaled time, strides game time.
 */
#include "app/step_driver.h"

#include <algorithm>
#include <cmath>

#include "app/field_json.h"
#include "app/object_lookup.h"
#include "app/probes.h"
#include "app/run_error.h"
#include "app/trace.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_controls.h"
#include "platform/packages/character_kit_status.h"
#include "platform/packages/vehicle_car_controller.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event_system.h"

namespace wm {

namespace {

KeyCode RequireKey(const std::string& name) {
  if (auto k = ParseKeyCode(name)) return *k;
  throw RunError("unknown key \"" + name + "\"");
}

Vector3 Flat(Vector3 v) { return Vector3{v.x, 0, v.z}; }

// Degrees to turn about y from `forward` to `dir` (positive: to the right).
float SignedYaw(Vector3 forward, Vector3 dir) {
  // The y part of forward x dir; with dot it gives the angle whatever the lengths of the vectors.
  // Forward (0,0,1) and dir (1,0,0) give cross 1, dot 0 and so +90 degrees.
  const float cross = forward.z * dir.x - forward.x * dir.z;
  const float dot = forward.x * dir.x + forward.z * dir.z;
  return std::atan2(cross, dot) * 57.29578f;
}

void Face(Transform& t, Vector3 dir) {
  if (dir.sqrMagnitude() > 1e-8f) t.SetRotation(Quaternion::LookRotation(dir.normalized()));
}

}  // namespace

// Frames until the next physics step when each frame lasts `dt` unscaled seconds (1 for the
// next frame); 0 when no step comes within a long while (a near-frozen time scale).
uint64_t FramesToNextPhysicsStep(const Time& time, float dt) {
  constexpr uint64_t kLookAhead = 1'000'000;
  double t = time.time();
  const float scaled = dt * time.timeScale();
  // With both clocks at 0, a fixed step of 0.02 and frames of 1/60 s, t reaches 0.0167, then
  // 0.0333, so k is 2. The 1e-9 still counts a step when rounding leaves t just short of it.
  for (uint64_t k = 1; k <= kLookAhead; ++k) {
    t += scaled;
    if (time.fixedTime() + time.fixedDeltaTime <= t + 1e-9) return k;
  }
  return 0;
}

void StepDriver::StampStep(const ScriptStep& step) {
  Json fields = {{"step", step.index}, {"action", step.ActionName()}, {"target", step.target}};
  switch (step.action) {
    case StepAction::Call:
    case StepAction::Damage:
      trace_.Emit("step", std::move(fields));  // between frames: now
      return;
    case StepAction::Probe: return;  // its probe event is its own
    case StepAction::Move: {
      const uint64_t k = FramesToNextPhysicsStep(engine_.time, lastDt_);
      // A k of 0 means no step in sight: the event then goes to the next frame, with that frame's
      // own game time.
      stamps_.push_back({std::move(fields), engine_.time.frameCount() + std::max<uint64_t>(k, 1), k > 0});
      return;
    }
    default: stamps_.push_back({std::move(fields), engine_.time.frameCount() + 1, false}); return;
  }
}

void StepDriver::StampComingFrame(float dt) {
  // Kept even when no stamp waits, because a later move step counts its frames with it.
  lastDt_ = dt;
  if (stamps_.empty()) return;
  const Time& time = engine_.time;
  // The same sums the frame loop makes, so the stamps read as the frame's own events.
  const uint64_t frame = time.frameCount() + 1;
  const float scaled = dt * time.timeScale();
  const TraceClock clock{time.unscaledTime() + dt, time.time() + scaled, frame};
  std::erase_if(stamps_, [&](PendingStamp& p) {
    if (p.frame != frame) return false;
    TraceClock c = clock;
    // Only the game time changes. In a frame from 0.0167 to 0.0333 with a physics step due at
    // 0.02, gt reads 0.02 while t and f stay the frame's.
    if (p.physics) c.gt = time.fixedTime() + time.fixedDeltaTime;
    trace_.EmitAt(c, "step", std::move(p.fields));
    return true;
  });
}

void StepDriver::Run(const ScriptStep& step) {
  // Comes before the action so that the step event of a call or damage precedes the events it
  // causes.
  StampStep(step);
  switch (step.action) {
    case StepAction::Click: {
      GameObject& go = RequireObjectAt(engine_, step.target);
      if (!go.GetComponent<Selectable>()) throw RunError(go.Path() + " has no Button, Toggle or Dropdown");
      // Not pressable now (hidden, disabled): ClickPath says why in the log, and the run goes on.
      ClickPath(engine_, go.Path());
      return;
    }
    case StepAction::Key: {
      const KeyCode k = RequireKey(step.target);
      if (step.edge == KeyEdge::Up) {
        engine_.input.QueueKeyUp(k);
      } else {
        engine_.input.QueueKeyDown(k);
        if (step.edge == KeyEdge::Tap) tapsToRelease_.push_back(static_cast<int>(k));
      }
      return;
    }
    case StepAction::Hold:
      // The presence of a value decides: with one, even 0, the target is an axis name, without one
      // a key name. heldAxes_ keeps the axis names so that Release can tell the two apart.
      if (step.value) {
        engine_.input.SetAxis(step.target, *step.value);
        heldAxes_.insert(step.target);
      } else {
        engine_.input.QueueKeyDown(RequireKey(step.target));
      }
      return;
    case StepAction::Release:
      // A name not held as an axis erases nothing and is taken as a key, which throws if no such
      // key exists.
      if (heldAxes_.erase(step.target)) engine_.input.ClearAxis(step.target);
      else engine_.input.QueueKeyUp(RequireKey(step.target));
      return;
    case StepAction::Move: {
      Transform& t = RequireObjectAt(engine_, step.target).transform();
      t.SetPosition(step.to);
      if (step.euler) t.SetEulerAngles(*step.euler);
      return;
    }
    case StepAction::Walk:
    case StepAction::Drive: StartMotion(step); return;
    case StepAction::Call: {
      // Relies on the form Path:Type.Operation. The last colon ends the path and the dot is sought
      // after it, so the path may hold dots and colons: "Hall.1/Gate:Door.Open" gives
      // "Hall.1/Gate", "Door" and "Open".
      const size_t colon = step.target.rfind(':');
      const size_t dot = step.target.find('.', colon);
      const std::string path = step.target.substr(0, colon);
      const std::string type = step.target.substr(colon + 1, dot - colon - 1);
      const std::string op = step.target.substr(dot + 1);
      Component& c = RequireComponent(RequireObjectAt(engine_, path), type);
      auto [m, args] = ResolveCall(c.GetType(), op, step.arg ? &*step.arg : nullptr, engine_);
      // The game's own failure inside the operation is an error event, not a bad script.
      engine_.CallHook(c, ("call:" + op).c_str(), [&, m = m, &args = args] { m->callWith(c, args); });
      return;
    }
    case StepAction::Damage: {
      GameObject& go = RequireObjectAt(engine_, step.target);
      auto* status = go.GetComponent<KitStatus>();
      if (!status) throw RunError(go.Path() + " has no KitStatus (the character kit's status) to damage");
      engine_.CallHook(*status, "Damage", [&] { status->Damage(step.amount); });
      return;
    }
    case StepAction::Touch: {
      auto& touch = engine_.Service<TouchControls>();
      if (step.touch == TouchStep::Down) touch.FingerDown(engine_, step.finger, step.pos);
      else if (step.touch == TouchStep::Move) touch.FingerMove(engine_, step.finger, step.pos);
      else touch.FingerUp(engine_, step.finger, step.pos);
      return;
    }
    case StepAction::Probe: {
      Json results = Json::object(), errors = Json::object();
      for (const ProbeQuery& q : step.probes) {
        ProbeResult r = ReadProbe(engine_, q);
        // A query with an error still gets its entry in results; the same query text given twice
        // keeps the last reading.
        results[q.query] = std::move(r.value);
        if (!r.error.empty()) errors[q.query] = std::move(r.error);
      }
      Json fields = {{"step", step.index}, {"results", std::move(results)}};
      if (!errors.empty()) fields["errors"] = std::move(errors);
      trace_.Emit("probe", std::move(fields));
      return;
    }
  }
}

void StepDriver::StartMotion(const ScriptStep& step) {
  GameObject& go = RequireObjectAt(engine_, step.target);
  // Holds the object's id, not a pointer, so that Advance can notice a removal. The deadline runs
  // out even while the time scale is 0.
  Motion m{step, go.id(), engine_.time.unscaledTime() + step.within, false};
  if (step.action == StepAction::Walk) {
    if (!go.GetComponent<CharacterController>()) throw RunError(go.Path() + " has no CharacterController to walk with");
  } else if (auto* car = go.GetComponent<VehicleCarController>()) {
    m.car = true;
    if (!car->canControl())
      engine_.log.Warning("drive " + go.Path() + ": its car controller takes no input yet (nobody drives it)");
  }
  // A new walk or drive of the same object replaces the one under way.
  std::erase_if(motions_, [&](const Motion& o) { return o.object == m.object; });
  motions_.push_back(std::move(m));
}

void StepDriver::BeforeFrame(float dt) {
  for (int k : tapsToRelease_) engine_.input.QueueKeyUp(static_cast<KeyCode>(k));
  tapsToRelease_.clear();
  std::erase_if(motions_, [&](Motion& m) { return !Advance(m, dt); });
}

void StepDriver::SetBrake(Motion& m, bool on) {
  // Advance calls this in each frame of a drive; without the check every call would queue another
  // Space event.
  if (m.brakeHeld == on) return;
  m.brakeHeld = on;
  if (on) engine_.input.QueueKeyDown(KeyCode::Space);
  else engine_.input.QueueKeyUp(KeyCode::Space);
}

bool StepDriver::Advance(Motion& m, float dt) {
  auto* go = dynamic_cast<GameObject*>(engine_.objects.Get(m.object));
  const char* verb = m.step.action == StepAction::Walk ? "walk" : "drive";
  // Does nothing for walks and transform drives. Each way a car's motion ends in Advance has to
  // pass through here, or its axes and Space would stay as last set.
  auto releaseCar = [&] {
    if (!m.car) return;
    engine_.input.ClearAxis("Vertical");
    engine_.input.ClearAxis("Horizontal");
    SetBrake(m, false);
  };
  if (!go) {
    engine_.log.Warning(std::string(verb) + " \"" + m.step.target + "\": the object was removed on the way");
    releaseCar();
    return false;
  }
  Transform& t = go->transform();
  // This wait ends without a warning, whether the car has slowed to 0.1, lost its controller or
  // used up its stopping time.
  if (m.braking) {
    auto* car = go->GetComponent<VehicleCarController>();
    if (car && car->speed() > 0.1f && engine_.time.unscaledTime() < m.deadline) return true;
    releaseCar();
    return false;
  }
  const Vector3 toGo = Flat(m.step.to - t.position());
  const float dist = toGo.magnitude();
  // Walks and transform drives step onto the point; a car gets near it, then brakes to a stop.
  if (dist <= (m.car ? kCarArrival : kArrival)) {
    if (!m.car) return false;
    engine_.input.SetAxis("Vertical", 0);
    engine_.input.SetAxis("Horizontal", 0);
    SetBrake(m, true);
    m.braking = true;
    // Replaces the step's own limit, so a car that arrives at the last moment still gets five
    // unscaled seconds to stop.
    m.deadline = engine_.time.unscaledTime() + 5;
    return true;
  }
  if (engine_.time.unscaledTime() >= m.deadline) {
    engine_.log.Warning(std::string(verb) + " " + go->Path() + ": did not reach the point within " +
                        Json(m.step.within).dump() + " s (" + FloatJson(dist).dump() + " m short)");
    releaseCar();
    return false;
  }
  const float gameDt = dt * engine_.time.timeScale();
  if (m.step.action == StepAction::Walk) {
    auto* cc = go->GetComponent<CharacterController>();
    if (!cc) return false;
    // The cap prevents an overshoot: at 60 frames a second and time scale 1 a stride is 0.05 m,
    // but with 0.03 m left it is 0.03.
    const float stride = std::min(dist, kScriptWalkSpeed * gameDt);
    Face(t, toGo);
    cc->Move(toGo.normalized() * stride);
    return true;
  }
  if (m.car) {
    // Steer like a driver: full lock past 30 degrees off; brake once the car would need all
    // the distance left to stop, so it comes to rest near the point.
    auto* car = go->GetComponent<VehicleCarController>();
    const float yaw = SignedYaw(t.forward(), toGo);
    const float v = car ? car->speed() : 0;
    // Speed squared over twice the deceleration: 10 m/s at 5 m/s² needs 10 m. Without a controller
    // or a positive deceleration it is 0.
    const float stopping = car && car->brakeDeceleration > 0 ? v * v / (2 * car->brakeDeceleration) : 0;
    // Aims 1 m short of the point, so the 10 m above mean braking from 11 m out. dist is over 2
    // here, so a stopping distance of 0 never brakes.
    const bool brake = stopping >= dist - kCarArrival * 0.5f;
    engine_.input.SetAxis("Horizontal", std::clamp(yaw / 30.0f, -1.0f, 1.0f));
    engine_.input.SetAxis("Vertical", brake ? 0.0f : std::fabs(yaw) < 45 ? 1.0f : 0.5f);
    SetBrake(m, brake);
    return true;
  }
  const float stride = std::min(dist, kScriptDriveFallbackSpeed * gameDt);
  Face(t, toGo);
  // toGo has no y part, so the object keeps its height.
  t.SetPosition(t.position() + toGo.normalized() * stride);
  return true;
}

}  // namespace wm

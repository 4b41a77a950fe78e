/*
 * Finds or creates faders by component type, and runs the plain coloured one. Fade calls only
 * append to a queue; Update works through it from the front and is where the cover changes after
 * Awake.
 */
#include "platform/packages/screen_fader.h"

#include "platform/core/engine.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/template.h"
#include "platform/scene/type_of.h"

namespace wm {

namespace {
// Walks up the base types, so a kind derived from ScreenFader at any depth counts.
bool IsFaderType(const TypeInfoBase* t) {
  for (; t; t = t->base)
    if (t == &TypeOf<ScreenFader>()) return true;
  return false;
}
}  // namespace

const TypeInfoBase* FaderKindOf(const Template& faderTemplate) {
  if (!faderTemplate.tree) return nullptr;
  for (const PreparedObject& o : faderTemplate.tree->objects)
    for (const PreparedComponent& c : o.components)
      if (IsFaderType(c.type)) return c.type;
  return nullptr;
}

ScreenFader* FindFaderOfKind(const TypeInfoBase& kind) {
  // Compares the exact type, so a fader of a derived kind is not taken for its base.
  for (ScreenFader* f : Behaviour::engine().FindObjectsOfType<ScreenFader>())
    if (&f->GetType() == &kind) return f;
  return nullptr;
}

ScreenFader* CreateFader(const Template& faderTemplate) {
  GameObject* copy = Instantiate(faderTemplate);
  ScreenFader* fader = copy ? copy->GetComponentInChildren<ScreenFader>(true) : nullptr;
  if (copy && !fader) Behaviour::engine().log.Error("template " + faderTemplate.name + " holds no screen fader");
  return fader;
}

void ColorScreenFader::FadeIn(float duration) { Queue(1, duration); }
void ColorScreenFader::FadeOut(float duration) { Queue(0, duration); }

void ColorScreenFader::Queue(float goal, float duration) {
  Request r;
  r.goal = goal;
  r.duration = duration;
  queue_.push_back(r);
}

void ColorScreenFader::Update() {
  // Time left over when a fade ends goes to the next one, so a chain of fades
  // lasts the sum of its durations whatever the frame rate.
  float dt = engine().time.deltaTime();
  while (!queue_.empty()) {
    Request& r = queue_.front();
    // The starting cover is read when the fade's turn comes, not when it is queued, because
    // earlier fades change it.
    if (!r.begun) {
      r.begun = true;
      r.from = cover_;
    }
    if (r.duration <= 0 || r.elapsed + dt >= r.duration) {
      // With 0.9 s of a 1 s fade run and a 0.3 s frame, 0.1 s finishes it and 0.2 s passes to the
      // next. A zero-length fade uses no time.
      dt -= r.duration > 0 ? r.duration - r.elapsed : 0;
      cover_ = r.goal;
      queue_.pop_front();
      continue;
    }
    r.elapsed += dt;
    cover_ = Lerp(r.from, r.goal, r.elapsed / r.duration);
    break;
  }
}

void ColorScreenFader::Reflect(TypeInfo<ColorScreenFader>& t) {
  t.Field("color", &ColorScreenFader::color).Field("initialCover", &ColorScreenFader::initialCover);
}

}  // namespace wm

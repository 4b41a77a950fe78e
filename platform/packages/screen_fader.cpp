#include "platform/packages/screen_fader.h"

#include "platform/core/engine.h"
#include "platform/scene/type_of.h"

namespace wm {

ScreenFader* FindFaderOfKind(const ScreenFader& prefab) {
  const TypeInfoBase& kind = prefab.GetType();
  for (ScreenFader* f : Behaviour::engine().FindObjectsOfType<ScreenFader>())
    if (f != &prefab && &f->GetType() == &kind) return f;
  return nullptr;
}

ScreenFader* CreateFaderFrom(const ScreenFader& prefab) {
  const TypeInfoBase& kind = prefab.GetType();
  GameObject* go = Behaviour::engine().CreateGameObject(prefab.gameObject().name);
  // Wake the copy only after its fields are copied, so Awake sees the template's values.
  go->SetActive(false);
  Component* copy = go->AddComponent(kind);
  for (const FieldInfo* f : kind.AllFields())
    f->type->copy(f->address(copy), f->address(const_cast<ScreenFader*>(&prefab)));
  static_cast<Behaviour*>(copy)->SetEnabled(prefab.enabled());
  go->SetActive(true);
  return static_cast<ScreenFader*>(copy);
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
    if (!r.begun) {
      r.begun = true;
      r.from = cover_;
    }
    if (r.duration <= 0 || r.elapsed + dt >= r.duration) {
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

/*
 * Watches a KitStatus by comparing its health with the previous frame's, so the status needs no
 * knowledge of its display.
 */
#include "platform/packages/character_kit_status_display.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/scene/type_of.h"

namespace wm {

namespace {
// Gesture layer of the figures' controller; a flinch fades in this fast.
constexpr int32_t kGestureLayer = 1;
constexpr float kFlinchFade = 0.05f;
}  // namespace

void KitStatusDisplay::OnEnable() {
  if (!status.Get()) status = GetComponent<KitStatus>();
  if (!animator.Get()) animator = GetComponentInChildren<Animator>();
  // Starting last_ at the present health means damage taken while disabled causes no flinch on
  // enabling.
  if (KitStatus* s = status.Get()) full_ = std::max(full_, s->health), last_ = s->health;
}

void KitStatusDisplay::LateUpdate() {
  KitStatus* s = status.Get();
  if (!s) return;
  // Health raised above the old maximum becomes the new full bar.
  full_ = std::max(full_, s->health);
  // Several blows between two frames show as one flinch.
  if (s->health < last_)
    if (Animator* a = animator.Get()) a->CrossFadeInFixedTime(hitState, kFlinchFade, kGestureLayer);
  last_ = s->health;
  // 50 left of 100 gives 0.5; the test on full_ avoids dividing by zero.
  if (Transform* f = fill.Get()) f->localScale.x = full_ > 0 ? std::clamp(s->health / full_, 0.0f, 1.0f) : 0.0f;
  if (Transform* b = bar.Get())
    if (Camera* cam = Camera::main()) b->SetRotation(cam->transform().rotation());
}

void KitStatusDisplay::Reflect(TypeInfo<KitStatusDisplay>& t) {
  t.Field("status", &KitStatusDisplay::status)
      .Field("bar", &KitStatusDisplay::bar)
      .Field("fill", &KitStatusDisplay::fill)
      .Field("animator", &KitStatusDisplay::animator)
      .Field("hitState", &KitStatusDisplay::hitState);
}

}  // namespace wm

/*
 * Works out the world pose afresh on each call by recursing up the parents; the world setters
 * convert their argument into the parent's frame and store the local result. The tree itself lives
 * in GameObject: a parent's children_ or the scene's roots_ owns each object, and SetParent and
 * SetSiblingIndex edit those lists. Both then mark the hierarchy dirty on the current engine.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace wm {

const TypeInfoBase& Transform::GetType() const { return TypeOf<Transform>(); }

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  // Normalizing at each level keeps rounding error from building up along the chain.
  return p ? (p->rotation() * localRotation).normalized() : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  localRotation = p ? (Quaternion::Inverse(p->rotation()) * world).normalized() : world.normalized();
}

// Multiplies axis by axis and leaves rotation out, so under a rotated parent with uneven scale the
// result is only approximate.
Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotation, then offset: unrotated, with x position 1 and x scale 2, local x 2
  // becomes 1 + 2 * 2 = 5.
  Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
  Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* p = parent();
  // The parents are undone first, then this object's own offset, rotation and scale: the reverse
  // order of TransformPoint.
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  Vector3 v = Quaternion::Inverse(localRotation) * (inParent - localPosition);
  // An axis scaled to almost zero has no inverse, so it yields 0 instead of a huge or infinite
  // value.
  auto div = [](float a, float s) { return std::fabs(s) > 1e-8f ? a / s : 0.0f; };
  return {div(v.x, localScale.x), div(v.y, localScale.y), div(v.z, localScale.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
  Quaternion q = Quaternion::Euler(eulerDeg);
  // Multiplying on the right turns about the object's own axes; the world case multiplies on the
  // left.
  if (space == Space::Self) localRotation = (localRotation * q).normalized();
  else SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  // Within a millionth of a unit there is no usable direction, so the rotation stays as it was.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
  Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  GameObject* np = newParent ? &newParent->gameObject() : nullptr;
  if (np == go.parent_) return;
  for (GameObject* a = np; a; a = a->parent_)
    if (a == &go) return;  // would make a cycle
  // Taken before relinking, because these calls read the pose through the current parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  auto& from = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &go; });
  // Ownership moves out before the erase; erasing a pointer that still owned the object would
  // destroy it.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  go.parent_ = np;
  if (np) {
    go.scene_ = np->scene_;
    np->children_.push_back(std::move(owned));
  } else {
    go.scene_->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // World scale 6 under parent scale 2 gives local 3. Where the parent's scale is almost zero,
    // the world value is used undivided.
    Vector3 ps = np ? np->transform().lossyScale() : Vector3::one();
    auto div = [](float a, float s) { return std::fabs(s) > 1e-8f ? a / s : a; };
    localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  Engine& e = Engine::Current();
  e.MarkHierarchyDirty();
  e.RefreshActive(go);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject().children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return &ch[index]->transform();
}

int Transform::GetSiblingIndex() const {
  const GameObject& go = gameObject();
  auto& sib = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == &go) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& go = gameObject();
  auto& sib = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
  int from = GetSiblingIndex();
  // Out-of-range indices go to the nearest end: with three siblings, 9 becomes 2 and -1 becomes 0.
  int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from == to) return;
  auto owned = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  // The index counts positions after the removal: moving A to 2 in [A, B, C] gives [B, C, A].
  sib.insert(sib.begin() + to, std::move(owned));
  Engine::Current().MarkHierarchyDirty();
}

// Each part of the path is matched against direct children only, and the first match is followed
// without backtracking. With two children named Arm, "Arm/Hand" fails if only the second has a
// Hand.
Transform* Transform::Find(const std::string& path) const {
  const GameObject* cur = &gameObject();
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children())
      if (ch->name == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(&cur->transform());
}

Transform& Transform::root() {
  GameObject* go = &gameObject();
  while (go->parent()) go = go->parent();
  return go->transform();
}

bool Transform::IsChildOf(const Transform& other) const {
  // The walk starts at this object, so a transform counts as a child of itself.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (o == &other.gameObject()) return true;
  return false;
}

}  // namespace wm

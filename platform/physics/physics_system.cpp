#include "platform/physics/physics_system.h"

#include <cstring>

#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace wm {
namespace {

constexpr uint32_t kNone = UINT32_MAX;

// Roots, the common case, need no walk up the parents. Below a parent the world pose takes
// one walk up the chain instead of one per part, with the same float operations in the same
// order as Transform's position(), rotation() and lossyScale(), so the bits are the same.
Pose PoseOf(const GameObject& go) {
  const Transform& t = go.transform();
  if (!go.parent()) return {t.localPosition, t.localRotation, t.localScale};
  constexpr int kDeepest = 16;
  const Transform* chain[kDeepest];  // the object, its parent, ... up to the root
  int depth = 0;
  for (const GameObject* o = &go; o; o = o->parent()) {
    if (depth == kDeepest) return {t.position(), t.rotation(), t.lossyScale()};
    chain[depth++] = &o->transform();
  }
  Vector3 position = t.localPosition;
  for (int i = 1; i < depth; ++i)
    position = chain[i]->localPosition + chain[i]->localRotation * Vector3::Scale(chain[i]->localScale, position);
  Quaternion rotation = chain[depth - 1]->localRotation;
  Vector3 scale = chain[depth - 1]->localScale;
  for (int i = depth - 2; i >= 0; --i) {
    rotation = (rotation * chain[i]->localRotation).normalized();
    scale = Vector3::Scale(scale, chain[i]->localScale);
  }
  return {position, rotation, scale};
}

bool SameBits(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

// True while the object and its parents are the ones, with the local values, the collider's
// pose was last worked out from (compared bit for bit, so the pose would come out the same).
bool ChainUnchanged(const std::vector<Collider::PoseLink>& chain, const GameObject& go) {
  size_t i = 0;
  for (const GameObject* o = &go; o; o = o->parent(), ++i) {
    if (i == chain.size()) return false;
    const Collider::PoseLink& link = chain[i];
    const Transform& t = o->transform();
    if (link.transform != &t || !SameBits(&link.position, &t.localPosition, sizeof(Vector3)) ||
        !SameBits(&link.rotation, &t.localRotation, sizeof(Quaternion)) ||
        !SameBits(&link.scale, &t.localScale, sizeof(Vector3)))
      return false;
  }
  return i == chain.size();
}

void KeepChain(std::vector<Collider::PoseLink>& chain, const GameObject& go) {
  chain.clear();
  for (const GameObject* o = &go; o; o = o->parent()) {
    const Transform& t = o->transform();
    chain.push_back({&t, t.localPosition, t.localRotation, t.localScale});
  }
}

bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Same(const Pose& a, const Pose& b) {
  return a.position == b.position && Same(a.rotation, b.rotation) && a.scale == b.scale;
}
bool Same(const Shape& a, const Shape& b) {
  return a.kind == b.kind && a.center == b.center && a.halfExtents == b.halfExtents && a.radius == b.radius &&
         a.height == b.height;
}

// Layers outside 0..31 match no query mask.
uint32_t WorldLayer(int32_t layer) { return static_cast<uint32_t>(layer); }

// Swap-remove from a list whose elements remember their own slot.
template <class T, class Slot>
void Unlist(std::vector<T*>& list, T& item, Slot slot) {
  uint32_t i = item.*slot;
  if (i == kNone) return;
  T* last = list.back();
  list[i] = last;
  last->*slot = i;
  list.pop_back();
  item.*slot = kNone;
}

HookBit HookFor(PhysicsEventKind kind) {
  switch (kind) {
    case PhysicsEventKind::Enter: return kHookTriggerEnter;
    case PhysicsEventKind::Stay: return kHookTriggerStay;
    case PhysicsEventKind::Exit: return kHookTriggerExit;
    default: return kHookCollisionEnter;
  }
}

}  // namespace

PhysicsSystem::PhysicsSystem() : world_(settings_) {
  // The colliders of one rigid body (its object and below) move together: a solid child
  // of the driving collider's object must not push it.
  world_.SetSameBodyTest([](void* mover, void* solid) {
    Rigidbody* rb = mover ? static_cast<Collider*>(mover)->attachedRigidbody() : nullptr;
    return rb && solid && static_cast<Collider*>(solid)->attachedRigidbody() == rb;
  });
}

PhysicsSystem::~PhysicsSystem() {
  for (Collider* c : registered_) {
    c->system_ = nullptr;
    c->body_ = {};
    c->activeIndex_ = c->registeredIndex_ = kNone;
  }
  for (Rigidbody* rb : rigidbodies_) {
    rb->system_ = nullptr;
    rb->index_ = kNone;
    rb->driver_ = nullptr;
  }
}

Collider* PhysicsSystem::ColliderOf(BodyId body) const { return static_cast<Collider*>(world_.GetUser(body)); }

// ---- registration ------------------------------------------------------------------------

BodyId PhysicsSystem::AddBodyFor(Collider& c, BodyKind kind, bool enabled) {
  c.pose_ = PoseOf(c.gameObject());
  c.poseChain_.clear();
  c.shape_ = c.MakeShape();
  c.trigger_ = c.isTrigger;
  c.layer_ = c.gameObject().layer;
  c.staysHeard_ = (c.gameObject().hooks() & kHookTriggerStay) != 0;
  c.kind_ = kind;
  BodyDesc desc;
  desc.shape = c.shape_;
  desc.pose = c.pose_;
  desc.kind = kind;
  desc.trigger = c.trigger_;
  desc.enabled = enabled;
  desc.layer = WorldLayer(c.layer_);
  desc.user = &c;
  desc.staysHeard = c.staysHeard_;
  return world_.AddBody(desc);
}

void PhysicsSystem::Activate(Collider& c) {
  if (c.system_ && c.system_ != this) return;  // belongs to another engine's physics
  if (c.body_.IsNull()) {
    BodyKind kind = dynamic_cast<CharacterController*>(&c) ? BodyKind::Character : BodyKind::Collider;
    c.body_ = AddBodyFor(c, kind, true);
    c.system_ = this;
    c.registeredIndex_ = static_cast<uint32_t>(registered_.size());
    registered_.push_back(&c);
  } else {
    world_.SetEnabled(c.body_, true);
    Sync(c);
  }
  if (c.activeIndex_ == kNone) {
    c.activeIndex_ = static_cast<uint32_t>(active_.size());
    active_.push_back(&c);
  }
  if (c.kind_ != BodyKind::Character && c.gameObject().GetComponent<Rigidbody>()) Rebind(c.gameObject());
}

void PhysicsSystem::Deactivate(Collider& c) {
  if (c.system_ != this) return;
  world_.SetEnabled(c.body_, false);
  Unlist(active_, c, &Collider::activeIndex_);
  if (c.kind_ == BodyKind::Rigid) Rebind(c.gameObject());
}

void PhysicsSystem::Remove(Collider& c, bool objectIntact) {
  if (c.system_ != this) return;
  bool wasDriver = c.kind_ == BodyKind::Rigid;
  Unlist(active_, c, &Collider::activeIndex_);
  Unlist(registered_, c, &Collider::registeredIndex_);
  world_.RemoveBody(c.body_);
  c.body_ = {};
  c.system_ = nullptr;
  c.kind_ = BodyKind::Collider;
  for (Rigidbody* rb : rigidbodies_)
    if (rb->driver_ == &c) rb->driver_ = nullptr;
  // Another collider of the object may take over the rigid body.
  if (wasDriver && objectIntact) Rebind(c.gameObject());
}

void PhysicsSystem::Activate(Rigidbody& rb) {
  if (rb.system_) return;
  rb.system_ = this;
  rb.index_ = static_cast<uint32_t>(rigidbodies_.size());
  rigidbodies_.push_back(&rb);
  Rebind(rb.gameObject());
}

void PhysicsSystem::Deactivate(Rigidbody& rb, bool objectIntact) {
  if (rb.system_ != this) return;
  Unlist(rigidbodies_, rb, &Rigidbody::index_);
  rb.system_ = nullptr;
  rb.driver_ = nullptr;
  if (objectIntact) Rebind(rb.gameObject());
}

// The rigid body moves one body: the first active solid collider of its object, else the
// first active trigger. The others are placed by the transform like any collider.
void PhysicsSystem::Rebind(GameObject& go) {
  Rigidbody* rb = nullptr;
  for (Rigidbody* r : go.GetComponents<Rigidbody>())
    if (r->system_ == this) {
      rb = r;
      break;
    }
  Collider* driver = nullptr;
  std::vector<Collider*> colliders = go.GetComponents<Collider>();
  if (rb) {
    for (Collider* c : colliders)
      if (c->system_ == this && c->activeIndex_ != kNone && c->kind_ != BodyKind::Character &&
          (!driver || (driver->isTrigger && !c->isTrigger)))
        driver = c;
  }
  for (Collider* c : colliders) {
    if (c->system_ != this || c->kind_ == BodyKind::Character) continue;
    BodyKind want = c == driver ? BodyKind::Rigid : BodyKind::Collider;
    if (c->kind_ != want) Rebuild(*c, want);
  }
  if (rb) rb->driver_ = driver;
}

void PhysicsSystem::Rebuild(Collider& c, BodyKind kind) {
  bool enabled = c.activeIndex_ != kNone;
  world_.RemoveBody(c.body_);
  c.body_ = AddBodyFor(c, kind, enabled);
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsSystem::Sync(Collider& c) {
  const GameObject& go = c.gameObject();
  // Below a parent the pose is worked out again only when the chain's local values changed.
  if (!go.parent() || !ChainUnchanged(c.poseChain_, go)) {
    Pose pose = PoseOf(go);
    if (go.parent()) KeepChain(c.poseChain_, go);
    if (!Same(pose, c.pose_)) {
      c.pose_ = pose;
      world_.SetPose(c.body_, pose);
    }
  }
  Shape shape = c.MakeShape();
  if (!Same(shape, c.shape_)) {
    c.shape_ = shape;
    world_.SetShape(c.body_, shape);
  }
  if (c.isTrigger != c.trigger_) {
    c.trigger_ = c.isTrigger;
    world_.SetTrigger(c.body_, c.trigger_);
  }
  int32_t layer = c.gameObject().layer;
  if (layer != c.layer_) {
    c.layer_ = layer;
    world_.SetLayer(c.body_, WorldLayer(layer));
  }
  // Stays nobody listens to are not even produced (components come and go, so asked each step).
  const bool heard = (c.gameObject().hooks() & kHookTriggerStay) != 0;
  if (heard != c.staysHeard_) {
    c.staysHeard_ = heard;
    world_.SetStaysHeard(c.body_, heard);
  }
}

MoveResult PhysicsSystem::MoveCharacter(Collider& c, Vector3 motion) {
  if (c.system_ != this) return {};
  Sync(c);  // the game may have placed the transform since the last step
  MoveResult result = world_.MoveCharacter(c.body_, motion);
  c.transform().SetPosition(result.position);
  c.pose_.position = result.position;
  c.poseChain_.clear();  // pose_ no longer comes from the chain
  return result;
}

void PhysicsSystem::SyncTransforms() {
  for (Collider* c : active_) Sync(*c);
}

void PhysicsSystem::StepRigidbodies(float dt) {
  if (rigidbodies_.empty()) return;
  bool moved = false;
  for (Rigidbody* rb : rigidbodies_) {
    Vector3 change = rb->pendingVelocityChange_ + rb->pendingAcceleration_ * dt;
    if (rb->mass > 0) change += rb->pendingForce_ * (dt / rb->mass);
    rb->pendingVelocityChange_ = rb->pendingAcceleration_ = rb->pendingForce_ = {};
    rb->stepStartVelocity_ = rb->velocity_;
    RigidState state;
    state.kinematic = rb->isKinematic;
    if (!rb->isKinematic) {
      rb->velocity_ += change;
      state.velocity = rb->velocity_;
      state.mass = rb->mass;
      state.drag = rb->drag;
      state.useGravity = rb->useGravity;
    }
    if (rb->driver_) {
      world_.SetRigidState(rb->driver_->body_, state);
    } else if (!rb->isKinematic) {
      // No collider: the object moves through everything.
      if (rb->useGravity) rb->velocity_ += settings_.gravity * dt;
      rb->velocity_ *= 1.0f / (1.0f + std::max(rb->drag, 0.0f) * dt);
      Transform& t = rb->transform();
      t.SetPosition(t.position() + rb->velocity_ * dt);
      moved = true;
    }
  }
  world_.Integrate(dt);
  for (Rigidbody* rb : rigidbodies_) {
    if (!rb->driver_ || rb->isKinematic) continue;
    Collider& c = *rb->driver_;
    if (auto state = world_.GetRigidState(c.body_)) rb->velocity_ = state->velocity;
    Vector3 position = world_.GetPose(c.body_).position;
    if (position == c.pose_.position) continue;
    c.transform().SetPosition(position);
    c.pose_.position = position;
    c.poseChain_.clear();  // pose_ no longer comes from the chain
    Pose back = PoseOf(c.gameObject());
    if (!Same(back, c.pose_)) {  // rounding through a parent: keep the body where the transform is
      c.pose_ = back;
      world_.SetPose(c.body_, back);
    }
    moved = true;
  }
  if (moved) SyncTransforms();  // colliders riding on moved objects follow
}

void PhysicsSystem::Step(Engine& engine, float dt) {
  SyncTransforms();
  StepRigidbodies(dt);
  QueueEvents(world_.Step());
  // Delivery may run game code that removes objects at once (a scene loaded on the spot):
  // every event names its sides by id and is checked before each callback.
  std::vector<PendingEvent> events;
  events.swap(pending_);
  for (const PendingEvent& e : events) Deliver(engine, e);
  events.clear();
  if (pending_.empty()) pending_.swap(events);  // keep the capacity
}

Vector3 PhysicsSystem::VelocityOf(const Collider& c) const {
  if (c.kind_ == BodyKind::Character) return static_cast<const CharacterController&>(c).velocity();
  if (c.kind_ == BodyKind::Rigid)
    for (Rigidbody* rb : rigidbodies_)
      if (rb->driver_ == &c) return rb->stepStartVelocity_;
  return {};
}

void PhysicsSystem::QueueEvents(const std::vector<PhysicsEvent>& events) {
  pending_.clear();
  // Every enter of the step first, then the stays, the exits, and the collisions; in each
  // group the world's pair order.
  for (PhysicsEventKind kind :
       {PhysicsEventKind::Enter, PhysicsEventKind::Stay, PhysicsEventKind::Exit, PhysicsEventKind::CollisionEnter})
    QueueEvents(events, kind);
}

void PhysicsSystem::QueueEvents(const std::vector<PhysicsEvent>& events, PhysicsEventKind kind) {
  for (const PhysicsEvent& e : events) {
    if (e.kind != kind) continue;
    auto* a = static_cast<Collider*>(e.userA);
    auto* b = static_cast<Collider*>(e.userB);
    // Most stays go to objects that listen to none: drop those before any more work.
    HookBit hook = HookFor(e.kind);
    if (!((a->gameObject().hooks() | b->gameObject().hooks()) & hook)) continue;
    // The colliders of one rigid body do not report each other.
    if (!rigidbodies_.empty()) {
      Rigidbody* ra = a->attachedRigidbody();
      if (ra && ra == b->attachedRigidbody()) continue;
    }
    PendingEvent p{e.kind, a->id(), b->id(), e.normal, {}, {}};
    if (e.kind == PhysicsEventKind::CollisionEnter) {
      // A contact point: where a ray from a's centre toward b meets b's surface.
      WorldShape sa = MakeWorldShape(a->shape_, a->pose_);
      WorldShape sb = MakeWorldShape(b->shape_, b->pose_);
      if (auto hit = RayCast(sb, sa.center, -e.normal, 1e6f)) p.point = sa.center - e.normal * hit->distance;
      else if (auto back = RayCast(sa, sb.center, e.normal, 1e6f)) p.point = sb.center + e.normal * back->distance;
      else p.point = (sa.center + sb.center) * 0.5f;
      p.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
    }
    pending_.push_back(p);
  }
}

bool PhysicsSystem::Live(const Collider* c) { return c && c->system_ && c->activeIndex_ != kNone; }

void PhysicsSystem::Deliver(Engine& engine, const PendingEvent& e) {
  HookBit hook = HookFor(e.kind);
  for (bool toA : {true, false}) {
    auto* a = static_cast<Collider*>(engine.objects.Get(e.a));
    auto* b = static_cast<Collider*>(engine.objects.Get(e.b));
    if (!Live(a) || !Live(b)) return;
    Collider& self = toA ? *a : *b;
    if (self.gameObject().hooks() & hook) DeliverTo(engine, self, toA ? *b : *a, e, hook, toA);
  }
}

namespace {

// What one delivery's callback needs, behind one pointer so the callback stays small.
struct Delivery {
  Engine* engine;
  ObjectId self, other;
  HookBit hook;
  Collision* collision;
  // The other collider, while both sides still exist and are active.
  Collider* Other() const {
    auto* s = static_cast<Collider*>(engine->objects.Get(self));
    auto* o = static_cast<Collider*>(engine->objects.Get(other));
    return s && o && s->isActiveAndEnabled() && o->isActiveAndEnabled() ? o : nullptr;
  }
};

}  // namespace

void PhysicsSystem::DeliverTo(Engine& engine, Collider& self, Collider& other, const PendingEvent& e, HookBit hook,
                              bool asA) {
  GameObject& go = self.gameObject();
  Collision collision;
  Delivery d{&engine, self.id(), other.id(), hook, nullptr};
  if (hook == kHookCollisionEnter) {
    collision.collider = Ref<Collider>(&other);
    collision.gameObject = Ref<GameObject>(&other.gameObject());
    collision.point = e.point;
    collision.normal = asA ? e.normal : -e.normal;
    collision.relativeVelocity = asA ? e.relativeVelocity : -e.relativeVelocity;
    d.collision = &collision;
  }
  engine.DispatchToObject(go, hook, [p = &d](Behaviour& receiver) {
    Collider* o = p->Other();
    if (!o) return;
    switch (p->hook) {
      case kHookTriggerEnter: receiver.OnTriggerEnter(*o); break;
      case kHookTriggerStay: receiver.OnTriggerStay(*o); break;
      case kHookTriggerExit: receiver.OnTriggerExit(*o); break;
      default: receiver.OnCollisionEnter(*p->collision); break;
    }
  });
}

// ---- install -----------------------------------------------------------------------------

void InstallPhysics(Engine& engine) {
  PhysicsSystem& system = engine.Service<PhysicsSystem>();
  Engine* e = &engine;
  engine.physicsStep = [e, &system](float dt) { system.Step(*e, dt); };
}

}  // namespace wm

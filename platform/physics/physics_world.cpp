/*
 * Keeps bodies in reusable slots and turns their overlaps into enter, stay, exit and collision
 * events once per step. Changes to pose, shape, enabled state or trigger flag mark the slot as
 * moved and update its entry in broad_, the per-slot bounds and flags used for the first overlap
 * test. Step then has CollectCandidates gather pairs whose bounds overlap, tests their exact
 * shapes and compares the outcome with pairs_, the pairs that touched in the previous step. Pairs
 * are identified by slot numbers, so pairs_ must drop a slot's entries before that slot changes
 * hands.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>

namespace wm {
namespace {

// The lower slot goes in the upper 32 bits, so (5, 2) and (2, 5) give the same key, and sorting
// keys orders pairs by lower slot, then by higher slot.
uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a); }
uint32_t LowSlot(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t HighSlot(uint64_t key) { return static_cast<uint32_t>(key & 0xFFFFFFFFu); }

// Searches run in slot order, so the keys come nearly sorted: insertion sort, handing a
// list that turns out shuffled over to std::sort.
void SortNearlySorted(std::vector<uint64_t>& keys) {
  // Eight shifts per key on average are allowed before insertion sort gives up, which keeps a
  // badly shuffled list from costing quadratic time.
  size_t n = keys.size(), budget = 8 * n;
  for (size_t i = 1; i < n; ++i) {
    uint64_t v = keys[i];
    size_t j = i;
    while (j > 0 && keys[j - 1] > v && budget > 0) {
      keys[j] = keys[j - 1];
      --j;
      --budget;
    }
    // The held key must be put back even when the budget has run out, or std::sort would work on a
    // list with one key duplicated and another lost.
    keys[j] = v;
    if (budget == 0) {
      std::sort(keys.begin(), keys.end());
      return;
    }
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : settings_(settings), grid_(settings.cellSize) {}

// ---- bodies ------------------------------------------------------------------------------

PhysicsWorld::Body* PhysicsWorld::Find(BodyId id) {
  // Ids count from 1, so slot 0 has index1 1. The returned pointer aims into bodies_ and does not
  // survive an AddBody that grows the vector.
  if (id.index1 == 0 || id.index1 > bodies_.size()) return nullptr;
  Body& b = bodies_[id.index1 - 1];
  return b.alive && b.generation == id.generation ? &b : nullptr;
}

const PhysicsWorld::Body* PhysicsWorld::Find(BodyId id) const { return const_cast<PhysicsWorld*>(this)->Find(id); }

BodyId PhysicsWorld::IdOf(uint32_t slot) const { return {slot + 1, bodies_[slot].generation}; }

bool PhysicsWorld::IsValid(BodyId id) const { return Find(id) != nullptr; }

BodyId PhysicsWorld::AddBody(const BodyDesc& desc) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    // bodies_, broad_ and visitMark_ are indexed by the same slot and must grow together.
    slot = static_cast<uint32_t>(bodies_.size());
    bodies_.emplace_back();
    broad_.emplace_back();
    visitMark_.push_back(0);
  }
  Body& b = bodies_[slot];
  b.alive = true;
  b.kind = desc.kind;
  b.trigger = desc.trigger;
  b.enabled = desc.enabled;
  b.layer = desc.layer;
  b.user = desc.user;
  b.staysHeard = desc.staysHeard;
  b.shape = desc.shape;
  b.pose = desc.pose;
  b.rigid = desc.rigid;
  // A reused slot must not start with force left over from its previous body.
  b.force = {};
  ++liveCount_;
  Refresh(slot);
  return IdOf(slot);
}

void PhysicsWorld::RemoveBody(BodyId id) {
  Body* b = Find(id);
  if (!b) return;
  uint32_t slot = id.index1 - 1;
  // Dropping the pairs first means removal produces no Exit event, and a later body in this slot
  // cannot inherit an overlap and report Stay where Enter is due.
  ForgetPairs(slot);
  grid_.Remove(slot);
  SetBroad(slot, {});
  // Saved before the wipe below, which would reset it. With the raised number, Find rejects ids
  // handed out for the old body.
  uint32_t generation = b->generation + 1;
  *b = Body{};
  b->generation = generation;
  freeSlots_.push_back(slot);
  --liveCount_;
}

void PhysicsWorld::MarkMoved(uint32_t slot) {
  Body& b = bodies_[slot];
  // The flag keeps a body that is changed several times between steps from being listed, and
  // searched, more than once.
  if (b.moved) return;
  b.moved = true;
  moved_.push_back(slot);
}

void PhysicsWorld::SetBroad(uint32_t slot, const Broad& next) {
  Broad& cur = broad_[slot];
  // Takes the old entry out of the count and adds the new one, so liveReporters_ stays right
  // without a recount. CollectCandidates relies on it to choose the cheaper search.
  liveReporters_ -= cur.live && cur.reports;
  liveReporters_ += next.live && next.reports;
  cur = next;
}

void PhysicsWorld::Refresh(uint32_t slot) {
  MarkMoved(slot);
  Body& b = bodies_[slot];
  // World shape and bounds are derived from shape and pose, so a change to either has to come
  // through here before the next step or the tests would use the old placement.
  b.world = MakeWorldShape(b.shape, b.pose);
  b.bounds = BoundsOf(b.world);
  SetBroad(slot, {b.bounds, b.enabled, b.trigger || IsMover(b)});
  if (b.enabled) grid_.Place(slot, b.bounds);
  else grid_.Remove(slot);
}

void PhysicsWorld::ForgetPairs(uint32_t slot) {
  // erase_if keeps the remaining pairs in order, which the merge in Step depends on.
  std::erase_if(pairs_, [slot](const Pair& p) { return LowSlot(p.key) == slot || HighSlot(p.key) == slot; });
}

void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
  if (Body* b = Find(id)) {
    b->pose = pose;
    Refresh(id.index1 - 1);
  }
}

Pose PhysicsWorld::GetPose(BodyId id) const {
  const Body* b = Find(id);
  return b ? b->pose : Pose{};
}

void PhysicsWorld::SetShape(BodyId id, const Shape& shape) {
  if (Body* b = Find(id)) {
    b->shape = shape;
    Refresh(id.index1 - 1);
  }
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  Body* b = Find(id);
  if (!b || b->enabled == enabled) return;
  b->enabled = enabled;
  // Disabling ends overlaps without Exit events; a body enabled again while still overlapping
  // reports Enter anew.
  if (!enabled) ForgetPairs(id.index1 - 1);
  Refresh(id.index1 - 1);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  const Body* b = Find(id);
  return b && b->enabled;
}

void PhysicsWorld::SetTrigger(BodyId id, bool trigger) {
  Body* b = Find(id);
  if (!b || b->trigger == trigger) return;
  b->trigger = trigger;
  // A pair's kind follows from the trigger flags; start the body's pairs afresh.
  ForgetPairs(id.index1 - 1);
  // Needed although nothing has moved: the pairs were just forgotten, and when only moved bodies
  // search, an overlap between two resting bodies would not be found again.
  MarkMoved(id.index1 - 1);
  Broad next = broad_[id.index1 - 1];
  next.reports = trigger || IsMover(*b);
  SetBroad(id.index1 - 1, next);
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
  const Body* b = Find(id);
  return b && b->trigger;
}

void PhysicsWorld::SetLayer(BodyId id, uint32_t layer) {
  if (Body* b = Find(id)) b->layer = layer;
}

uint32_t PhysicsWorld::GetLayer(BodyId id) const {
  const Body* b = Find(id);
  return b ? b->layer : 0;
}

void PhysicsWorld::SetStaysHeard(BodyId id, bool heard) {
  if (Body* b = Find(id)) b->staysHeard = heard;
}

void* PhysicsWorld::GetUser(BodyId id) const {
  const Body* b = Find(id);
  return b ? b->user : nullptr;
}

void PhysicsWorld::SetRigidState(BodyId id, const RigidState& state) {
  Body* b = Find(id);
  if (b && b->kind == BodyKind::Rigid) b->rigid = state;
}

std::optional<RigidState> PhysicsWorld::GetRigidState(BodyId id) const {
  const Body* b = Find(id);
  if (!b || b->kind != BodyKind::Rigid) return std::nullopt;
  return b->rigid;
}

// Kinematic rigid bodies count as movers too, so they look for partners even though they are not
// integrated.
bool PhysicsWorld::IsMover(const Body& b) const { return b.kind != BodyKind::Collider; }

bool PhysicsWorld::IsIntegrated(const Body& b) const { return b.kind == BodyKind::Rigid && !b.rigid.kinematic; }

bool PhysicsWorld::Matches(const Body& b, uint32_t layerMask, bool hitTriggers) const {
  // Shifting a 32-bit mask by 32 or more is undefined, so such layers are turned away before the
  // shift. Layer 3 matches a mask with bit 3 set, such as 8.
  if (!b.enabled || (b.trigger && !hitTriggers) || b.layer >= 32) return false;
  return (layerMask >> b.layer & 1u) != 0;
}

uint32_t PhysicsWorld::NextVisitStamp() const {
  // When the counter wraps to 0, old marks could equal a new stamp and hide bodies from a search.
  // Clearing them and restarting at 1 also keeps 0 meaning not visited.
  if (++visitStamp_ == 0) {
    std::fill(visitMark_.begin(), visitMark_.end(), 0);
    visitStamp_ = 1;
  }
  return visitStamp_;
}

// ---- stepping and events -----------------------------------------------------------------

void PhysicsWorld::CollectCandidates() {
  candidates_.clear();
  // Every pair that can report has a trigger or a mover on one side. Either each of those
  // looks for partners, or only the bodies that moved since the last step do, and pairs of
  // two bodies that stayed put keep last step's overlap. The fewer searches win: idle
  // trigger zones cost nothing while a few things move among them.
  auto search = [&](uint32_t slot, bool reportersOnly) {
    const Broad& mine = broad_[slot];
    // A body in one cell meets each neighbour once: no marks to keep.
    bool repeats = grid_.PlacedQueryRepeats(slot);
    uint32_t stamp = repeats ? NextVisitStamp() : 0;
    if (repeats) visitMark_[slot] = stamp;
    grid_.QueryPlaced(slot, [&](uint32_t other) {
      if (repeats) {
        if (visitMark_[other] == stamp) return;
        visitMark_[other] = stamp;
      } else if (other == slot) {
        return;
      }
      const Broad& o = broad_[other];
      if ((mine.reports || (!reportersOnly && o.reports)) && Overlaps(mine.bounds, o.bounds))
        candidates_.push_back(PairKey(slot, other));
    });
  };
  // With 2 moved bodies and 500 live reporters, 2 searches run instead of 500.
  if (moved_.size() < liveReporters_) {
    // pairs_ holds only pairs that touched. Two resting bodies whose bounds overlap without
    // touching can be left out, since their result cannot change. This must run before the moved
    // flags are cleared below.
    for (const Pair& p : pairs_)
      if (!bodies_[LowSlot(p.key)].moved && !bodies_[HighSlot(p.key)].moved) candidates_.push_back(p.key);
    for (uint32_t slot : moved_)
      if (broad_[slot].live && bodies_[slot].moved) search(slot, false);
  } else {
    for (uint32_t slot = 0; slot < broad_.size(); ++slot)
      if (broad_[slot].live && broad_[slot].reports) search(slot, true);
  }
  for (uint32_t slot : moved_) bodies_[slot].moved = false;
  moved_.clear();
  SortNearlySorted(candidates_);
  // Both sides of a pair may have searched and found it.
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
}

void PhysicsWorld::Emit(PhysicsEventKind kind, uint64_t key, Vector3 normal) {
  uint32_t a = LowSlot(key), b = HighSlot(key);
  // Trigger events name the trigger first: for slots 2 and 5 with only 5 a trigger, a becomes 5.
  // Collisions are not swapped, because the normal was computed with the lower slot as a.
  if (kind != PhysicsEventKind::CollisionEnter && !bodies_[a].trigger) std::swap(a, b);
  // Filled in place: a local copied in stalls on the store of each field.
  PhysicsEvent& e = (kind == PhysicsEventKind::CollisionEnter ? collisionEvents_ : events_).emplace_back();
  e.kind = kind;
  e.a = IdOf(a);
  e.b = IdOf(b);
  e.userA = bodies_[a].user;
  e.userB = bodies_[b].user;
  e.bIsTrigger = bodies_[b].trigger;
  e.normal = normal;
}

// The returned list is reused, so its contents last only until the next call.
const std::vector<PhysicsEvent>& PhysicsWorld::Step() {
  CollectCandidates();
  events_.clear();
  collisionEvents_.clear();
  nextPairs_.clear();
  // Walk this step's candidates and last step's pairs together, both sorted by key, so
  // each pair yields at most one event, in key order.
  size_t old = 0;
  // Solid pairs that separate end silently; only trigger pairs have an exit event.
  auto leave = [&](const Pair& p) {
    if (p.kind == PairKind::Trigger) Emit(PhysicsEventKind::Exit, p.key, {});
  };
  // If pairs 1-2 and 1-4 touched before and the candidates are 1-4 and 3-5, then 1-2 leaves, 1-4
  // counts as continuing and 3-5 as new.
  for (uint64_t key : candidates_) {
    while (old < pairs_.size() && pairs_[old].key < key) leave(pairs_[old++]);
    bool was = old < pairs_.size() && pairs_[old].key == key;
    if (was) ++old;
    const Body& a = bodies_[LowSlot(key)];
    const Body& b = bodies_[HighSlot(key)];
    PairKind kind = a.trigger || b.trigger ? PairKind::Trigger : PairKind::Contact;
    float margin = kind == PairKind::Trigger ? 0.0f : settings_.contactOffset;
    Contact contact;
    bool touching =
        kind == PairKind::Trigger ? Touches(a.world, b.world, margin) : Collide(a.world, b.world, margin, &contact);
    if (touching) {
      // Candidates are visited in key order, so the list that becomes pairs_ is already sorted for
      // the next step.
      nextPairs_.push_back({key, kind});
      if (kind == PairKind::Trigger) {
        if (!was) Emit(PhysicsEventKind::Enter, key, {});
        else if (a.staysHeard || b.staysHeard) Emit(PhysicsEventKind::Stay, key, {});
      } else if (!was) Emit(PhysicsEventKind::CollisionEnter, key, contact.normal);
    } else if (was) {
      // The bounds still overlap but the shapes no longer touch. The old entry was already passed
      // above, so the closing loop does not report it twice.
      leave({key, kind});
    }
  }
  while (old < pairs_.size()) leave(pairs_[old++]);
  pairs_.swap(nextPairs_);
  events_.insert(events_.end(), collisionEvents_.begin(), collisionEvents_.end());
  return events_;
}

}  // namespace wm

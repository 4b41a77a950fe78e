// Ref<T>: weak references by slot and generation.

#include <vector>

#include "engine_fixture.h"

namespace wm {
namespace {

using testing::EngineTest;

class Marker : public Behaviour {
  WM_COMPONENT(Marker, Behaviour)
  int value = 7;
};

using RefTest = EngineTest;

TEST_F(RefTest, RefsToARemovedObjectItsComponentsAndChildrenReadNull) {
  GameObject* root = Make("Root");
  GameObject* child = Make("Child", root);
  // These refs point to different parts of one tree, and just the root is destroyed below, so the
  // others show that removal reaches children, components and transforms.
  Ref<GameObject> rootRef(root), childRef(child);
  Ref<Marker> markerRef(child->AddComponent<Marker>());
  Ref<Transform> transformRef(&child->transform());
  EXPECT_EQ(markerRef->value, 7);
  engine.Destroy(root);
  Frames(1);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(markerRef);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(markerRef.Get(), nullptr);
  EXPECT_TRUE(markerRef == nullptr);
  // Get is the way to ask: it gives null for a removed target, while -> and * throw. The cast to
  // void marks the unused result as intended.
  EXPECT_THROW((void)markerRef->value, MissingReference);
  EXPECT_THROW((void)*childRef, MissingReference);
}

TEST_F(RefTest, ARemovedComponentReadsNullWhileItsObjectLives) {
  GameObject* go = Make("Go");
  auto* m = go->AddComponent<Marker>();
  // After the frame below the raw pointer m is no longer valid, so from then on the ref alone is
  // read.
  Ref<Marker> ref(m);
  engine.Destroy(m);
  EXPECT_TRUE(ref) << "removal waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
}

TEST_F(RefTest, AReusedSlotDoesNotBringOldRefsBack) {
  std::vector<Ref<GameObject>> old;
  for (int i = 0; i < 8; ++i) old.emplace_back(Make("Old"));
  // Get still works for each of them, because the objects are removed in the frame that follows.
  for (auto& r : old) engine.Destroy(r.Get());
  Frames(1);
  std::vector<Ref<GameObject>> fresh;
  for (int i = 0; i < 8; ++i) fresh.emplace_back(Make("New"));
  bool someSlotReused = false;
  for (auto& o : old) {
    EXPECT_FALSE(o);
    // Compares the slot index alone and leaves the generation out, so a match means a new object
    // sits where an old one was.
    for (auto& f : fresh) someSlotReused |= o.id().index == f.id().index;
  }
  EXPECT_TRUE(someSlotReused) << "the test needs a reused slot to mean anything";
  for (auto& f : fresh) EXPECT_EQ(f->name, "New");
}

TEST_F(RefTest, UnsetRefIsNullAndEqualsOnlyNull) {
  Ref<GameObject> none;
  Ref<GameObject> some(Make("Some"));
  EXPECT_FALSE(none);
  EXPECT_FALSE(ObjectId{});
  EXPECT_TRUE(none == nullptr);
  EXPECT_FALSE(some == none);
  // Two refs made separately are equal when they lead to the same object.
  EXPECT_TRUE(some == Ref<GameObject>(engine.Find("Some")));
  // A Ref<Marker> converts to a ref to its base. RefCast then goes by the real type of the
  // component, so asking for a Transform gives null and not a wrongly typed pointer.
  Ref<Component> base(Ref<Marker>(some->AddComponent<Marker>()));
  EXPECT_NE(RefCast<Marker>(base).Get(), nullptr);
  EXPECT_EQ(RefCast<Transform>(base).Get(), nullptr);
}

}  // namespace
}  // namespace wm

namespace wm {
namespace {

// An empty object with its transform: the object (transform inside), its two table slots
// (16 bytes each) and its entry in the scene's root list stay within 256 bytes.
static_assert(sizeof(GameObject) + 2 * 16 + sizeof(void*) <= 256, "an empty object grew past its budget");

}  // namespace
}  // namespace wm

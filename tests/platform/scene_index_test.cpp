// The scene queries answer from the engine's index; they must give exactly what a walk of
// the loaded scenes gives (first in scene order, active only unless asked), whatever was
// created, moved, retagged, switched off or removed in between.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/engine.h"

namespace wm {
namespace {

// Checks the engine's tag and type queries against a plain walk of the scene. The two walkers
// rebuild each answer from ForEachObject, the fixture compares both ways of asking, and the random
// test calls it after every edit. The two empty component types are a base and a class derived
// from it, so typed queries run at both levels.
class Marker : public Behaviour {
  WM_COMPONENT(Marker, Behaviour)
};
class SpecialMarker : public Marker {
  WM_COMPONENT(SpecialMarker, Marker)
};

// What the queries answered before the index: a walk in scene order.
std::vector<GameObject*> WalkTagged(Engine& e, const std::string& tag) {
  std::vector<GameObject*> out;
  e.ForEachObject([&](GameObject& go) {
    if (go.activeInHierarchy() && go.tag == tag) out.push_back(&go);
  });
  return out;
}
template <class T>
std::vector<T*> WalkTyped(Engine& e, bool includeInactive) {
  std::vector<T*> out;
  e.ForEachObject([&](GameObject& go) {
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (T* t : go.GetComponents<T>()) out.push_back(t);
  });
  return out;
}

class SceneIndexTest : public testing::EngineTest {
 protected:
  // Compares whole vectors of pointers, so a right set of objects in the wrong order fails too.
  // The trace text names the step in any failure message.
  void ExpectLikeAWalk(const std::string& when) {
    SCOPED_TRACE(when);
    // No edit in this file assigns "Nobody", so that tag covers the empty answer, where the
    // single-object query must return null.
    for (const char* tag : {"Player", "Enemy", "Untagged", "Nobody"}) {
      const auto walked = WalkTagged(engine, tag);
      EXPECT_EQ(engine.FindGameObjectsWithTag(tag), walked) << tag;
      EXPECT_EQ(engine.FindWithTag(tag), walked.empty() ? nullptr : walked.front()) << tag;
    }
    for (bool inactive : {false, true}) {
      const auto walked = WalkTyped<Marker>(engine, inactive);
      EXPECT_EQ(engine.FindObjectsOfType<Marker>(inactive), walked);
      EXPECT_EQ(engine.FindObjectOfType<Marker>(inactive), walked.empty() ? nullptr : walked.front());
      EXPECT_EQ(engine.FindObjectsOfType<SpecialMarker>(inactive), WalkTyped<SpecialMarker>(engine, inactive));
    }
  }
};

// Random edits of a small world, each followed by every query against the walk.
TEST_F(SceneIndexTest, AnswersLikeAWalkOfTheSceneAfterEveryKindOfChange) {
  // The fixed seed gives the same edits on every run, so a failing step number can be reproduced.
  std::mt19937 rng(7);
  std::vector<Ref<GameObject>> all;
  // Entries are never erased from the list, so a draw can hit a removed object. After eight failed
  // draws the result is null, which is why the cases below test it.
  auto pick = [&]() -> GameObject* {
    for (int tries = 0; tries < 8 && !all.empty(); ++tries)
      if (GameObject* go = all[rng() % all.size()].Get(); go && !go->destroyPending()) return go;
    return nullptr;
  };
  const char* tags[] = {"Player", "Enemy", "Untagged"};
  for (int step = 0; step < 600; ++step) {
    GameObject* go = pick();
    std::string what;
    switch (rng() % 9) {
      case 0:
      case 1:
        all.emplace_back(Make("n" + std::to_string(step), rng() % 2 ? go : nullptr));
        what = "create";
        break;
      case 2:
        if (go) go->tag = tags[rng() % 3];
        what = "retag";
        break;
      case 3:
        if (go) go->SetActive(!go->activeSelf());
        what = "set active";
        break;
      case 4:
        // The second draw may return the same object, a descendant or null. Null, or one roll in
        // three, asks for a move to the root.
        if (GameObject* to = pick(); go)
          go->transform().SetParent(rng() % 3 ? (to ? &to->transform() : nullptr) : nullptr);
        what = "re-parent";
        break;
      case 5:
        if (go) go->transform().SetSiblingIndex(static_cast<int>(rng() % 4));
        what = "sibling order";
        break;
      case 6:
        if (go) rng() % 2 ? (void)go->AddComponent<Marker>() : (void)go->AddComponent<SpecialMarker>();
        what = "add component";
        break;
      case 7:
        if (go && !go->components().empty()) engine.Destroy(go->components().front().get());
        what = "remove component";
        break;
      case 8:
        if (go) engine.Destroy(go);
        what = "remove object";
        break;
    }
    // Flushing at steps 0, 7, 14 and so on leaves other steps to query while removals may still be
    // pending.
    if (step % 7 == 0) engine.FlushDestroys();
    ExpectLikeAWalk("step " + std::to_string(step) + ": " + what);
    // EXPECT failures don't end the test, so this stops at the first bad step before later ones
    // bury it.
    if (HasFailure()) return;
  }
}

// A level unloading: removal hooks no longer find anything of the scenes going away.
class TagProbe : public Behaviour {
  WM_COMPONENT(TagProbe, Behaviour)
  std::vector<GameObject*>* seen = nullptr;
  void OnDisable() override { seen->push_back(engine().FindWithTag("Player")); }
};

TEST_F(SceneIndexTest, UnloadingScenesAreNotFoundFromTheirRemovalHooks) {
  std::vector<GameObject*> seen;
  engine.scenes.Register("A", [&](Engine& e, Scene&) {
    GameObject* probe = e.CreateGameObject("Probe");
    probe->AddComponent<TagProbe>()->seen = &seen;
    e.CreateGameObject("Hero")->tag = "Player";
  });
  engine.scenes.Register("Empty", [](Engine&, Scene&) {});
  ASSERT_TRUE(engine.scenes.LoadSceneNow("A"));
  EXPECT_EQ(engine.FindWithTag("Player")->name, "Hero");
  ASSERT_TRUE(engine.scenes.LoadSceneNow("Empty"));
  // One null entry means the hook ran exactly once and found nothing; an empty list would mean it
  // never ran.
  EXPECT_EQ(seen, std::vector<GameObject*>{nullptr});
  EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace wm

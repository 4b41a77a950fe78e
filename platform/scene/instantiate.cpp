#include "platform/scene/instantiate.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/scene/instantiate_tree.h"
#include "platform/scene/template.h"

namespace wm {

namespace {
// For the root of each template copy: how deep the chain of copies made by hooks of objects
// inside earlier copies is (1: made from outside any copy). Kept by object id, so a dead root never matches a new
// object; dead entries are dropped whenever the table has doubled.
struct CopyDepths {
  std::unordered_map<uint64_t, int> depthOf;
  size_t pruneAt = 64;

  static uint64_t Key(const GameObject& go) { return (uint64_t{go.id().generation} << 32) | go.id().index; }

  // The depth of the copy an object belongs to (0 outside any copy).
  int Of(const GameObject* go) const {
    for (; go; go = go->parent())
      if (auto it = depthOf.find(Key(*go)); it != depthOf.end()) return it->second;
    return 0;
  }
  void Set(Engine& engine, const GameObject& root, int depth) {
    if (depthOf.size() >= pruneAt) {
      std::erase_if(depthOf, [&](const auto& entry) {
        const ObjectId id{static_cast<uint32_t>(entry.first), static_cast<uint32_t>(entry.first >> 32)};
        return engine.objects.Get(id) == nullptr;
      });
      pruneAt = std::max<size_t>(64, 2 * depthOf.size());
    }
    depthOf[Key(root)] = depth;
  }
};

CopyDepths& DepthsOf(Engine& engine) {
  if (auto* d = engine.FindService<CopyDepths>()) return *d;
  auto d = std::make_shared<CopyDepths>();
  engine.SetService<CopyDepths>(d);
  return *d;
}

GameObject* BuildCopy(const Template& original, GameObject* parent, const Vector3* position,
                      const Quaternion* rotation) {
  Engine& engine = Engine::Current();
  if (!original.tree || original.tree->objects.empty()) {
    engine.log.Error("Instantiate: template '" + original.name + "' is not loaded");
    return nullptr;
  }
  CopyDepths& depths = DepthsOf(engine);
  const Component* maker = engine.hookComponent();
  const int depth = 1 + (maker ? depths.Of(&maker->gameObject()) : 0);
  if (depth > kInstantiateDepthLimit) {
    engine.log.Error("Instantiate: template '" + original.name + "' copied by copies more than " +
                     std::to_string(kInstantiateDepthLimit) + " deep (does it instantiate itself?); not copied");
    return nullptr;
  }
  TreeBuilder builder(engine, original.tree, parent, true);
  builder.BuildSome(builder.total());
  depths.Set(engine, *builder.object(0), depth);
  builder.LinkReferences();
  GameObject* root = builder.object(0);
  if (position) root->transform().SetPositionAndRotation(*position, *rotation);
  builder.ReleaseRoots();
  return root;
}
}  // namespace

GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, GameObject* parent) {
  return BuildCopy(original, parent, &position, &rotation);
}

GameObject* Instantiate(const Template& original, GameObject* parent) {
  return BuildCopy(original, parent, nullptr, nullptr);
}

}  // namespace wm

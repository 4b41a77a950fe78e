#include "platform/scene/instantiate.h"

#include "platform/core/engine.h"
#include "platform/scene/instantiate_tree.h"
#include "platform/scene/template.h"

namespace wm {

namespace {
GameObject* BuildCopy(const Template& original, GameObject* parent, const Vector3* position, const Quaternion* rotation) {
  Engine& engine = Engine::Current();
  if (!original.tree || original.tree->objects.empty()) {
    engine.log.Error("Instantiate: template '" + original.name + "' is not loaded");
    return nullptr;
  }
  TreeBuilder builder(engine, original.tree, parent, true);
  builder.BuildSome(builder.total());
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

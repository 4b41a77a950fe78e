/*
 * Clones an object tree by recursion. The root is created inactive, filled component by component
 * through reflection, and only then given its source's active flag. Each child is created under
 * its already copied parent and filled by the same routine.
 */
#include "missions/object_copy.h"

#include "platform/core/engine.h"

namespace wm {
namespace {

void CopyContents(const GameObject& from, GameObject& to) {
  to.tag = from.tag;
  to.layer = from.layer;
  // Position and rotation are left to the caller, which sets world values for the root and local
  // ones for children.
  to.transform().localScale = from.transform().localScale;
  for (const auto& c : from.components()) {
    const TypeInfoBase& type = c->GetType();
    if (!type.create) continue;  // abstract or engine-owned parts are not copied
    Component* copy = to.AddComponent(type);
    // Only reflected fields are carried over; other members keep what AddComponent gave them.
    for (const FieldInfo* f : type.AllFields())
      f->type->copy(f->address(copy), f->address(const_cast<Component*>(c.get())));
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) static_cast<Behaviour*>(copy)->SetEnabled(b->enabled());
  }
  for (const auto& child : from.children()) {
    GameObject* cc = Engine::Current().CreateGameObject(child->name, &to);
    cc->transform().localPosition = child->transform().localPosition;
    cc->transform().localRotation = child->transform().localRotation;
    // `to` is still inactive, so nothing below it wakes before it is complete.
    cc->SetActive(child->activeSelf());
    CopyContents(*child, *cc);
  }
}

}  // namespace

GameObject* CopyObject(const GameObject& source, Vector3 position, Quaternion rotation) {
  GameObject* root = Engine::Current().CreateGameObject(source.name);
  // Must precede CopyContents, or components could wake before their fields are copied.
  root->SetActive(false);
  root->transform().SetPositionAndRotation(position, rotation);
  CopyContents(source, *root);
  root->SetActive(source.activeSelf());
  return root;
}

}  // namespace wm

#pragma once
// Copies a live object tree: names, tags, layers, local poses, active flags,
// components with every reflected field and enabled flag. References in the
// copy still name what the original's named.

#include "platform/core/math.h"

namespace wm {

class GameObject;

/// A new root object copying `source` and its children, placed at `position` and
/// `rotation` (world). It wakes once fully copied, if `source` itself is active.
GameObject* CopyObject(const GameObject& source, Vector3 position, Quaternion rotation);

}  // namespace wm

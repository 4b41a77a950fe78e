#pragma once
// Instantiate: copies of templates and of live object trees.
//
// Rules:
// - The copy is built completely (fields, references, bindings) before anything
//   of it wakes; then Awake and OnEnable of its active parts run inside
//   Instantiate, in scene order. Start waits for the next start point as usual.
// - References that point inside the copied tree are pointed at the copies;
//   others (scene objects, assets, templates) are kept.
// - With a position and rotation the root is placed there in world space;
//   without, a template's root keeps the local pose of its file.
// - A copy keeps its original's name.

#include "platform/core/math.h"

namespace wm {

class GameObject;
class Template;

/// Deepest chain of template copies made by hooks of earlier copies (a template that
/// instantiates itself stops here with an error line instead of growing without bound).
inline constexpr int kInstantiateDepthLimit = 16;

/// A copy of a template, its root placed at a world position and rotation, under `parent` (null: scene root).
/// Null (and an error line) when the template is not loaded, or when the copy would be
/// deeper than kInstantiateDepthLimit.
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, GameObject* parent = nullptr);
/// A copy of a template under `parent`, its root at the local pose of the file.
GameObject* Instantiate(const Template& original, GameObject* parent = nullptr);

/// A copy of a live object and everything below it, every reflected field copied.
/// Under `parent` it keeps the original's local pose; without one, its world pose.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
/// A copy of a live object tree at a world position and rotation.
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);

}  // namespace wm

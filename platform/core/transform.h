#pragma once
// Transform: an object's place in the world and in the hierarchy.
//
// Local values are stored; world values are worked out through the parents.

#include "platform/core/component_base.h"
#include "platform/core/math.h"

namespace wm {

/// Which frame a Translate or Rotate is expressed in.
enum class Space { World, Self };

class Transform final : public Component {
 public:
  static constexpr const char* kTypeName = "Transform";
  const TypeInfoBase& GetType() const override;

  Vector3 localPosition;                ///< relative to the parent
  Quaternion localRotation;             ///< relative to the parent
  Vector3 localScale = Vector3::one();  ///< relative to the parent

  // World pose.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  /// World Euler angles in degrees (each 0..360).
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { localRotation = Quaternion::Euler(deg); }
  /// Scale in the world (product of the chain's scales; no skew).
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  /// Moves by delta in world space or in this object's own axes.
  void Translate(Vector3 delta, Space space = Space::Self);
  /// Rotates by Euler degrees about world axes or this object's own axes.
  void Rotate(Vector3 eulerDeg, Space space = Space::Self);
  /// Turns so forward points at target, up as close to worldUp as possible.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
  /// Rotates about a world point and axis by angle degrees (position and rotation).
  void RotateAround(Vector3 point, Vector3 axis, float angleDeg);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

  // Hierarchy (kept by the GameObject; here for the familiar calls).
  Transform* parent() const;
  /// Re-parents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const;
  /// The child at a sibling index; null when out of range.
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  /// A descendant by name, or by a path of names separated by '/'; null when none.
  Transform* Find(const std::string& path) const;
  Transform& root();
  bool IsChildOf(const Transform& other) const;
};

}  // namespace wm

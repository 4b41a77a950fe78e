#pragma once
// GarageDoorController: a trigger volume that opens the garage for the body the
// player is using - the character while on foot, the vehicle while riding - by
// the door animator's integer "door" (1 open, 0 closed).

#include "platform/core/component.h"

namespace wm {

class Animator;
class LevelManager;
class Transform;

class GarageDoorController : public Behaviour {
  WM_COMPONENT(GarageDoorController, Behaviour)

  /// The door; its object carries the door's animator. Editor-set.
  Ref<Transform> GarageDoor;

 private:
  /// The animator on GarageDoor's object, taken at start.
  Ref<Animator> anim;
  /// The level manager (object tagged "LevelManager"), looked up again whenever missing.
  Ref<LevelManager> LM;

 public:
  /// Animator parameter of the door: 1 open, 0 closed.
  static constexpr const char* kDoorParameter = "door";

  void Start() override;
  /// Opens for a qualifying body unless already open; logs "enter".
  void OnTriggerEnter(Collider& other) override;
  /// Holds the door open every physics step a qualifying body is inside; logs "stay".
  void OnTriggerStay(Collider& other) override;
  /// Closes for a qualifying body unless already closed; logs "exit".
  void OnTriggerExit(Collider& other) override;

  static void Reflect(TypeInfo<GarageDoorController>& t);

 private:
  void FindLevelManager();
  /// The character while the player is on foot, the vehicle while the player rides.
  bool Qualifies(const Collider& other);
  bool reportedNoLevelManager_ = false;
};

}  // namespace wm

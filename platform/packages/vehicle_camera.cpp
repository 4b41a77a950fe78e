/*
 * Repositions the camera from the car's pose each frame according to the current mode, which
 * ChangeCamera steps through in a cycle. Without a car the camera stays where it is.
 */
#include "platform/packages/vehicle_camera.h"

#include "platform/core/transform.h"
#include "platform/scene/type_of.h"

namespace wm {

void VehicleCamera::ChangeCamera() {
  ++cameraSwitchCount;
  // Wraps past the last mode to 0, and also catches a negative count, since the field is open to
  // reflection.
  if (cameraSwitchCount >= kModeCount || cameraSwitchCount < 0) cameraSwitchCount = 0;
  cameraMode = static_cast<VehicleCameraMode>(cameraSwitchCount);
}

void VehicleCamera::LateUpdate() {
  GameObject* car = playerCar.Get();
  if (!car) return;
  const Transform& c = car->transform();
  Transform& t = transform();
  switch (cameraMode) {
    case VehicleCameraMode::Chase:
      // Position comes first, because LookAt aims from where the camera stands.
      t.SetPosition(c.position() - c.forward() * chaseDistance + Vector3::up() * chaseHeight);
      t.LookAt(c.position());
      break;
    case VehicleCameraMode::Cockpit: t.SetPositionAndRotation(c.TransformPoint({0, 1.2f, 0.2f}), c.rotation()); break;
    case VehicleCameraMode::Bumper: t.SetPositionAndRotation(c.TransformPoint({0, 0.6f, 2.2f}), c.rotation()); break;
    case VehicleCameraMode::Top:
      t.SetPosition(c.position() + Vector3::up() * 20.0f);
      // Looking straight down, world up would be parallel to the view, so the car's forward serves
      // as the up direction.
      t.LookAt(c.position(), c.forward());
      break;
  }
}

void VehicleCamera::Reflect(TypeInfo<VehicleCamera>& t) {
  using V = VehicleCamera;
  t.Field("playerCar", &V::playerCar)
      .Field("cameraSwitchCount", &V::cameraSwitchCount)
      .Field("cameraMode", &V::cameraMode)
      .Field("chaseDistance", &V::chaseDistance)
      .Field("chaseHeight", &V::chaseHeight)
      .Method("SetPlayerCar", &V::SetPlayerCar)
      .Method("ChangeCamera", &V::ChangeCamera);
}

}  // namespace wm

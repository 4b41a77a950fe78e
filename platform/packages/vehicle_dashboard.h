#pragma once
// Vehicle package: the dashboard (speedometer, gear, controls) of the car the
// player drives. The boarding shows it and hands it the car.

#include "platform/core/component.h"
#include "platform/packages/vehicle_car_controller.h"

namespace wm {

class VehicleDashboard : public Behaviour {
  WM_COMPONENT(VehicleDashboard, Behaviour)

  /// The car shown (unset until handed one).
  Ref<VehicleCarController> vehicle;

  /// Shows this car from now on.
  void TakeThisVehicle(VehicleCarController* car) { vehicle = Ref<VehicleCarController>(car); }
  /// The shown car's speed, metres per second; 0 without one.
  float shownSpeed() const {
    VehicleCarController* car = vehicle.Get();
    return car ? car->speed() : 0.0f;
  }

  static void Reflect(TypeInfo<VehicleDashboard>& t) { t.Field("vehicle", &VehicleDashboard::vehicle); }
};

}  // namespace wm

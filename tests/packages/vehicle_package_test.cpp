// The vehicle package stand-in: the car controller driving from the input
// (as a player or a headless bot does), the vehicle camera's modes, the
// dashboard and the one settings instance.

#include <string>

#include "engine_fixture.h"
#include "platform/install.h"
#include "platform/packages/register_packages.h"
#include "platform/packages/vehicle_camera.h"
#include "platform/packages/vehicle_car_controller.h"
#include "platform/packages/vehicle_dashboard.h"
#include "platform/packages/vehicle_settings.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflection.h"

namespace wm {
namespace {

using testing::EngineTest;

/// Parameter: whether the cars carry a rigid body (else they move their transform).
class CarControllerTest : public EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  CarControllerTest() { InstallEngineModules(engine); }

  /// A car at (x, 0, 0) facing +z.
  VehicleCarController& MakeCar(float x) {
    GameObject* go = Make("Car");
    go->transform().SetPosition({x, 0, 0});
    go->AddComponent<BoxCollider>()->size = {2, 1.5f, 4};
    if (GetParam()) go->AddComponent<Rigidbody>()->useGravity = false;
    return *go->AddComponent<VehicleCarController>();
  }
  void Hold(const char* axis, float value) { engine.input.SetAxis(axis, value); }
  static float Yaw(const VehicleCarController& car) {
    float y = car.transform().eulerAngles().y;
    return y > 180 ? y - 360 : y;
  }
};

TEST_P(CarControllerTest, ThrottleDrivesOnlyAControlledCarWithItsEngineRunning) {
  VehicleCarController& driven = MakeCar(0);
  driven.SetCanControl(true);
  VehicleCarController& parked = MakeCar(10);
  VehicleCarController& stalled = MakeCar(20);
  stalled.SetCanControl(true);
  stalled.SetEngineRunning(false);
  EXPECT_TRUE(driven.engineRunning());  // taking control starts the engine
  EXPECT_FALSE(parked.engineRunning());

  Hold("Vertical", 1);
  Seconds(1.0);
  // 8 m/s² for one second: 8 m/s, about 4 m along +z.
  EXPECT_NEAR(driven.speed(), 8.0f, 0.3f);
  EXPECT_NEAR(driven.transform().position().z, 4.0f, 0.4f);
  EXPECT_NEAR(driven.velocity().x, 0.0f, 1e-4f);
  for (const VehicleCarController* still : {&parked, &stalled}) {
    EXPECT_EQ(still->speed(), 0.0f);
    EXPECT_EQ(still->transform().position().z, 0.0f);
  }

  // Losing control does not stop the engine; the car coasts down.
  driven.SetCanControl(false);
  EXPECT_TRUE(driven.engineRunning());
  Seconds(1.0);
  EXPECT_NEAR(driven.speed(), 8.0f - driven.coastDeceleration, 0.3f);
}

TEST_P(CarControllerTest, TopSpeedsHoldAndTheBrakeStopsWithoutReversing) {
  VehicleCarController& car = MakeCar(0);
  car.SetCanControl(true);
  Hold("Vertical", 1);
  Seconds(5.0);
  EXPECT_NEAR(car.speed(), car.maxSpeed, 1e-3f);

  engine.input.QueueKeyDown(KeyCode::Space);  // brake beats throttle
  Seconds(2.0);
  EXPECT_EQ(car.speed(), 0.0f);
  engine.input.QueueKeyUp(KeyCode::Space);

  Hold("Vertical", -1);
  Seconds(3.0);
  EXPECT_NEAR(car.speed(), car.maxReverseSpeed, 1e-3f);
  EXPECT_LT(car.velocity().z, 0.0f);
}

TEST_P(CarControllerTest, SteeringTurnsAMovingCarOnly) {
  VehicleCarController& car = MakeCar(0);
  car.SetCanControl(true);
  Hold("Horizontal", 1);
  Seconds(0.5);
  EXPECT_NEAR(Yaw(car), 0.0f, 1e-3f);  // no turning on the spot

  Hold("Vertical", 1);
  Seconds(1.0);
  EXPECT_GT(Yaw(car), 10.0f);  // right, toward +x
  EXPECT_GT(car.transform().position().x, 0.0f);
  // The car goes where it points.
  EXPECT_NEAR(Vector3::Dot(car.velocity().normalized(), car.transform().forward()), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(BodyOrTransform, CarControllerTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "RigidBody" : "Transform"); });

class VehiclePackageTest : public EngineTest {};

TEST_F(VehiclePackageTest, TheCameraCyclesItsModesAndACounterPastTheLastStartsFromTheFirst) {
  VehicleCamera* cam = Make("VehicleCamera")->AddComponent<VehicleCamera>();
  using enum VehicleCameraMode;
  for (VehicleCameraMode expected : {Cockpit, Bumper, Top, Chase, Cockpit}) {
    cam->ChangeCamera();
    EXPECT_EQ(cam->cameraMode, expected);
  }
  cam->cameraSwitchCount = 10;
  cam->ChangeCamera();
  EXPECT_EQ(cam->cameraMode, Chase);
  EXPECT_EQ(cam->cameraSwitchCount, 0);

  // Chase: behind and above the car, looking at it.
  GameObject* car = Make("Car");
  car->transform().SetPosition({5, 0, 5});
  cam->SetPlayerCar(car);
  Frames(1);
  Vector3 p = cam->transform().position();
  EXPECT_LT(Vector3::Distance(p, {5, cam->chaseHeight, 5 - cam->chaseDistance}), 1e-3f);
  EXPECT_GT(Vector3::Dot(cam->transform().forward(), (car->transform().position() - p).normalized()), 0.999f);
}

TEST_F(VehiclePackageTest, OneSettingsInstanceAndTheDashboardShowsTheCarItWasGiven) {
  VehicleSettings& settings = VehicleSettings::Instance();
  EXPECT_EQ(&settings, &VehicleSettings::Instance());
  EXPECT_EQ(settings.enterExitVehicleKey, KeyCode::E);
  EXPECT_FALSE(settings.keepEnginesAlive);
  EXPECT_EQ(settings.controllerType, VehicleControllerType::Keyboard);
  EXPECT_EQ(static_cast<int>(VehicleControllerType::Mobile), 1);
  EXPECT_EQ(static_cast<int>(VehicleControllerType::Custom), 2);

  InstallEngineModules(engine);
  GameObject* go = Make("Car");
  go->AddComponent<Rigidbody>()->useGravity = false;
  VehicleCarController* car = go->AddComponent<VehicleCarController>();
  VehicleDashboard* dash = Make("Dashboard")->AddComponent<VehicleDashboard>();
  EXPECT_EQ(dash->shownSpeed(), 0.0f);
  dash->TakeThisVehicle(car);
  go->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
  EXPECT_FLOAT_EQ(dash->shownSpeed(), 3.0f);
}

TEST_F(VehiclePackageTest, SettingsComeFromASceneComponentWhenThePackageFirstNeedsThem) {
  // Stored off, on an object of its own: still the scene's settings.
  GameObject* holder = Make("VehicleSettings");
  auto* scene = holder->AddComponent<VehiclePackageSettings>();
  scene->enterExitVehicleKey = KeyCode::G;
  scene->controllerType = VehicleControllerType::Mobile;
  holder->SetActive(false);
  // A script's settings go on top of the scene's.
  engine.Service<VehicleSettingsService>().overrides = [](VehicleSettings& s) { s.keepEnginesAlive = true; };

  VehicleSettings& settings = VehicleSettings::Instance();
  EXPECT_EQ(settings.enterExitVehicleKey, KeyCode::G);
  EXPECT_EQ(settings.controllerType, VehicleControllerType::Mobile);
  EXPECT_TRUE(settings.keepEnginesAlive);
  // Read once: a later change of the component is not the package's.
  scene->enterExitVehicleKey = KeyCode::H;
  EXPECT_EQ(VehicleSettings::Instance().enterExitVehicleKey, KeyCode::G);
}

TEST_F(VehiclePackageTest, SceneFilesKnowThePackageComponents) {
  RegisterPackageTypes();
  for (const char* type : {"VehicleCarController", "VehicleCamera", "VehicleDashboard", "VehiclePackageSettings"})
    EXPECT_NE(Registry::Global().Find(type), nullptr) << type;
  const TypeInfoBase* controller = Registry::Global().Find("VehicleCarController");
  ASSERT_NE(controller, nullptr);
  for (const char* field : {"canControl", "engineRunning", "maxSpeed"})
    EXPECT_NE(controller->FindField(field), nullptr) << field;
}

}  // namespace
}  // namespace wm

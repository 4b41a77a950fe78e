// Boarding and leaving the level's vehicle inside a whole level spine: the
// player looks at the car, boards through the HUD button or the key, and
// leaves through the get-out button or the key.

#include <string>
#include <vector>

#include "platform/install.h"
#include "platform/packages/vehicle_camera.h"
#include "platform/packages/vehicle_car_controller.h"
#include "platform/packages/vehicle_dashboard.h"
#include "platform/packages/vehicle_settings.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/gui.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_event_system.h"
#include "tests/level/level_fixture.h"
#include "world/Vexa_EnterExitCar.h"
#include "world/Vexa_EnterExitPlayer.h"

namespace wm {
namespace {

using testing::LevelTest;

class BoardingTest : public LevelTest {
 protected:
  /// The level with a sit-in and a get-out button, a car 1.5 m ahead of the
  /// player (its body 2 m deep, -0.25..1.25 m high) and its vehicle camera.
  /// Where the scene keeps the vehicle camera.
  enum class CameraKept { ActiveAtRoot, InactiveAtRootCarInALevel, Nowhere };

  void BuildBoarding(bool withSitInButton = true, CameraKept camera = CameraKept::ActiveAtRoot) {
    Build();
    InstallEngineModules(engine);
    SetObjectives({Objective("SitInCar", "Get in", 60), Objective("GetOutofCar", "Get out", 60),
                   Objective("Park", "Park it", 60)});

    GameObject* ui = engine.Find("UI");
    if (withSitInButton) {
      sitIn = Make("SitInCar", ui)->AddComponent<Button>();
      sitIn->gameObject().SetActive(false);
      hud->SitInCar = sitIn;
    }
    getOut = Make("GetOutOfCar", ui)->AddComponent<Button>();
    getOut->gameObject().SetActive(false);
    hud->GetOutOfCar = getOut;

    vehiclesCamera->tag = Vexa_EnterExitPlayer::kVehicleCamTag;
    if (camera != CameraKept::Nowhere) vehicleCam = vehiclesCamera->AddComponent<VehicleCamera>();
    if (camera == CameraKept::InactiveAtRootCarInALevel) {
      vehiclesCamera->SetActive(false);
      vehicle->transform().SetParent(&Make("Level2")->transform());
      // Another level's camera, stored off with its level: not the one meant.
      GameObject* otherLevel = Make("Level5");
      Make("Cam", otherLevel)->AddComponent<VehicleCamera>();
      otherLevel->SetActive(false);
    }
    dash = Make("Dashboard")->AddComponent<VehicleDashboard>();

    vehicle->transform().SetPosition({0, 0, 2.5f});
    door = Make("Door", vehicle);
    driver = Make("Driver", vehicle);
    driver->SetActive(false);
    box = vehicle->AddComponent<BoxCollider>();
    box->size = {2, 1.5f, 2};
    box->center = {0, 0.5f, 0};
    body = vehicle->AddComponent<Rigidbody>();
    body->useGravity = false;
    controller = vehicle->AddComponent<VehicleCarController>();
    controller->coastDeceleration = 0;  // a set speed stays put
    car = vehicle->AddComponent<Vexa_EnterExitCar>();
    car->Driver = driver;

    rider = player->GetComponent<Vexa_EnterExitPlayer>();
    if (!rider) rider = player->AddComponent<Vexa_EnterExitPlayer>();
    rider->TPSCamera = playerCamera;
  }

  VehicleSettings& Settings() { return VehicleSettings::Instance(); }
  void Press(const std::string& path) {
    ASSERT_TRUE(ClickPath(engine, path));
    Frames(1);  // delivered in this frame's UI phase
  }
  void Key(KeyCode k) {
    engine.input.QueueKeyDown(k);
    Frames(1);
    engine.input.QueueKeyUp(k);
    Frames(1);
  }
  /// Seats the player at once and waits out the lock-out.
  void BoardAndSettle() {
    car->Act(player);
    Seconds(car->waitTime + 0.1);
  }
  void Roll(float speed) {
    body->SetVelocity(vehicle->transform().forward() * speed);
    Frames(1);
  }
  bool Seated() const { return car->isPlayerIn && player->parent() == vehicle && !player->activeSelf(); }

  Button* sitIn = nullptr;
  Button* getOut = nullptr;
  VehicleCamera* vehicleCam = nullptr;
  VehicleDashboard* dash = nullptr;
  GameObject* door = nullptr;
  GameObject* driver = nullptr;
  BoxCollider* box = nullptr;
  Rigidbody* body = nullptr;
  VehicleCarController* controller = nullptr;
  Vexa_EnterExitCar* car = nullptr;
  Vexa_EnterExitPlayer* rider = nullptr;
};

TEST_F(BoardingTest, TheLookAheadSeesTheCarFromThePlayersOwnCapsule) {
  BuildBoarding();
  // Radius 0.5, height 2 around the player's origin: the 1 m raised ray starts on its top.
  player->AddComponent<CharacterController>();
  Seconds(2.5);
  ASSERT_NE(rider->hit2.collider.Get(), nullptr);
  EXPECT_EQ(&rider->hit2.collider->gameObject(), vehicle);
  EXPECT_TRUE(Shown(sitIn));
}

int WarningsNaming(const Engine& engine, const std::string& text) {
  int n = 0;
  for (const LogEntry& e : engine.log.entries)
    n += e.level == LogLevel::Warning && e.text.find(text) != std::string::npos;
  return n;
}

TEST_F(BoardingTest, AVehicleCameraStoredOffAtTheSceneRootIsTheCarsCamera) {
  BuildBoarding(true, CameraKept::InactiveAtRootCarInALevel);
  Seconds(2.5);
  EXPECT_EQ(car->carCamera.Get(), vehiclesCamera);  // not the one stored off with another level
  BoardAndSettle();
  ASSERT_TRUE(Seated());
  EXPECT_TRUE(vehiclesCamera->activeSelf());
  EXPECT_EQ(vehicleCam->playerCar.Get(), vehicle);
  EXPECT_EQ(WarningsNaming(engine, "vehicle camera"), 0);
  // No error line either: the fixture's TearDown fails on any.
}

TEST_F(BoardingTest, WithoutAnyVehicleCameraTheCarSaysSoOnceAtStartAndStillBoards) {
  BuildBoarding(true, CameraKept::Nowhere);
  Seconds(2.5);
  EXPECT_EQ(WarningsNaming(engine, "vehicle Vehicle: the loaded scenes hold no vehicle camera"), 1);
  BoardAndSettle();
  ASSERT_TRUE(Seated());
  car->GetOut();
  EXPECT_FALSE(car->isPlayerIn);
  EXPECT_EQ(WarningsNaming(engine, "vehicle camera"), 1);
}

TEST_F(BoardingTest, TheButtonsBoardAndLeaveSwitchingHudCamerasAndMinimap) {
  BuildBoarding();
  Seconds(2.5);                                // the level's opening fades (HUD, then the start sequence) are over
  EXPECT_FALSE(vehiclesCamera->activeSelf());  // "vexacam" is switched off at start
  EXPECT_FALSE(dash->gameObject().activeSelf());
  ASSERT_TRUE(Shown(sitIn));
  EXPECT_TRUE(playerCamera->activeSelf());

  Press("UI/SitInCar");
  EXPECT_FALSE(hud->PlayerControls->enabled());
  Seconds(0.5);
  EXPECT_FALSE(car->isPlayerIn);  // boards under the fade, 1 s after the press
  EXPECT_GT(Fader().coverFraction(), 0.3f);
  Seconds(0.55);

  ASSERT_TRUE(Seated());
  EXPECT_EQ(player->transform().localPosition, Vector3::zero());
  EXPECT_FALSE(Shown(sitIn));
  EXPECT_FALSE(playerCamera->activeSelf());  // the player's own camera goes with the player
  EXPECT_TRUE(vehiclesCamera->activeSelf());
  EXPECT_EQ(vehicleCam->playerCar.Get(), vehicle);
  EXPECT_EQ(vehicleCam->cameraMode, VehicleCameraMode::Chase);
  EXPECT_FALSE(door->activeSelf());
  EXPECT_TRUE(driver->activeSelf());
  EXPECT_TRUE(controller->canControl());
  EXPECT_TRUE(controller->engineRunning());
  EXPECT_TRUE(hud->VehicleCanvas->enabled());
  EXPECT_EQ(minimap->playerController.Get(), &vehicle->transform());
  EXPECT_EQ(minimap->playerCamera.Get(), vehiclesCamera->GetComponent<Camera>());
  EXPECT_TRUE(dash->gameObject().activeSelf());
  EXPECT_EQ(dash->vehicle.Get(), controller);
  EXPECT_EQ(lm->getPlayerState(), PlayerState::onRide);
  EXPECT_EQ(lm->ObjectiveName, "GetOutofCar");

  // The get-out button shows at once but does nothing during the lock-out.
  ASSERT_TRUE(Shown(getOut));
  Press("UI/GetOutOfCar");
  EXPECT_EQ(lm->getPlayerState(), PlayerState::onRide);
  Seconds(2.5);  // lock-out and the boarding's fade are over

  Press("UI/GetOutOfCar");
  EXPECT_EQ(lm->getPlayerState(), PlayerState::onFoot);
  EXPECT_FALSE(hud->VehicleCanvas->enabled());
  EXPECT_TRUE(hud->PlayerControls->enabled());
  EXPECT_EQ(minimap->playerController.Get(), &player->transform());
  EXPECT_EQ(minimap->playerCamera.Get(), playerCamera->GetComponent<Camera>());
  EXPECT_TRUE(door->activeSelf());
  EXPECT_EQ(lm->ObjectiveName, "Park");
  EXPECT_FALSE(Shown(getOut));
  Seconds(0.5);
  EXPECT_TRUE(Seated());  // unseated 1 s after the press, under the fade
  EXPECT_GT(Fader().coverFraction(), 0.3f);
  Seconds(0.55);

  EXPECT_FALSE(car->isPlayerIn);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_EQ(player->parent(), nullptr);
  EXPECT_TRUE(playerCamera->activeSelf());
  EXPECT_FALSE(vehiclesCamera->activeSelf());
  EXPECT_FALSE(driver->activeSelf());
  EXPECT_FALSE(controller->canControl());
  EXPECT_FALSE(controller->engineRunning());
  EXPECT_FALSE(dash->gameObject().activeSelf());
}

// Two boarding objectives in a row: a second seating would complete the second.
class LockOutTest : public BoardingTest {
 protected:
  void SetUp() override {
    BuildBoarding();
    SetObjectives({Objective("SitInCar", "Get in", 60), Objective("SitInCar", "Again", 60), Objective("Park", "", 60)});
    Frames(1);
  }
  void ExpectSeatedOnce() {
    Seconds(2.5);
    EXPECT_TRUE(Seated());
    EXPECT_EQ(lm->ObjectiveCompleted, 1);
    EXPECT_EQ(Cue("TaskSound"), 1);
  }
};

TEST_F(LockOutTest, PressingSitInTwiceWithinTheLockOutSeatsOnce) {
  Press("UI/SitInCar");
  Seconds(0.2);
  Press("UI/SitInCar");
  ExpectSeatedOnce();
}

class LockOutCase : public LockOutTest, public ::testing::WithParamInterface<float> {};

// In the lock-out (0.5 s) and once ridden (1.5 s).
TEST_P(LockOutCase, ASecondActDoesNotSeatAgain) {
  car->Act(player);
  Seconds(GetParam());
  car->Act(nullptr);  // would fall back to the level manager's Player
  ExpectSeatedOnce();
}

INSTANTIATE_TEST_SUITE_P(Gaps, LockOutCase, ::testing::Values(0.5f, 1.5f));

class SpeedCase : public BoardingTest, public ::testing::WithParamInterface<float> {};

// The key leaves below 0.5 m/s without the button's fade, state change or
// objective; the button shows (and works) only below 0.1 m/s.
TEST_P(SpeedCase, TheGetOutButtonAndTheKeyKeepTheirSpeedLimits) {
  const float speed = GetParam();
  BuildBoarding();
  Frames(1);
  BoardAndSettle();
  Roll(speed);
  EXPECT_EQ(Shown(getOut), speed < 0.1f);
  if (speed >= 0.1f) {
    car->GetOutofCar();  // as a stale press would
    EXPECT_TRUE(Seated());
    EXPECT_EQ(lm->ObjectiveName, "GetOutofCar");
  }

  body->SetVelocity(vehicle->transform().forward() * speed);
  Key(Settings().enterExitVehicleKey);
  EXPECT_EQ(Seated(), speed >= 0.5f);
  EXPECT_EQ(player->activeSelf(), speed < 0.5f);
  EXPECT_EQ(lm->getPlayerState(), PlayerState::onRide);
  EXPECT_EQ(lm->ObjectiveName, "GetOutofCar");
  EXPECT_TRUE(hud->VehicleCanvas->enabled());
  EXPECT_FALSE(Shown(getOut));
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedCase, ::testing::Values(0.05f, 0.3f, 0.7f));

TEST_F(BoardingTest, ARidingStartSeatsThePlayerBeforeTheFirstObjectiveIsTaken) {
  BuildBoarding();
  SetStartState(PlayerState::onRide);
  lm->MovePlayerToTransform = true;
  playerStart->SetPosition({8, 0, 2});
  playerStart->SetEulerAngles({0, 45, 0});
  Frames(1);

  EXPECT_TRUE(Seated());
  EXPECT_LT(Vector3::Distance(vehicle->transform().position(), {8, 0, 2}), 1e-4f);
  EXPECT_EQ(lm->getPlayerState(), PlayerState::onRide);
  EXPECT_EQ(minimap->playerController.Get(), &vehicle->transform());
  EXPECT_TRUE(hud->VehicleCanvas->enabled());
  // The "SitInCar" report came while no objective was current: it matched nothing.
  EXPECT_EQ(lm->ObjectiveName, "SitInCar");
  EXPECT_EQ(lm->ObjectiveCompleted, 0);
  EXPECT_EQ(Cue("TaskSound"), 0);
}

class LeaveCase : public BoardingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LeaveCase, ThePlayerStandsUprightAtTheGetOutPointWithTheVehiclesYaw) {
  const bool byButton = GetParam();
  BuildBoarding();
  vehicle->transform().SetEulerAngles({10, 30, 5});  // parked on a slope
  Frames(1);
  BoardAndSettle();
  Transform* point = car->getOutPosition.Get();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->gameObject().name, Vexa_EnterExitCar::kGetOutPositionName);
  EXPECT_EQ(point->parent(), &vehicle->transform());
  EXPECT_EQ(point->localPosition, Vexa_EnterExitCar::kGetOutLocalPosition);

  if (byButton) {
    Press("UI/GetOutOfCar");
    Seconds(1.05);
  } else {
    Key(Settings().enterExitVehicleKey);
  }
  ASSERT_TRUE(player->activeSelf());
  EXPECT_LT(Vector3::Distance(player->transform().position(), point->position()), 1e-3f);
  EXPECT_LT(Quaternion::Angle(player->transform().rotation(), Quaternion::Euler({0, 30, 0})), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(ByButtonOrKey, LeaveCase, ::testing::Bool());

TEST_F(BoardingTest, TheLevelManagersStateFollowsBoardingAndOnlyTheButtonSetsOnFoot) {
  BuildBoarding();
  Frames(1);
  std::vector<PlayerState> seen{lm->getPlayerState()};
  car->Act(player);
  seen.push_back(lm->getPlayerState());
  Seconds(1.1);
  car->GetOutofCar();
  seen.push_back(lm->getPlayerState());
  Seconds(1.05);
  car->Act(player);
  seen.push_back(lm->getPlayerState());
  Seconds(1.1);
  Key(Settings().enterExitVehicleKey);
  EXPECT_TRUE(player->activeSelf());
  seen.push_back(lm->getPlayerState());  // on foot, but the state still says riding
  using enum PlayerState;
  EXPECT_EQ(seen, (std::vector<PlayerState>{onFoot, onRide, onFoot, onRide, onRide}));
}

TEST_F(BoardingTest, TheLookAheadRayOffersTheSitInButton) {
  BuildBoarding();
  Frames(1);
  struct Case {
    const char* what;
    PlayerType type;
    float yaw;    // player heading, degrees
    float carZ;   // vehicle centre, metres ahead
    float bodyY;  // collider centre height, metres
    bool shown;
  };
  const Case cases[] = {
      {"third person facing the car", PlayerType::TPS, 0, 2.5f, 0.5f, true},
      {"first person facing the car", PlayerType::FPS, 0, 2.5f, 0.5f, true},
      {"first person ray passes under a raised body", PlayerType::FPS, 0, 2.5f, 1.25f, false},
      {"third person ray meets the raised body", PlayerType::TPS, 0, 2.5f, 1.25f, true},
      {"facing away", PlayerType::TPS, 180, 2.5f, 0.5f, false},
      {"car beyond reach", PlayerType::TPS, 0, 5.0f, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rider->playerType = c.type;
    player->transform().SetEulerAngles({0, c.yaw, 0});
    vehicle->transform().SetPosition({0, 0, c.carZ});
    box->center = {0, c.bodyY, 0};
    Frames(3);  // a physics step places the moved body
    EXPECT_EQ(Shown(sitIn), c.shown);
  }
}

TEST_F(BoardingTest, TheKeyBoardsAtOnceAndTheKeyboardPromptNamesIt) {
  BuildBoarding();
  rider->showGui = true;
  Seconds(2.5);
  const Screen& screen = engine.Service<Screen>();
  const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
  auto prompt = [&]() -> const GuiItem* {
    for (const GuiItem& item : RecordedGui(engine))
      if (item.kind == GuiItemKind::Label) return &item;
    return nullptr;
  };
  const GuiItem* label = prompt();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->caption, "Press ''E'' key to Get In");
  EXPECT_EQ(label->rect, (UiRect{W - W / 1.7f, H - H / 1.2f, 800, 100}));

  Settings().controllerType = VehicleControllerType::Mobile;
  Frames(1);
  EXPECT_EQ(prompt(), nullptr);
  Settings().controllerType = VehicleControllerType::Keyboard;

  // Same frame as the key: seated, no fade; the car's own check of the key
  // sees the lock-out and keeps the player in.
  engine.input.QueueKeyDown(KeyCode::E);
  Frames(1);
  EXPECT_TRUE(Seated());
  EXPECT_FALSE(Fader().isFading());
  EXPECT_EQ(lm->ObjectiveName, "GetOutofCar");
}

TEST_F(BoardingTest, WithoutASitInButtonOnlyTheKeyBoards) {
  BuildBoarding(/*withSitInButton=*/false);
  Frames(1);
  EXPECT_EQ(engine.log.Count("no button"), 1);
  Key(Settings().enterExitVehicleKey);
  EXPECT_TRUE(Seated());
}

// The rider is the player, not the level root it lives in: seating the level
// root would take the whole level (the vehicle included) out of play.
TEST_F(BoardingTest, ThePlayerInsideALevelRootBoardsAloneAndTheLevelStaysInPlay) {
  BuildBoarding();
  GameObject* level = Make("Level1");
  player->transform().SetParent(&level->transform());
  vehicle->transform().SetParent(&level->transform());
  Frames(1);
  EXPECT_EQ(rider->rootOfPlayer.Get(), player);
  Key(Settings().enterExitVehicleKey);
  EXPECT_TRUE(Seated());
  EXPECT_TRUE(level->activeSelf());
  EXPECT_TRUE(vehicle->activeInHierarchy());
}

}  // namespace
}  // namespace wm

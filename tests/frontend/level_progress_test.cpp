// The stored level progress, the level-select screen and the level chooser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/levelmanager.h"
#include "frontend/lvl.h"
#include "platform/anim/animator.h"
#include "platform/packages/app_service.h"
#include "platform/scene/assets.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/image.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

// Tests level progress through the two numbers it keeps in the engine's store: "openlevel", the
// highest unlocked level, and "key", the selected one. The base fixture registers empty scenes, so
// a scene change can be seen by name without building anything. One group of tests calls the
// static functions directly, and two derived fixtures build the level-select screen and the level
// chooser. In those, the store has to be filled before the scripts wake or start, because that is
// when they read it.
class LevelProgressTest : public testing::EngineTest {
 protected:
  LevelProgressTest() {
    for (const char* name : {"Menu", "Loading", "levelselecion", "1"})
      engine.scenes.Register(name, [](Engine&, Scene&) {});
  }
  KeyValueStore& store() { return engine.store(); }
  const std::string& scene() const { return engine.scenes.activeSceneName(); }
};

// --------------------------------------------------------------- statics

TEST_F(LevelProgressTest, SetLevelSelectsOnlyUnlockedLevels) {
  store().SetInt("openlevel", 4);
  store().SetInt("key", 2);

  // 5 is above the unlocked 4, so neither the selection nor the scene may change. The frame run
  // afterwards gives a wrongly requested load the chance to show.
  levelmanager::setLevel(5);
  Frames(1);
  EXPECT_EQ(store().GetInt("key"), 2);
  EXPECT_EQ(scene(), "");

  levelmanager::setLevel(4);
  Frames(1);
  EXPECT_EQ(store().GetInt("key"), 4);
  EXPECT_EQ(scene(), "Loading");
}

TEST_F(LevelProgressTest, SetLevelWithoutProgressRefusesEveryLevelAboveZero) {
  // A missing "openlevel" counts as 0, so even level 1 is refused, and a refusal writes no "key".
  levelmanager::setLevel(1);
  Frames(1);
  EXPECT_FALSE(store().HasKey("key"));
  EXPECT_EQ(scene(), "");
}

TEST_F(LevelProgressTest, UpdateLevelOnlyRaisesAndLogsTheNewNumber) {
  store().SetInt("openlevel", 5);
  // With 5 stored, a lower number and an equal one both leave the store and the log untouched.
  // Only 6 raises it.
  levelmanager::UpdateLevel(2);
  levelmanager::UpdateLevel(5);
  EXPECT_EQ(store().GetInt("openlevel"), 5);
  EXPECT_TRUE(engine.log.entries.empty());

  levelmanager::UpdateLevel(6);
  EXPECT_EQ(store().GetInt("openlevel"), 6);
  EXPECT_EQ(engine.log.Count("6"), 1);
}

TEST_F(LevelProgressTest, GetLevelReadsTheStoredKeyOrZero) {
  EXPECT_EQ(levelmanager::GetLevel(), 0);
  store().SetInt("key", 3);
  EXPECT_EQ(levelmanager::GetLevel(), 3);
}

// ------------------------------------------------------ level-select screen

class LevelSelectTest : public LevelProgressTest {
 protected:
  static constexpr int kButtons = 5;

  // Builds a screen of kButtons buttons, each with a face, a switched-off animator and a "Number"
  // child. A smaller iconCount leaves the later buttons without an icon. Icons are appended to the
  // member list, so a test that builds more than once must clear it in between.
  void Build(int iconCount = kButtons) {
    auto& assets = engine.Service<AssetLibrary>();
    lockSprite = assets.GetOrCreate<Sprite>("lock");
    sceneSprite = assets.GetOrCreate<Sprite>("scene-face");
    GameObject* screen = Make("LevelSelect");
    container = Make("Container", screen);
    for (int i = 0; i < kButtons; ++i) {
      GameObject* b = Make("Level" + std::to_string(i + 1), container);
      b->AddComponent<Image>()->sprite = sceneSprite;
      // Starts disabled, so an animator found enabled later was switched on by the screen as its
      // highlight.
      b->AddComponent<Animator>()->SetEnabled(false);
      Make("Number", b);
    }
    for (int i = 0; i < iconCount; ++i) icons.push_back(assets.GetOrCreate<Sprite>("icon" + std::to_string(i)));
    // The fields can be filled after the component is added because the screen first uses them in
    // the next frame, when it starts.
    manager = screen->AddComponent<levelmanager>();
    manager->container = container;
    manager->lockImage = lockSprite;
    for (auto* s : icons) manager->levelIcons.push_back(s);
  }
  GameObject& Button(int position) { return container->transform().GetChild(position)->gameObject(); }
  Sprite* Face(int position) { return Button(position).GetComponent<Image>()->sprite.Get(); }
  // Locked means both signs together: the lock sprite as the face and the number child hidden.
  bool Locked(int position) {
    return Face(position) == lockSprite && !Button(position).transform().GetChild(0)->gameObject().activeSelf();
  }
  bool Highlighted(int position) { return Button(position).GetComponent<Animator>()->enabled(); }
  // Returns zero-based positions, not level numbers.
  std::vector<int> HighlightedPositions() {
    std::vector<int> out;
    for (int p = 0; p < kButtons; ++p)
      if (Highlighted(p)) out.push_back(p);
    return out;
  }

  GameObject* container = nullptr;
  levelmanager* manager = nullptr;
  Sprite* lockSprite = nullptr;
  Sprite* sceneSprite = nullptr;
  std::vector<Sprite*> icons;
};

TEST_F(LevelSelectTest, FirstLaunchCreatesProgressAndLocksEveryLevelButTheFirst) {
  Build();
  Frames(1);

  EXPECT_EQ(store().GetInt("openlevel"), 1);
  EXPECT_EQ(store().GetInt("key"), 1);
  EXPECT_EQ(manager->level, 1);
  EXPECT_EQ(engine.log.Count("doesnt have key"), 1);
  EXPECT_EQ(Face(0), icons[0]);
  EXPECT_TRUE(Button(0).transform().GetChild(0)->gameObject().activeSelf());
  for (int p = 1; p < kButtons; ++p) EXPECT_TRUE(Locked(p)) << "position " << p;
  EXPECT_EQ(HighlightedPositions(), std::vector<int>{1});  // the button of level 2
}

TEST_F(LevelSelectTest, FirstStartResetsAStrayKeyBecauseOnlyOpenlevelIsTested) {
  // "openlevel" is absent here, so the start treats this as a first launch and overwrites the
  // stored 4 with 1.
  store().SetInt("key", 4);
  Build();
  Frames(1);
  EXPECT_EQ(store().GetInt("key"), 1);
}

// A stored "openlevel" that is no level number would lock every level: it reads as missing.
TEST_F(LevelSelectTest, AStoredOpenlevelThatIsNoLevelNumberReadsAsMissing) {
  // The writers are lambdas without captures, which convert to plain function pointers, so one
  // table can hold both integer and text writes.
  const struct {
    const char* name;
    void (*write)(KeyValueStore&);
  } cases[] = {{"-5", [](KeyValueStore& s) { s.SetInt("openlevel", -5); }},
               {"0", [](KeyValueStore& s) { s.SetInt("openlevel", 0); }},
               {"text", [](KeyValueStore& s) { s.SetString("openlevel", "abc"); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.write(store());
    // The cases share one engine. Without clearing the log, the message from an earlier case would
    // break the count of exactly one.
    engine.log.Clear();
    icons.clear();
    Build();
    Frames(1);
    EXPECT_EQ(store().GetInt("openlevel"), 1);
    EXPECT_FALSE(Locked(0));
    EXPECT_TRUE(Locked(1));
    EXPECT_EQ(engine.log.Count("stored \"openlevel\" is not a level number; read as missing"), 1);
  }
}

TEST_F(LevelSelectTest, LaterVisitKeepsTheSelectionAndHighlightsThePositionKey) {
  store().SetInt("openlevel", 3);
  store().SetInt("key", 2);
  Build();
  Frames(1);

  EXPECT_EQ(store().GetInt("key"), 2);
  EXPECT_EQ(manager->level, 2);
  EXPECT_EQ(engine.log.Count("doesnt have key"), 0);
  // With "openlevel" 3, positions 0 to 2 show their icons and positions 3 and 4 are locked.
  for (int p = 0; p < 3; ++p) EXPECT_EQ(Face(p), icons[static_cast<size_t>(p)]);
  for (int p = 3; p < kButtons; ++p) EXPECT_TRUE(Locked(p)) << "position " << p;
  // "key" is used directly as a zero-based position, so 2 highlights the third button.
  EXPECT_EQ(HighlightedPositions(), std::vector<int>{2});
}

TEST_F(LevelSelectTest, UnlockedButtonsWithoutAnIconKeepTheirSceneFace) {
  store().SetInt("openlevel", 4);
  store().SetInt("key", 1);
  // Four levels are open but only two have icons: positions 2 and 3 keep the scene's face with the
  // number showing, and position 4 is locked.
  Build(/*iconCount=*/2);
  Frames(1);

  EXPECT_EQ(Face(0), icons[0]);
  EXPECT_EQ(Face(1), icons[1]);
  for (int p : {2, 3}) {
    EXPECT_EQ(Face(p), sceneSprite);
    EXPECT_TRUE(Button(p).transform().GetChild(0)->gameObject().activeSelf());
  }
  EXPECT_TRUE(Locked(4));
}

TEST_F(LevelSelectTest, HighlightIsSkippedWhenKeyNamesTheLastLevelOrBeyond) {
  // Positions end at 4, so key 5 is the first value with no button to highlight, and 8 lies
  // further beyond.
  for (int key : {kButtons, kButtons + 3}) {
    SCOPED_TRACE(key);
    store().SetInt("openlevel", 99);  // every level won: all unlocked
    store().SetInt("key", key);
    Build();
    Frames(1);
    EXPECT_TRUE(HighlightedPositions().empty());
    for (int p = 0; p < kButtons; ++p) EXPECT_FALSE(Locked(p));
    // Removes this pass's screen, container and buttons included, before the next pass builds its
    // own.
    engine.Destroy(&manager->gameObject());
    Frames(1);
    icons.clear();
  }
}

TEST_F(LevelSelectTest, LockedButtonClickIsRefused) {
  store().SetInt("openlevel", 2);
  store().SetInt("key", 1);
  Build();
  Frames(1);
  // Level 3 is above the unlocked 2 and is refused, while level 2 below is exactly at the limit
  // and is accepted.
  manager->setupLevel(3);
  Frames(1);
  EXPECT_EQ(store().GetInt("key"), 1);
  EXPECT_NE(scene(), "Loading");

  manager->setupLevel(2);
  Frames(1);
  EXPECT_EQ(store().GetInt("key"), 2);
  EXPECT_EQ(scene(), "Loading");
}

TEST_F(LevelSelectTest, EscapeHeldGoesToMenu) {
  Build();
  Frames(1);
  // The key press is queued, so it is the following frame that sees it. The frame before lets the
  // screen start first.
  engine.input.QueueKeyDown(KeyCode::Escape);
  Frames(1);
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(LevelSelectTest, StartRestoresNormalSpeedAfterASkipFromTheFailurePopup) {
  engine.time.SetTimeScale(0.00001f);
  Build();
  Frames(1);
  EXPECT_FLOAT_EQ(engine.time.timeScale(), 1.0f);
}

// --------------------------------------------------------- level chooser

class LevelChooserTest : public LevelProgressTest {
 protected:
  // The chooser sits in front of the level roots, as in the gameplay scene, and
  // the roots start active so that "deactivated" is visible.
  lvl* Build(bool useMyKey, int32_t key, int levels = 4) {
    GameObject* holder = Make("Levels");
    // Kept inactive while the chooser is filled in. Awake runs as soon as the object is activated,
    // and it needs the list and the override to be there already.
    holder->SetActive(false);
    for (int i = 0; i < levels; ++i) roots.push_back(Make("Level" + std::to_string(i + 1)));
    auto* chooser = holder->AddComponent<lvl>();
    chooser->UseMyKey = useMyKey;
    chooser->key = key;
    for (auto* r : roots) chooser->lvls.push_back(r);
    holder->SetActive(true);  // the object loads: Awake
    return chooser;
  }
  // Returns level numbers counted from one, so they compare directly with the stored "key".
  std::vector<int> ActiveLevels() const {
    std::vector<int> out;
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i]->activeSelf()) out.push_back(static_cast<int>(i) + 1);
    return out;
  }
  std::vector<GameObject*> roots;
};

TEST_F(LevelChooserTest, OpensTheStoredLevelOrTheDesktopOverride) {
  struct Case {
    const char* name;
    bool mobile, useMyKey;
    int32_t overrideKey;
    int expected;
  };
  // The stored key is 2 in each case and the override is 3, so the level that opens tells which of
  // the two was used.
  const Case cases[] = {
      {"stored key", false, false, 3, 2},
      {"override on desktop", false, true, 3, 3},
      {"override ignored on a phone", true, true, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the previous case's roots, so the new chooser lists only its own four levels and
    // ActiveLevels looks at those alone.
    roots.clear();
    engine.Service<AppService>().isMobilePlatform = c.mobile;
    store().SetInt("key", 2);
    Build(c.useMyKey, c.overrideKey);
    EXPECT_EQ(ActiveLevels(), std::vector<int>{c.expected});
  }
}

TEST_F(LevelChooserTest, ALevelNumberOutsideTheListOpensNoLevelAndIsLogged) {
  // With four levels the valid numbers are 1 to 4, so 0 and -1 fall below the list and 5 is just
  // past its end.
  for (int32_t stored : {0, 5, -1}) {
    SCOPED_TRACE(stored);
    roots.clear();
    engine.log.Clear();
    store().SetInt("key", stored);
    Build(false, 0);
    // The roots were created active, so an empty result shows that the chooser switched them all
    // off.
    EXPECT_TRUE(ActiveLevels().empty());
    EXPECT_EQ(engine.log.Count(LogLevel::Error), 1);
  }
}

}  // namespace
}  // namespace wm

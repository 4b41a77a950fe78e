// The per-level scripts on broken or partial scene data: what is applied, what is
// reported, and that the frame goes on.

#include "platform/anim/animator.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/assets.h"
#include "level/AudioManager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scripts/Level2.h"
#include "scripts/Lvl4scr.h"
#include "scripts/Lvl6scr.h"
#include "scripts/Lvl7scr.h"
#include "scripts/lvl1scr.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

// The error count runs from the last Clear, so a test that loops over cases has to clear the log
// for each one.
class LevelScriptsFaultsTest : public testing::EngineTest {
 protected:
  int Errors() const { return engine.log.Count(LogLevel::Error); }
  AssetLibrary& assets() { return engine.Service<AssetLibrary>(); }
};

TEST_F(LevelScriptsFaultsTest, Lvl1RetexturesPairsInOrderAndReportsAShortTextureList) {
  struct Case {
    int materials, textures, retextured, errors;
  };
  // Each texture goes to the material at the same index. In {3, 1, 1, 1} the first material gets
  // t0, the other two keep "old", and the shortage gives one error, not one for each material left
  // out. In {2, 3, 2, 0} the spare texture is ignored without an error.
  for (Case c : {Case{0, 0, 0, 0}, Case{0, 2, 0, 0}, Case{3, 3, 3, 0}, Case{2, 3, 2, 0}, Case{3, 1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.materials) + " materials, " + std::to_string(c.textures) + " textures");
    engine.log.Clear();
    auto* script = Make("Level1")->AddComponent<lvl1scr>();
    Texture* old = assets().GetOrCreate<Texture>("old");
    for (int i = 0; i < c.materials; ++i) {
      // The counts are part of the name, so each case works on its own materials: m330 to m332 for
      // three and three, m230 and m231 for two and three.
      Material* m = assets().GetOrCreate<Material>("m" + std::to_string(c.materials) + std::to_string(c.textures) +
                                                   std::to_string(i));
      m->mainTexture = old;
      script->chmats.push_back(m);
    }
    for (int i = 0; i < c.textures; ++i)
      script->chtexts.push_back(assets().GetOrCreate<Texture>("t" + std::to_string(i)));
    // Both lists must be filled before this frame, because the swap is expected to be complete
    // right after it.
    Frames(1);
    for (int i = 0; i < c.materials; ++i)
      EXPECT_EQ(script->chmats[i]->mainTexture.Get(), i < c.retextured ? script->chtexts[i].Get() : old) << i;
    EXPECT_EQ(Errors(), c.errors);
    engine.Destroy(&script->gameObject());
  }
}

TEST_F(LevelScriptsFaultsTest, AMissingGameManagerIsReportedNamingTheScriptAndPlayGoesOn) {
  // The reference itself is set; what is lacking is the component on the object. This is a
  // different fault from a null field.
  GameObject* empty = Make("NotTheGameManager");
  GameObject* flag = Make("Flag");
  flag->AddComponent<Animator>()->SetEnabled(false);
  auto* four = Make("Lvl4")->AddComponent<Lvl4scr>();
  four->gamemanager = empty;
  four->flaganimator = flag;

  InstallPhysics(engine);
  GameObject* zone = Make("Finish");
  zone->AddComponent<BoxCollider>()->isTrigger = true;
  // Neither the zone nor the player is moved, so the two overlap from the first physics step and
  // there is a single entry.
  auto* six = zone->AddComponent<Lvl6scr>();
  six->gamemanager = empty;
  GameObject* player = Make("Player");
  player->tag = "Player";
  player->AddComponent<SphereCollider>();

  // Six seconds outlast the 5.5 second wait before Lvl4scr reports its win, and steps of 0.02 s
  // give the trigger regular physics checks.
  Seconds(6, 0.02f);
  EXPECT_TRUE(engine.log.Contains("Lvl4scr.gamemanager carries no GameManager"));
  EXPECT_TRUE(engine.log.Contains("Lvl6scr.gamemanager carries no GameManager"));
  EXPECT_EQ(Errors(), 2) << "each once: the win fires once, the player entered once";
}

TEST_F(LevelScriptsFaultsTest, Level2WithoutAGameManagerStillEndsItsCutscene) {
  auto* script = Make("Level2")->AddComponent<Level2>();
  GameObject* boy = Make("Boy");
  GameObject* scene = Make("CutsceneBoy");
  scene->SetActive(false);
  script->Boy = boy;
  script->CutsceneObject = scene;
  script->cutsceneTime = 1;
  Frames(1);
  script->PlayCutsceneLevel2();
  EXPECT_TRUE(scene->activeSelf());
  // Just past the one second cutsceneTime, so the end of the cutscene has run.
  Seconds(1.1);
  EXPECT_FALSE(scene->activeSelf());
  EXPECT_FALSE(boy->activeSelf());
  // One error comes from the hiding at the start and one from the showing at the end. Neither
  // stops the steps that touch only the scene's own objects.
  EXPECT_EQ(Errors(), 2) << "the controls could be neither hidden nor shown";
}

TEST_F(LevelScriptsFaultsTest, DanceGameWithoutAGameManagerKeepsPlayingAndReportsEachGapOnce) {
  GameObject* go = Make("DanceGame");
  auto* game = go->AddComponent<Lvl7scr>();
  game->gamemanager = Make("NotTheGameManager");
  auto* am = go->AddComponent<AudioManager>();
  am->SoundManagerSource = go->AddComponent<AudioSource>();
  game->AM = am;
  for (int i = 0; i < 4; ++i) {
    GameObject* b = Make("Dance" + std::to_string(i), go);
    b->AddComponent<Image>();
    game->buttons.push_back(b->AddComponent<Button>());
  }
  auto* lives = Make("Lives", go)->AddComponent<Text>();
  game->livesnscore = {lives, Make("Score", go)->AddComponent<Text>()};
  game->playeranimator = go->AddComponent<Animator>();

  // No button is pressed, and the lives text still gets down to 0, so the rounds run on without a
  // popup to show.
  Seconds(16);
  EXPECT_EQ(lives->text, "0");
  // The total is exact, so a message repeated on each round or frame would fail here.
  EXPECT_EQ(Errors(), 2);
  EXPECT_TRUE(engine.log.Contains("no HUD_PopupManager with a HUD canvas"));
  EXPECT_TRUE(engine.log.Contains("the result is not reported"));
}

}  // namespace
}  // namespace wm

/*
 * Checks a fader's queue of fades, its timing inside a single frame, and its creation from a
 * template. The first two tests queue FadeIn and FadeOut, step time and read coverFraction, where
 * 1 is fully covered and 0 is clear. The template test must register the types before loading,
 * because the JSON refers to its component by type name.
 */
#include "game/register_game.h"
#include "platform/packages/screen_fader.h"
#include "platform/scene/template.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

class ScreenFaderTest : public testing::EngineTest {
 protected:
  ColorScreenFader* Fader(float initialCover) {
    GameObject* go = Make("Fader");
    // The object is inactive while the component is added, so Awake waits for SetActive(true) and
    // sees initialCover already set.
    go->SetActive(false);
    auto* f = go->AddComponent<ColorScreenFader>();
    f->initialCover = initialCover;
    go->SetActive(true);
    return f;
  }
};

TEST_F(ScreenFaderTest, RequestsRunInOrderEachOverItsOwnDuration) {
  ColorScreenFader* f = Fader(0);
  f->FadeIn(1);
  f->FadeOut(2);  // both asked at once: the fade-out waits for the fade-in
  struct Step {
    double at;
    float cover;
  };
  for (Step s : {Step{0.5, 0.5f}, Step{1.0, 1.0f}, Step{2.0, 0.5f}, Step{3.0, 0.0f}}) {
    // Steps are absolute times but Seconds takes a span. The fade-out runs from 1 s to 3 s, so at
    // 2 s the cover is 0.5.
    Seconds(s.at - engine.time.time(), 0.01f);
    EXPECT_NEAR(f->coverFraction(), s.cover, 0.02f) << s.at;
  }
  EXPECT_FALSE(f->isFading());
}

TEST_F(ScreenFaderTest, ZeroDurationAppliesInTheNextFrameAndChainsGoOnWithinAFrame) {
  ColorScreenFader* f = Fader(1);
  f->FadeOut(0);
  EXPECT_EQ(f->coverFraction(), 1);
  Frames(1);
  EXPECT_EQ(f->coverFraction(), 0);
  f->FadeIn(0.1f);
  f->FadeOut(0.1f);
  // Of the 0.15 s, 0.1 finishes the fade-in and the left-over 0.05 carries into the fade-out
  // instead of being lost.
  Frames(1, 0.15f);  // the whole fade-in and half the fade-out
  EXPECT_NEAR(f->coverFraction(), 0.5f, 1e-4f);
}

TEST_F(ScreenFaderTest, TemplateKindAndCopy) {
  RegisterAllTypes();
  Template& square = LoadTemplate(engine, "SquareFader", R"({"objects": [{"name": "SquareFader", "children": [
      {"name": "Overlay", "components": [{"type": "ColorScreenFader", "color": [0, 0, 1, 1], "initialCover": 0.25}]}]}]})");
  Template& empty = LoadTemplate(engine, "Empty", R"({"objects": [{"name": "Nothing"}]})");
  ASSERT_EQ(FaderKindOf(square), &TypeOf<ColorScreenFader>());
  EXPECT_EQ(FaderKindOf(empty), nullptr);
  EXPECT_EQ(FindFaderOfKind(TypeOf<ColorScreenFader>()), nullptr);  // templates are not in the scene

  ScreenFader* copy = CreateFader(square);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->gameObject().name, "Overlay");
  EXPECT_EQ(static_cast<ColorScreenFader*>(copy)->color, (Color{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(copy->coverFraction(), 0.25f);  // Awake saw the template's values
  EXPECT_EQ(FindFaderOfKind(TypeOf<ColorScreenFader>()), copy);

  // A template without a fader gives null and a log line, not an exception.
  EXPECT_EQ(CreateFader(empty), nullptr);
  EXPECT_TRUE(engine.log.Contains("holds no screen fader"));
}

}  // namespace
}  // namespace wm

// Keyboard edges: down and up last exactly one frame, held in between.

#include "engine_fixture.h"

namespace wm {
namespace {

using testing::EngineTest;

class InputTest : public EngineTest {
 protected:
  struct State {
    // The three answers are compared as one value, so an edge that is missing or one too many
    // fails the same check.
    bool down, held, up;
    bool operator==(const State&) const = default;
  };
  State Read(KeyCode k) const { return {engine.input.GetKeyDown(k), engine.input.GetKey(k), engine.input.GetKeyUp(k)}; }
};

TEST_F(InputTest, PressHoldAndReleaseEdgesLastOneFrame) {
  const KeyCode k = KeyCode::F;
  // Queued events take effect in the next frame and not at the call, so each read comes after
  // Frames.
  engine.input.QueueKeyDown(k);
  Frames(1);
  EXPECT_EQ(Read(k), (State{true, true, false}));
  Frames(1);
  EXPECT_EQ(Read(k), (State{false, true, false}));
  engine.input.QueueKeyDown(k);  // a repeat while held is no new edge
  Frames(1);
  EXPECT_EQ(Read(k), (State{false, true, false}));
  engine.input.QueueKeyUp(k);
  Frames(1);
  // In the frame of the release the key already counts as not held; up and held are not true
  // together.
  EXPECT_EQ(Read(k), (State{false, false, true}));
  Frames(1);
  EXPECT_EQ(Read(k), (State{false, false, false}));
  EXPECT_EQ(Read(KeyCode::G), (State{false, false, false}));
}

TEST_F(InputTest, TapQueuedBetweenTwoFramesIsDownThenUpTheNextFrame) {
  const KeyCode k = KeyCode::Mouse0;
  // Press and release arrive in the same frame, but the release is put off by one. Applied
  // together, they would leave no frame in which the key is held.
  engine.input.QueueKeyDown(k);
  engine.input.QueueKeyUp(k);
  Frames(1);
  EXPECT_EQ(Read(k), (State{true, true, false}));
  EXPECT_TRUE(engine.input.GetMouseButtonDown(0));
  // Mouse buttons count here too, and just in the frame of the press: one frame later it is false
  // again.
  EXPECT_TRUE(engine.input.anyKeyDown());
  Frames(1);
  EXPECT_EQ(Read(k), (State{false, false, true}));
  EXPECT_FALSE(engine.input.anyKeyDown());
  Frames(1);
  EXPECT_EQ(Read(k), (State{false, false, false}));
}

TEST_F(InputTest, TwoTapsQueuedTogetherArePlayedOneAfterTheOther) {
  const KeyCode k = KeyCode::Space;
  for (int i = 0; i < 2; ++i) {
    engine.input.QueueKeyDown(k);
    engine.input.QueueKeyUp(k);
  }
  // Four queued events take four frames, one edge in each, and the fifth row shows that nothing is
  // left in the queue.
  const State expected[] = {
      {true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}, {false, false, false}};
  for (const State& s : expected) {
    Frames(1);
    EXPECT_EQ(Read(k), s) << "frame " << engine.time.frameCount();
  }
}

TEST_F(InputTest, AxesComeFromTheDriverElseFromTheKeys) {
  EXPECT_EQ(engine.input.GetAxis("Horizontal"), 0);
  engine.input.QueueKeyDown(KeyCode::D);
  Frames(1);
  EXPECT_EQ(engine.input.GetAxis("Horizontal"), 1);
  // A value set by the driver holds at once, without a frame, and hides the D key, which is still
  // down. Clearing it brings the key's 1 back.
  engine.input.SetAxis("Horizontal", -3);
  EXPECT_EQ(engine.input.GetAxis("Horizontal"), -1);  // clamped
  engine.input.ClearAxis("Horizontal");
  EXPECT_EQ(engine.input.GetAxis("Horizontal"), 1);
}

TEST_F(InputTest, KeyNamesRoundTrip) {
  for (KeyCode k : {KeyCode::Alpha1, KeyCode::F, KeyCode::Escape, KeyCode::Space, KeyCode::Mouse1}) {
    EXPECT_EQ(ParseKeyCode(KeyCodeName(k)), k) << KeyCodeName(k);
  }
  // Short forms are read as well as the full names: the digit 1 stands for Alpha1, and a
  // lower-case f for F.
  EXPECT_EQ(ParseKeyCode("1"), KeyCode::Alpha1);
  EXPECT_EQ(ParseKeyCode("f"), KeyCode::F);
  EXPECT_FALSE(ParseKeyCode("NoSuchKey").has_value());
  EXPECT_FALSE(ParseKeyCode("").has_value());
}

}  // namespace
}  // namespace wm

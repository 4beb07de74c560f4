/*
 * Feeds an Input by hand and checks what its axes and key queries give back. The fixture hands the
 * Input to an engine as a service, so a test decides with an explicit Step when the next frame
 * begins. Key presses, held virtual values and per-frame deltas all meet in GetAxis, and the tests
 * pin how these are combined, clamped and cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

struct InputAxesTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  // Must stay declared after engine, which has to exist before Provide is called. The local
  // shared_ptr ends with the lambda, so the reference relies on the engine holding its own share.
  Input& input = *[this] {
    auto in = std::make_shared<Input>();
    engine.Provide<Input>(in);
    return in.get();
  }();
};

}  // namespace

TEST_F(InputAxesTest, MovementKeysMapToAxesAndClampWithVirtualValues) {
  struct Case {
    Key key;
    const char* axis;
    float value;
  };
  const Case cases[] = {
      {Key::W, Input::kVertical, 1},     {Key::Up, Input::kVertical, 1},      {Key::S, Input::kVertical, -1},
      {Key::Down, Input::kVertical, -1}, {Key::D, Input::kHorizontal, 1},     {Key::Right, Input::kHorizontal, 1},
      {Key::A, Input::kHorizontal, -1},  {Key::Left, Input::kHorizontal, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    input.SetKey(c.key, true);
    EXPECT_FLOAT_EQ(input.GetAxis(c.axis), c.value);
    // A joystick pushed the same way does not make the player faster than full deflection.
    input.SetVirtualAxis(c.axis, c.value * 0.8f);
    // For W, 1 from the key and 0.8 from the stick would sum to 1.8; the axis still reads 1.
    EXPECT_FLOAT_EQ(input.GetAxis(c.axis), c.value);
    // Both sources are reset because the next case may use the same axis: a leftover 0.8 from Up
    // would change what S reads.
    input.SetVirtualAxis(c.axis, 0);
    input.SetKey(c.key, false);
    EXPECT_FLOAT_EQ(input.GetAxis(c.axis), 0);
  }
  // Opposite keys cancel.
  input.SetKey(Key::W, true);
  input.SetKey(Key::S, true);
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kVertical), 0);
}

TEST_F(InputAxesTest, LookDeltasLastOneFrameAndHeldValuesStay) {
  input.AddAxisDelta(Input::kRotationX, 0.5f);
  input.AddAxisDelta(Input::kRotationX, 0.25f);
  input.SetVirtualAxis(Input::kDepth, 0.3f);
  input.SetKey(Key::E, true);
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kRotationX), 0.75f);
  EXPECT_TRUE(input.GetKeyDown(Key::E));
  // Ends the frame: the summed 0.5 + 0.25 drops to 0 and E's down edge expires, while the virtual
  // 0.3 and the held key carry over.
  engine.Step(0.02f);
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kRotationX), 0);
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kDepth), 0.3f);
  EXPECT_TRUE(input.GetKey(Key::E));
  EXPECT_FALSE(input.GetKeyDown(Key::E));
  input.SetKey(Key::E, false);
  EXPECT_TRUE(input.GetKeyUp(Key::E));
  engine.Step(0.02f);
  EXPECT_FALSE(input.GetKeyUp(Key::E));
}

TEST_F(InputAxesTest, HeldValuesStayInRangeAndNonFiniteValuesAreNotTakenIn) {
  const float inf = std::numeric_limits<float>::infinity();
  // The infinity follows -7 on the same axis, so its 0 shows that a non-finite value replaces the
  // earlier -1 instead of leaving it.
  const struct {
    float given;
    float held;
  } cases[] = {{0.5f, 0.5f}, {1e30f, 1}, {-7, -1}, {inf, 0}, {-inf, 0}, {std::nanf(""), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    for (const char* axis : {Input::kRotationX, Input::kHorizontal, Input::kDepth}) {
      input.SetVirtualAxis(axis, c.given);
      EXPECT_EQ(input.GetAxis(axis), c.held) << axis;
    }
  }
  // Clears the held value so that the sum below is the deltas alone. Unlike held values, deltas
  // may pass 1.
  input.SetVirtualAxis(Input::kRotationX, 0);
  input.AddAxisDelta(Input::kRotationX, 2.5f);
  // Were a single NaN added, the sum would turn into NaN and the 2.5 would be lost.
  for (const float bad : {inf, -inf, std::nanf("")}) input.AddAxisDelta(Input::kRotationX, bad);
  EXPECT_EQ(input.GetAxis(Input::kRotationX), 2.5f);
  // Two huge but finite deltas: the second would overflow the frame's sum.
  const float huge = std::numeric_limits<float>::max();
  input.AddAxisDelta(Input::kRotationY, huge);
  input.AddAxisDelta(Input::kRotationY, huge);
  EXPECT_EQ(input.GetAxis(Input::kRotationY), huge);
}

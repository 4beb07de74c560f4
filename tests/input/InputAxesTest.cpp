#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

struct InputAxesTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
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
    EXPECT_FLOAT_EQ(input.GetAxis(c.axis), c.value);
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

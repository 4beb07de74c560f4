/*
 * Runs the camera's glide to the payment terminal and back, frame by frame. Pay records the
 * camera's local pose on the character and raises two flags; ResetCameraPosition then runs as a
 * coroutine, with true for the way out and false for the return. Pay has to come first, because
 * the return heads for the pose it recorded.
 */
#include "tests/player/PlayerWorld.h"

namespace player_test {
namespace {

struct GlideTest : PlayerTest {
  GlideTest() { Step(5); }
  void Pay() {
    // What the payment does before it glides to the terminal.
    character->PositionCamera = camera->localPosition();
    character->RotationCamera = camera->localEulerAngles();
    flags().IsMoveCameraForPay = true;
    flags().IsCheckingMethode = true;
  }
};

TEST_F(GlideTest, GlidesToTheTerminalAndBackIgnoringInput) {
  camera->SetLocalEulerAngles({10, 30, 0});
  Pay();
  const Vector3 saved = character->PositionCamera;
  const Vector3 standing = where();
  character->StartCoroutine(character->ResetCameraPosition(true));
  input->SetVirtualAxis(Input::kVertical, 1);
  // 110 frames of 0.02 s are 2.2 s, enough for the glide to finish before the poses are compared.
  for (int i = 0; i < 110; ++i) {
    input->AddAxisDelta(Input::kRotationX, 2);
    Step();
  }
  input->SetVirtualAxis(Input::kVertical, 0);
  EXPECT_EQ(where(), standing);  // neither the joystick nor the look pad worked
  EXPECT_EQ(camera->position(), counter->CameraReference->position());
  EXPECT_EQ(camera->rotation(), counter->CameraReference->rotation());
  // Arriving leaves the flag up; it drops on the return.
  EXPECT_TRUE(flags().IsMoveCameraForPay);

  character->StartCoroutine(character->ResetCameraPosition(false));
  Step(110);
  EXPECT_EQ(camera->localPosition(), saved);
  EXPECT_EQ(camera->localRotation(), Quaternion::Euler(10, 30, 0));
  EXPECT_FALSE(flags().IsMoveCameraForPay);
  EXPECT_FALSE(flags().IsCheckingMethode);
  EXPECT_EQ(character->runningRoutines(), 0);
}

TEST_F(GlideTest, TheReturnEndsEarlyNearTheSavedPose) {
  struct Case {
    float offset;
    bool endsEarly;
  };
  for (const Case c : {Case{0.003f, true}, Case{0.5f, false}}) {
    Pay();
    // Moved after Pay, so the saved pose stays put and the camera is off by just the offset: 0.003
    // is finished within 3 frames (0.06 s), 0.5 is not.
    camera->SetLocalPosition(character->PositionCamera + Vector3(c.offset, 0, 0));
    character->StartCoroutine(character->ResetCameraPosition(false));
    Step(3);
    EXPECT_EQ(character->runningRoutines() == 0, c.endsEarly) << c.offset;
    if (c.endsEarly) {
      EXPECT_EQ(camera->localPosition(), character->PositionCamera);
      EXPECT_FALSE(flags().IsMoveCameraForPay);
    } else {
      EXPECT_TRUE(flags().IsMoveCameraForPay);
      Step(110);
      EXPECT_EQ(character->runningRoutines(), 0);
    }
  }
}

}  // namespace
}  // namespace player_test

/*
 * Drives the player through virtual input and checks how walking, falling and looking change its
 * pose, then calls the VornBackend helpers for camera, ray and axes directly. Most tests read a
 * pose, feed input, step some frames and compare. A stick value set with SetVirtualAxis holds over
 * the frames until it is set back, while look deltas are added anew for each turn.
 */
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/core/StoreLayout.h"
#include "tests/player/PlayerWorld.h"
#include "vornkit/CameraTrigger.h"

namespace player_test {
namespace {

using Vornkit::Enum::CameraMods;
using Vornkit::Enum::ModeSelection;
using Vornkit::Enum::MoveDirectoin;

// Lets the body settle on the floor first.
struct MovementTest : PlayerTest {
  MovementTest() { Step(5); }
  // Average speed over the floor: the distance between the start and end points, without height,
  // divided by the time. A curved or blocked path therefore reads slower than the real pace. 20
  // frames count as 0.4 s.
  float Speed(float h, float v, int frames) {
    input->SetVirtualAxis(Input::kHorizontal, h);
    input->SetVirtualAxis(Input::kVertical, v);
    const Vector3 from = where();
    Step(frames);
    // Released before returning, or the next case would start with the stick still held.
    input->SetVirtualAxis(Input::kHorizontal, 0);
    input->SetVirtualAxis(Input::kVertical, 0);
    const Vector3 d = where() - from;
    return Vector3(d.x, 0, d.z).magnitude() / (frames * kFrame);
  }
};

TEST_F(MovementTest, AnyDeflectionWalksAtFullSpeed) {
  struct Case {
    float h, v;
  };
  // Covers a slight push, a full one, a diagonal and a negative one. The diagonal (1, 1) has
  // length 1.41, so using the raw input as velocity would make it 41% too fast.
  for (const Case c : {Case{0, 0.08f}, Case{0, 1}, Case{1, 1}, Case{-0.3f, 0}}) {
    EXPECT_NEAR(Speed(c.h, c.v, 20), character->SpeedMovement, 0.05f) << c.h << "," << c.v;
  }
  EXPECT_TRUE(body->isGrounded());
}

TEST_F(MovementTest, WalksWhereTheCameraLooksOnTheFloorPlane) {
  // Looking down at the floor still walks level and at full speed.
  camera->SetEulerAngles({50, 90, 0});
  const float y0 = where().y;
  EXPECT_NEAR(Speed(0, 1, 25), character->SpeedMovement, 0.05f);
  // Yaw 90 turns forward from +Z to +X, so 25 frames (0.5 s) of walking must show up in x and
  // leave z at 0.
  EXPECT_GT(where().x, 0.9f * character->SpeedMovement * 25 * kFrame);
  EXPECT_NEAR(where().z, 0, 1e-3f);
  EXPECT_NEAR(where().y, y0, 0.02f);
}

// Builds its own PlayerWorld so that the player can be lifted to height 30 before the first frame
// runs.
TEST(FallTest, FallsAtAConstantSpeedWithTheJoystickAtRest) {
  PlayerWorld w;
  w.player->transform().SetPosition({0, 30, 0});
  w.Step(2);
  const float a = w.where().y;
  w.Step(10);
  const float b = w.where().y;
  w.Step(10);
  const float c = w.where().y;
  const float perSecond = 9.81f;
  // 9.81 is used as a speed here, not as an acceleration: 10 frames drop 9.81 × 0.2 = 1.962 units,
  // and the next 10 drop the same.
  EXPECT_NEAR(a - b, perSecond * 10 * kFrame, 1e-3f);
  EXPECT_NEAR(b - c, a - b, 1e-3f);  // no build-up of speed
  // 200 frames are 4 s, or about 39 units at this speed, more than the 30 to the floor.
  w.Step(200);
  EXPECT_TRUE(w.body->isGrounded());
  EXPECT_NEAR(w.where().y, 0, w.body->skinWidth + 0.01f);  // the feet on the floor
}

TEST_F(MovementTest, AWallStopsTheWalk) {
  Box("Wall", {0, 1.5f, 3.5f}, {10, 3, 1});  // its face is at z = 3
  Speed(0, 1, 50);                           // would be 8 units
  // The centre plus the radius is the front of the body. The upper bound shows that it did not
  // enter the wall, the lower one that it came within 0.2 of it instead of stopping short.
  EXPECT_LE(where().z + body->radius, 3.0f + 1e-3f);
  EXPECT_GT(where().z + body->radius, 2.8f);
}

TEST_F(MovementTest, NothingMovesBeforeTheStoreHasStarted) {
  // Both start flags are cleared, because the setup leaves a store in which the player may already
  // walk.
  controller->IsStartGame = false;
  flags().IsStoreStart = false;
  input->SetVirtualAxis(Input::kVertical, 1);
  input->AddAxisDelta(Input::kRotationX, 1);
  const Vector3 from = where();
  const Quaternion look = camera->rotation();
  Step(10);
  EXPECT_EQ(where(), from);
  EXPECT_EQ(camera->rotation(), look);
}

TEST_F(MovementTest, LookSensitivityFollowsTheSettingsAndTheCheckout) {
  prefs->SetFloat(VornRef::ValueLookX, 1);
  prefs->SetFloat(VornRef::ValueLookY, 1);
  prefs->SetFloat(VornRef::ValueCashier, 0.25f);
  struct Case {
    bool locked;
    float degreesPerUnit;
  };
  // The first case takes the look settings, 1 giving 12 degrees per unit; the locked one takes the
  // cashier setting, 0.25 giving 1.5. With 2 units of input the view turns 24 and 3 degrees.
  for (const Case c : {Case{false, 12}, Case{true, 1.5f}}) {
    flags().IsLocked = c.locked;
    Step();  // sensitivities are read in the frame update
    const float yaw0 = camera->eulerAngles().y;
    const Vector3 at = where();
    input->SetVirtualAxis(Input::kVertical, 1);
    input->AddAxisDelta(Input::kRotationX, 2);
    Step();
    input->SetVirtualAxis(Input::kVertical, 0);
    // Adding 360 before fmod keeps the turn positive when the yaw wraps: from 350 to 14 is -336,
    // which becomes 24.
    EXPECT_NEAR(std::fmod(camera->eulerAngles().y - yaw0 + 360.0f, 360.0f), 2 * c.degreesPerUnit, 1e-3f) << c.locked;
    if (c.locked) {
      EXPECT_EQ(where(), at);  // the joystick does nothing at the checkout
    }
    EXPECT_FLOAT_EQ(character->SenstiveCamX, c.degreesPerUnit);
    EXPECT_FLOAT_EQ(character->SenstiveCamY, c.degreesPerUnit);
  }
}

// A damaged sensitivity or a wild look input never turns the view into NaN.
TEST_F(MovementTest, TheViewNeverTakesANonFiniteAngle) {
  struct Case {
    const char* what;
    float sensitivity;
    float delta;
  } cases[] = {{"infinite setting", INFINITY, 1},
               {"NaN setting", NAN, 1},
               {"huge input", 1, 1e38f},
               {"infinite input", 1, INFINITY}};
  // The cases share one world, so a bad angle left by one would also show in those after it.
  for (const Case& c : cases) {
    prefs->SetFloat(VornRef::ValueLookX, c.sensitivity);
    prefs->SetFloat(VornRef::ValueLookY, c.sensitivity);
    // The huge input is finite by itself, but 1e38 times 12 degrees per unit exceeds the float
    // range and becomes infinite, so checking the raw input alone would miss it.
    input->AddAxisDelta(Input::kRotationX, c.delta);
    input->AddAxisDelta(Input::kRotationY, c.delta);
    Step(3);
    const Quaternion q = camera->rotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << c.what;
  }
}

TEST_F(MovementTest, LookingUpHasNoLimitAndRollsTheViewOver) {
  // 0.5 × 12 = 6 degrees per unit; 20 units is 120 degrees up.
  input->AddAxisDelta(Input::kRotationY, 1);
  // The first unit is just 6 degrees, to settle the sign before the view rolls over.
  Step();
  EXPECT_GT(camera->forward().y, 0);  // positive is up
  input->AddAxisDelta(Input::kRotationY, 19);
  Step();
  // At 120 degrees of pitch both up.y and forward.z are cos 120 = -0.5.
  EXPECT_LT(camera->up().y, 0);       // upside down
  EXPECT_LT(camera->forward().z, 0);  // and looking backwards
  EXPECT_EQ(camera->localPosition(), Vector3(0, game::StoreLayout::kEyeHeight, 0));
}

TEST_F(MovementTest, TheLookGivesTheCameraItsTriggerBody) {
  Step(2);
  auto* trigger = camera->gameObject().GetComponent<CameraTrigger>();
  ASSERT_NE(trigger, nullptr);
  // Several frames have run by now, so a look that added the component again each time would show
  // more than one.
  EXPECT_EQ(camera->gameObject().GetComponents<CameraTrigger>().size(), 1u);
  auto* sphere = camera->gameObject().GetComponent<SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger);
  auto* rb = camera->gameObject().GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_TRUE(rb->isKinematic);
}

TEST_F(MovementTest, AnUnknownCameraModeLogsAndLeavesTheCamera) {
  const Quaternion before = camera->rotation();
  // Leaves a turn waiting in the input, so that an unknown mode falling through to a look would
  // change the rotation.
  input->AddAxisDelta(Input::kRotationX, 3);
  // 9 is cast in from outside the modes used here; the call must log it and return with the camera
  // unturned.
  VornBackend::CameraLooking(*camera, *camera, 0, 6, 6, {}, static_cast<CameraMods>(9));
  EXPECT_TRUE(engine.log().Contains("Unsupported camera mode!"));
  EXPECT_EQ(camera->rotation(), before);
}

TEST_F(MovementTest, SmoothedModesMoveAFractionOfTheWay) {
  GameObject& target = scene.Create("Target");
  target.transform().SetPosition({10, 0, 10});
  GameObject& cam = scene.Create("Follower");
  Step();  // a frame time for the next call
  const float dt = engine.time().deltaTime;
  VornBackend::CameraLooking(target.transform(), cam.transform(), 5, 0, 0, {0, 2, 0}, CameraMods::tps);
  const float t = dt * 5;
  // The goal is the target's position plus the offset, (10, 2, 10), and the follower starts at the
  // origin. With a frame of 0.02 s, t is 0.1 and the result is (1, 0.2, 1).
  EXPECT_EQ(cam.transform().position(), Vector3(10 * t, 2 * t, 10 * t));
  // The rotation covers the same fraction, from no rotation towards a pitch of 34 degrees.
  EXPECT_EQ(cam.transform().rotation(), Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(34, 0, 0), t));
}

TEST_F(MovementTest, TheTargetRaySkipsLayersAndReportsNothingAsAnEmptyRecord) {
  Box("Small box", {0, 1.6f, 3}, {1, 1, 1}, 6);
  Box("Behind", {0, 1.6f, 5}, {1, 1, 1});
  Box("Left", {-3, 1.6f, 0}, {1, 1, 1});
  // No frame runs between placing the boxes and casting the rays, so physics has to be told of the
  // new positions here.
  physics->SyncTransforms();
  struct Case {
    MoveDirectoin mode;
    int skip;
    const char* hit;  // null: nothing
  };
  // The skip argument is a bit mask of layers to ignore: 1 << 6 drops the small box and reveals
  // the one behind it, and adding bit 0 drops that one too.
  const Case cases[] = {{MoveDirectoin::Forward, 0, "Small box"},
                        {MoveDirectoin::Forward, 1 << 6, "Behind"},
                        {MoveDirectoin::Forward, (1 << 6) | 1, nullptr},
                        {MoveDirectoin::Left, 0, "Left"},
                        {MoveDirectoin::Right, 0, nullptr},
                        {MoveDirectoin::Forback, 0, nullptr}};
  for (const Case& c : cases) {
    const RaycastHit hit = VornBackend::IsArrivedTarget(*camera, c.mode, 6, {}, c.skip);
    if (c.hit) {
      ASSERT_TRUE(hit) << c.hit;
      EXPECT_EQ(hit.gameObject()->name, c.hit);
    } else {
      // A miss is told by its null collider; the zero point alone could also be a real place.
      EXPECT_EQ(hit.collider, nullptr);
      EXPECT_EQ(hit.point, Vector3::zero());
    }
  }
}

TEST_F(MovementTest, InputAxisReadsTheNamedAxes) {
  input->SetVirtualAxis(Input::kHorizontal, 0.25f);
  input->SetVirtualAxis(Input::kVertical, -0.5f);
  input->SetVirtualAxis(Input::kDepth, 0.75f);
  input->AddAxisDelta(Input::kRotationX, 3);
  input->AddAxisDelta(Input::kRotationY, -4);
  EXPECT_EQ(VornBackend::InputAxis(*input, ModeSelection::movement), Vector3(0.25f, -0.5f, 0.75f));
  // Rotation takes x and y from the look axes but still z from the depth axis, hence 0.75 in both
  // modes.
  EXPECT_EQ(VornBackend::InputAxis(*input, ModeSelection::rotation), Vector3(3, -4, 0.75f));
  EXPECT_EQ(VornBackend::InputAxis(*input, static_cast<ModeSelection>(5)), Vector3::zero());
}

}  // namespace
}  // namespace player_test

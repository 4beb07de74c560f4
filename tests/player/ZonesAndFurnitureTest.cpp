/*
 * Builds small scenes with doors, a dumpster and a cashier zone on top of the player test world,
 * runs frames, and checks what the components did to transforms, clips, sounds and flags. Tests
 * move simulated time with Step and Seconds, so where a toggle falls between frames is part of
 * what is tested. The door tests call the component directly, while the dumpster and cashier tests
 * also push the virtual vertical axis so that the player walks into a zone. The dumpster and
 * cashier fixtures step the world once their objects stand, so their tests begin with components
 * that have started.
 */
#include <cmath>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "game/core/VornAudioManager.h"
#include "game/player/Dumpset.h"
#include "tests/player/PlayerWorld.h"
#include "vornkit/Door.h"

namespace player_test {
namespace {

float Yaw(const GameObject& o) { return o.transform().localEulerAngles().y; }
// The shortest way round between two yaws, from 0 to 180 degrees: 350 and 10 give remainder(340,
// 360) = -20, so 20. A plain difference would fail where a yaw of -90 is read back as 270.
float AngleDiff(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

struct DoorTest : PlayerTest {
  // The child goes in before the component, so the door has its children from the moment it is
  // added. The name has to be given here as well, because the swing is taken from it.
  GameObject& Door(const std::string& name, const char* child = nullptr) {
    GameObject& o = scene.Create(name);
    if (child) scene.Create(child, &o.transform());
    o.AddComponent<::Door>();
    return o;
  }
};

TEST_F(DoorTest, SwingsByItsName) {
  struct Case {
    const char* name;
    float swing;
  };
  // "Door+Left" and "DOOR+" share one swing, so letter case makes no difference there. From the
  // starting yaw of 20 the four doors must end at 110, 110, -70 and 200.
  for (const Case c : {Case{"Door+Left", 90}, Case{"DOOR+", 90}, Case{"doorRight", -90}, Case{"DoorOpener", 180}}) {
    GameObject& o = Door(c.name);
    o.transform().SetLocalEulerAngles({0, 20, 0});
    // One frame for the door to start, so TargetRotation can be checked before CheckDoor replaces
    // the name it came from.
    Step();
    auto& door = *o.GetComponent<::Door>();
    EXPECT_FLOAT_EQ(door.TargetRotation, c.swing) << c.name;
    door.CheckDoor();
    EXPECT_EQ(o.name, "dooropen");
    Seconds(0.35f);
    EXPECT_GT(AngleDiff(Yaw(o), 20), 5) << c.name;  // on its way
    Seconds(0.5f);
    EXPECT_NEAR(AngleDiff(Yaw(o), 20 + c.swing), 0, 1e-2f) << c.name;
    door.CheckDoor();
    EXPECT_EQ(o.name, "doorclose");
    Seconds(0.8f);
    EXPECT_NEAR(AngleDiff(Yaw(o), 20), 0, 1e-2f) << c.name;
  }
}

TEST_F(DoorTest, AToggleBeforeItsFirstFrameStillSwings) {
  GameObject& o = Door("Door+New");
  // No frame has run yet and this call also overwrites the name, so the 90 has to be taken from
  // "Door+New" before the name is gone.
  o.GetComponent<::Door>()->CheckDoor();
  Seconds(1);
  EXPECT_NEAR(AngleDiff(Yaw(o), 90), 0, 1e-2f);
  EXPECT_FLOAT_EQ(o.GetComponent<::Door>()->TargetRotation, 90);  // its start did not re-aim it by the new name
}

TEST_F(DoorTest, TheSignDoorOpensAndClosesTheStoreWithItsSound) {
  GameObject& sign = Door("DoorEntrance", "CloseStatus");
  GameObject& plain = Door("doorStaff", "Handle");
  GameObject& bare = Door("doorBare");
  GameObject& signSound = Sound("Crafting Metallic item 5");
  GameObject& openSound = Sound("openDoorSound");
  GameObject& closeSound = Sound("doorCloseSound");
  auto playing = [](GameObject& o) { return o.GetComponent<AudioSource>()->isPlaying(); };
  Step();
  ASSERT_TRUE(flags().IsClosed);

  bare.GetComponent<::Door>()->CheckDoor();
  EXPECT_TRUE(flags().IsClosed);  // a door without children is silent and leaves the store alone
  EXPECT_FALSE(playing(openSound) || playing(signSound));

  // A child with a name other than CloseStatus gives the door its two sounds but no hold on the
  // store's state.
  plain.GetComponent<::Door>()->CheckDoor();
  EXPECT_TRUE(flags().IsClosed);
  EXPECT_TRUE(playing(openSound));
  plain.GetComponent<::Door>()->CheckDoor();
  EXPECT_TRUE(playing(closeSound));

  sign.GetComponent<::Door>()->CheckDoor();
  EXPECT_FALSE(flags().IsClosed);
  EXPECT_TRUE(playing(signSound));
  // Lets the swing end before the sign door is toggled back; the first door test shows that a
  // swing is over within 0.85 s.
  Seconds(1);
  sign.GetComponent<::Door>()->CheckDoor();
  EXPECT_TRUE(flags().IsClosed);
}

// A dumpster with two lid halves that tilt open by their clips.
struct DumpsterTest : PlayerTest {
  Dumpset* lid = nullptr;
  GameObject* caps[2] = {};
  DumpsterTest() {
    GameObject& dumpster = scene.Create("Dumpster");
    dumpster.transform().SetPosition({0, 0, -8});
    lid = &dumpster.AddComponent<Dumpset>();
    for (int i = 0; i < 2; ++i) {
      caps[i] = &scene.Create(i == 0 ? "LidLeft" : "LidRight", &dumpster.transform());
      auto& anim = caps[i]->AddComponent<Animation>();
      auto open = std::make_shared<AnimationClip>("OpenLid");
      // The keys turn the half from 0 to -100 degrees about x in half a second, and CloseLid01
      // runs the same turn backwards. The one-second waits in the tests outlast either clip.
      open->Add("", AnimationProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {0.5f, {-100, 0, 0}}});
      auto close = std::make_shared<AnimationClip>("CloseLid01");
      close->Add("", AnimationProperty::LocalEulerAngles, {{0, {-100, 0, 0}}, {0.5f, {0, 0, 0}}});
      anim.AddClip(open);
      anim.AddClip(close);
      lid->BodyCap.push_back(&caps[i]->transform());
    }
    // Both halves are listed in BodyCap and have their clips before this first frame, so the lid
    // starts complete.
    Step();
  }
  // An empty result stands for no current clip; the walking test loops on it until the lid reacts.
  std::string Clip(int i) const {
    const AnimationClip* c = caps[i]->GetComponent<Animation>()->currentClip();
    return c ? c->name : "";
  }
  // Compares whole rotations, because an x angle beyond 90 degrees can be read back as a different
  // set of Euler angles for the same pose.
  bool Tilted(int i, float degrees) const {
    return Quaternion::Angle(caps[i]->transform().localRotation(), Quaternion::Euler(degrees, 0, 0)) < 0.5f;
  }
};

TEST_F(DumpsterTest, OpensAtTheEndOfTheFrame) {
  // The request marks the lid busy at once, but the clips start only when Step finishes the frame.
  // The busy mark drops in that same frame, while the tilt itself still has most of its half
  // second to run.
  lid->OpenBox(true);
  EXPECT_TRUE(lid->IsBussy);
  EXPECT_EQ(Clip(0), "");
  Step();
  EXPECT_FALSE(lid->IsBussy);
  EXPECT_EQ(Clip(0), "OpenLid");
  EXPECT_EQ(Clip(1), "OpenLid");
  Seconds(1);
  EXPECT_TRUE(Tilted(0, -100));
  EXPECT_TRUE(Tilted(1, -100));
}

TEST_F(DumpsterTest, OpenAndCloseInOneFrameLeaveItClosed) {
  lid->OpenBox(true);
  // The later request must win for both halves; if the first one still played, they would stand at
  // -100 degrees after the wait.
  lid->OpenBox(false);
  Seconds(1);
  EXPECT_EQ(Clip(0), "CloseLid01");
  EXPECT_EQ(Clip(1), "CloseLid01");
  EXPECT_TRUE(Tilted(0, 0));
  EXPECT_TRUE(Tilted(1, 0));
  EXPECT_FALSE(lid->IsBussy);
}

TEST_F(DumpsterTest, TheTrashZoneOpensTheLidWhileThePlayerIsInside) {
  // Centred on z = -4 and two units deep, the zone reaches from -5 to -3, which is where the -5 of
  // the last check comes from.
  Box("TriggerTrash", {0, 1, -4}, {4, 2, 2}, 0, true);
  camera->SetEulerAngles({0, 180, 0});  // walk towards -Z
  input->SetVirtualAxis(Input::kVertical, 1);
  // Both loops stop after 100 steps, so a lid that never reacts ends in a failed expectation
  // instead of a hang.
  for (int i = 0; i < 100 && Clip(0).empty(); ++i) Step();
  EXPECT_EQ(Clip(0), "OpenLid");
  for (int i = 0; i < 100 && Clip(0) == "OpenLid"; ++i) Step();
  input->SetVirtualAxis(Input::kVertical, 0);
  EXPECT_EQ(Clip(0), "CloseLid01");
  EXPECT_LT(where().z, -5);  // the zone is behind the player now
}

// The cashier zone lies ahead, between the player and the counter; the counter
// holds the player at (0, 0.9, 6) inside it.
struct CashierWorld : PlayerWorld {
  CashierWorld() {
    Box("CashierTrigger", {0, 1, 6}, {4, 2, 2}, 0, true);
    counter->FlyOut->SetLocalPosition({0, 1, -6});
    // The click source is found by the audio manager's type.
    scene.Create("AudioManager").AddComponent<VornAudioManager>().ClickSound =
        Sound("Click").GetComponent<AudioSource>();
    Step(3);
  }
  // Walks towards +Z until the cashier position is taken, at most 3 s.
  void WalkIn() {
    input->SetVirtualAxis(Input::kVertical, 1);
    for (int i = 0; i < 150 && !flags().IsLocked; ++i) Step();
    input->SetVirtualAxis(Input::kVertical, 0);
    // One more frame with the axis at rest, so the checks see the player after the input has
    // ended.
    Step();
  }
};

// The world is kept apart from the test class so that a test can build further worlds as plain
// locals, which a class derived from ::testing::Test does not allow.
struct CashierTest : ::testing::Test, CashierWorld {};

TEST_F(CashierTest, EnteringTakesTheCashierPositionAndTheButtonLeavesIt) {
  // Starts with the eraser out, so that taking the position has something to put away and leaving
  // it has something to give back.
  character->SetEraser(true);
  WalkIn();
  ASSERT_TRUE(flags().IsLocked);
  EXPECT_TRUE(counter->IsLocked);
  EXPECT_TRUE(Shown(linker->LeaveCash));
  EXPECT_FALSE(ui->PanelJoystick->activeSelf());
  EXPECT_FALSE(eraser->activeSelf());
  EXPECT_FALSE(flags().IsEraser);
  // This text stays "true" while the IsEraser flag is off; after the button is pressed the eraser
  // is expected back.
  EXPECT_EQ(character->STINGCONTROLLER->ModeActiveErased, "true");
  // Held at the standing point with the body out of the world.
  EXPECT_EQ(where(), Vector3(0, 0.9f, 6));
  EXPECT_FALSE(body->enabled);
  const Vector3 facing = camera->eulerAngles();
  EXPECT_NEAR(facing.x, 7.937f, 1e-2f);
  // Yaw is read in the range 0 to 360, so a turn of -60.583 degrees shows as 299.417.
  EXPECT_NEAR(facing.y, 360 - 60.583f, 1e-2f);

  input->SetVirtualAxis(Input::kVertical, 1);
  Step(10);
  input->SetVirtualAxis(Input::kVertical, 0);
  EXPECT_EQ(where(), Vector3(0, 0.9f, 6));  // the joystick does nothing here

  ASSERT_TRUE(linker->LeaveCash->Press());
  EXPECT_FALSE(flags().IsLocked);
  EXPECT_FALSE(counter->IsLocked);
  EXPECT_EQ(where(), Vector3(outOfCash->position().x, 0.9f, outOfCash->position().z));  // height kept
  EXPECT_TRUE(eraser->activeSelf());
  EXPECT_TRUE(flags().IsEraser);
  EXPECT_TRUE(body->enabled);
  EXPECT_TRUE(ui->PanelJoystick->activeSelf());
  EXPECT_TRUE(ui->PanelController->activeSelf());
  EXPECT_FALSE(Shown(linker->LeaveCash));
  EXPECT_TRUE(scene.Find("Click")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_NEAR(camera->eulerAngles().y, 71.944f, 1e-2f);

  // Back in again: the position can be taken once more.
  Step(5);
  const Vector3 at = where();
  // Leaving turned the camera to a yaw of about 72 degrees, so pushing forward would miss the
  // zone. Aiming at the camera's own height keeps the view level.
  LookAt({0, camera->position().y, 6});
  WalkIn();
  EXPECT_TRUE(flags().IsLocked);
  // A second visit must not add a second listener, or one press would run the leaving code twice.
  EXPECT_EQ(linker->LeaveCash->onClick.listenerCount(), 1);
  EXPECT_NE(where(), at);
}

TEST_F(CashierTest, EnteringWithABoxChangesNothing) {
  struct Case {
    bool small, big;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    // A new world for each case, so neither the flags nor the distance walked carry over from the
    // one before.
    CashierWorld t;
    t.flags().IsHoldingBox = c.small;
    t.flags().IsHoldingBigBox = c.big;
    t.input->SetVirtualAxis(Input::kVertical, 1);
    t.Step(100);  // two seconds at 8 units a second: through the zone
    EXPECT_FALSE(t.flags().IsLocked);
    EXPECT_FALSE(t.counter->IsLocked);
    EXPECT_FALSE(Shown(t.linker->LeaveCash));
    EXPECT_TRUE(t.body->enabled);
    // The zone ends at z = 7, so a player beyond 10 was not held anywhere in it.
    EXPECT_GT(t.where().z, 10);  // walked on through the zone
  }
}

}  // namespace
}  // namespace player_test

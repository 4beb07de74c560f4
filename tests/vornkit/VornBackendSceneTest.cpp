/*
 * Checks the VornBackend functions that act on a live scene: ground and obstacle probes, movement,
 * transform copies, look-ups, paths, and timed or immediate removal. The fixture builds an engine
 * without a window and registers physics, input and navigation with it before creating a floor
 * that both collides and can be walked on. Tests place objects, call one function and compare the
 * result. Where an effect depends on time, a test either sets the engine's clock by hand or runs
 * frames, and removed objects are checked after a frame has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "vornkit/ReferenceCourotine.h"
#include "vornkit/VornBackend.h"
#include "vornkit/VornCharacter.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Vornkit::Enum::FindingMode;
using Vornkit::Enum::ModeTransform;

namespace {

// Compares each axis by itself, so a failure shows which one is off. Path tests pass a wider
// tolerance.
void ExpectNear(Vector3 got, Vector3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// A headless engine with physics, input and navigation over a 20 x 20 floor
// whose top is at y = 0.
struct VornBackendSceneTest : ::testing::Test {
  // Seconds per frame, so 50 steps make one second.
  static constexpr float kFrame = 0.02f;
  // Has to stay the first member: the scene reference and the physics world below are initialised
  // from it.
  engine::Engine engine{engine::EngineConfig{7, false}};
  engine::Scene& scene = engine.scene();
  std::shared_ptr<engine::PhysicsWorld> physics = std::make_shared<engine::PhysicsWorld>(engine);
  std::shared_ptr<engine::Input> input = std::make_shared<engine::Input>();
  std::shared_ptr<engine::NavMeshSystem> nav = std::make_shared<engine::NavMeshSystem>();

  VornBackendSceneTest() {
    // The systems are provided before the floor is made, so its collider and navigation source are
    // added to an engine that already has them.
    engine.Provide<engine::PhysicsWorld>(physics);
    engine.Provide<engine::Input>(input);
    engine.Provide<engine::NavMeshSystem>(nav);
    // Centred at -0.5 and 1 high, so the top is at 0; it reaches from -10 to 10 along x and z.
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // Same size as the collider, so the walkable area matches the solid floor.
    floor.AddComponent<engine::NavMeshSource>().size = {20, 1, 20};
  }

  GameObject& Object(const std::string& name, Vector3 at) {
    GameObject& o = scene.Create(name);
    o.transform().SetPosition(at);
    return o;
  }
  GameObject& Box(const std::string& name, Vector3 at, Vector3 size = Vector3::one()) {
    GameObject& o = Object(name, at);
    o.AddComponent<engine::BoxCollider>().size = size;
    return o;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
};

}  // namespace

TEST_F(VornBackendSceneTest, GroundIsWithinATenthBelow) {
  struct Case {
    float height;
    bool grounded;
  };
  // The points have no collider, so those left over from earlier cases cannot be mistaken for
  // ground.
  const Case cases[] = {{0.05f, true}, {0.09f, true}, {0.2f, false}, {3, false}};
  for (const Case& c : cases) {
    GameObject& point = Object("Point", {2, c.height, 2});
    EXPECT_EQ(VornBackend::IsGrounded(point.transform()), c.grounded) << c.height;
  }
}

TEST_F(VornBackendSceneTest, ObstacleFacingLooksOneUnitAhead) {
  // The wall is 0.2 thick, so its near face is at z = 4.9: 0.7 ahead of Near but 2.9 ahead of Far.
  // Away stands where Near does and differs only in looking the other way.
  Box("Wall", {0, 1, 5}, {4, 2, 0.2f});
  GameObject& near = Object("Near", {0, 1, 4.2f});
  GameObject& far = Object("Far", {0, 1, 2});
  GameObject& away = Object("Away", {0, 1, 4.2f});
  away.transform().SetEulerAngles({0, 180, 0});
  EXPECT_TRUE(VornBackend::IsObstacleFacing(near.transform()));
  EXPECT_FALSE(VornBackend::IsObstacleFacing(far.transform()));
  EXPECT_FALSE(VornBackend::IsObstacleFacing(away.transform()));
}

TEST_F(VornBackendSceneTest, RayLookUpComparesTheNameOrTheTag) {
  GameObject& crate = Box("Crate", {0, 1, 3});
  crate.tag = "Goods";
  GameObject& eye = Object("Eye", {0, 1, 0});
  struct Case {
    float distance;
    const char* type;
    FindingMode mode;
    bool found;
  };
  // The crate's near face is at z = 2.5, within a reach of 5 but not of 1. The middle cases give a
  // name in tag mode and a tag in name mode, so a look-up that accepted either would fail.
  const Case cases[] = {{5, "Crate", FindingMode::withName, true},
                        {5, "Goods", FindingMode::WithTag, true},
                        {5, "Goods", FindingMode::withName, false},
                        {5, "Crate", FindingMode::WithTag, false},
                        {1, "Crate", FindingMode::withName, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.distance));
    engine::Collider* hit = VornBackend::FindRayCheckingColliders(c.distance, c.type, eye.transform(), c.mode);
    EXPECT_EQ(hit, c.found ? crate.GetComponent<engine::Collider>() : nullptr);
  }
}

TEST_F(VornBackendSceneTest, ManagementSweepFindsThePlayerWithinTwentyDegrees) {
  struct Case {
    float yawToTarget;  // degrees from the sweeper's facing, seen from the sweep's start
    const char* tag;
    bool marker;
    bool found;
  };
  // Either the Player tag or the VornCharacter component is enough, as the -19 case shows with an
  // untagged target. The box adds roughly 4 degrees on each side as seen from 6 units, so at 35
  // degrees it still lies clear of a 20-degree limit.
  const Case cases[] = {{0, "Player", false, true},
                        {15, "Player", false, true},
                        {-19, "Untagged", true, true},
                        {0, "Untagged", false, false},
                        {35, "Player", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yawToTarget);
    GameObject& sweeper = Object("Sweeper", {0, 0, -6});
    // The sweep starts 1 up and 2 ahead of the sweeper, here at (0, 1, -4). The target is placed
    // around that point, not around the sweeper, or the angles in the table would not hold.
    const Vector3 start = sweeper.transform().position() + Vector3{0, 1, 2};
    const Vector3 at = start + Quaternion::Euler(0, c.yawToTarget, 0) * Vector3{0, 0, 6};
    GameObject& target = Box("Target", at, {0.6f, 2, 0.6f});
    target.tag = c.tag;
    if (c.marker) target.AddComponent<Vornkit::Helper::VornCharacter>();
    EXPECT_EQ(VornBackend::CheckingManagementDistination(sweeper.transform()), c.found);
    scene.Destroy(target);
    scene.Destroy(sweeper);
    // Runs a frame so the destroyed target is gone before the next case; a Player left over from
    // one case could make a later one succeed.
    Steps(1);
  }
}

TEST_F(VornBackendSceneTest, RigidbodyWalksWhereTheJoystickPointsAndRestsOnTheGround) {
  // A height of 0.05 is close enough to the floor to count as grounded.
  GameObject& body = Object("Body", {0, 0.05f, 0});
  auto& rb = body.AddComponent<engine::Rigidbody>();
  // No frame is run in this test, so the frame time is set by hand.
  engine.time().deltaTime = kFrame;

  // A leftover velocity, to show that with no input on the ground the body is stopped and made
  // kinematic, not left to drift.
  rb.velocity = {1, 2, 3};
  EXPECT_EQ(VornBackend::DirectionMovingRigidbody(rb, body.transform(), 4), Vector3::zero());
  ExpectNear(rb.velocity, Vector3::zero());
  EXPECT_TRUE(rb.isKinematic);

  input->SetVirtualAxis(engine::Input::kHorizontal, 1);  // to the right: +x
  // The turn is gradual, so the test asks only that the angle to the wanted heading gets smaller.
  const float before = Quaternion::Angle(body.transform().rotation(), Quaternion::Euler(0, 90, 0));
  VornBackend::DirectionMovingRigidbody(rb, body.transform(), 4);
  EXPECT_LT(Quaternion::Angle(body.transform().rotation(), Quaternion::Euler(0, 90, 0)), before);
  // The velocity follows the facing reached after this turn, not the joystick's direction, at the
  // given speed of 4.
  ExpectNear(rb.velocity, body.transform().forward() * 4);
  EXPECT_FALSE(rb.isKinematic);

  body.transform().SetPosition({0, 2, 0});  // in the air, still pushed: it also sinks
  VornBackend::DirectionMovingRigidbody(rb, body.transform(), 4);
  ExpectNear(rb.velocity, body.transform().forward() * 4 + Vector3{0, -5, 0});

  // With the joystick released in the air the sideways part goes and the sinking of 5 units a
  // second stays.
  input->SetVirtualAxis(engine::Input::kHorizontal, 0);
  VornBackend::DirectionMovingRigidbody(rb, body.transform(), 4);
  ExpectNear(rb.velocity, {0, -5, 0});
}

TEST_F(VornBackendSceneTest, MovementSpeedIsHalfTheJoystickDeflection) {
  EXPECT_EQ(VornBackend::MovementSpeedAnim(*input), 0);
  input->SetVirtualAxis(engine::Input::kHorizontal, -0.5f);
  input->SetVirtualAxis(engine::Input::kVertical, 1);
  // The absolute values are added and halved: (0.5 + 1) / 2 = 0.75. The length of the input
  // vector, halved, would be about 0.56.
  EXPECT_FLOAT_EQ(VornBackend::MovementSpeedAnim(*input), 0.75f);
}

TEST_F(VornBackendSceneTest, TargetPositionIsTenUnitsAlongTheFacingWorldAxis) {
  struct Case {
    float yaw;
    Vector3 want;
  };
  // The yaw snaps to the nearest quarter turn and the point lies 10 units that way from (1, 0, 2).
  // 224 is nearest to 180, so z is 2 - 10 = -8; 226 is past the halfway mark at 225 and goes to
  // 270, so x is 1 - 10 = -9.
  const Case cases[] = {{0, {1, 0, 12}},    {30, {1, 0, 12}},  {90, {11, 0, 2}}, {180, {1, 0, -8}},
                        {-100, {-9, 0, 2}}, {226, {-9, 0, 2}}, {224, {1, 0, -8}}};
  GameObject& obstacle = Object("Obstacle", {1, 0, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    obstacle.transform().SetEulerAngles({0, c.yaw, 0});
    ExpectNear(VornBackend::CalculateTargetPosition(obstacle.transform()), c.want);
  }
  EXPECT_EQ(VornBackend::RotationTarget({1, 2, 3}), Quaternion::identity());
}

TEST_F(VornBackendSceneTest, MoveObjectLoopGoesBackAndForth) {
  struct Case {
    float time;
    float fraction;
  };
  // Time multiplied by the speed of 2 runs up to 1 and back down: at 0.75 the product is 1.5,
  // which folds to 0.5 on the way back, and at 1.25 it is 2.5, halfway out again.
  const Case cases[] = {{0, 0}, {0.125f, 0.25f}, {0.5f, 1}, {0.75f, 0.5f}, {1, 0}, {1.25f, 0.5f}};
  GameObject& lift = Object("Lift", {});
  const Vector3 start{0, 0, 0}, end{4, 2, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // The position follows from the clock alone, so setting the time is enough and no frame has to
    // run.
    engine.time().time = c.time;
    VornBackend::MoveObjectLoop(lift.transform(), 2, start, end);
    ExpectNear(lift.transform().position(), Vector3::Lerp(start, end, c.fraction));
  }
}

TEST_F(VornBackendSceneTest, APTransformCopiesOnePoseValue) {
  // The holder is moved and turned so that the parent's local and world values differ: local (1,
  // 2, 3) is world (13, 2, -1), and a yaw of 30 becomes 120. Without it, a mix-up of the local and
  // world modes would pass.
  GameObject& holder = Object("Holder", {10, 0, 0});
  holder.transform().SetEulerAngles({0, 90, 0});
  GameObject& parent = scene.Create("Parent", &holder.transform());
  parent.transform().SetLocalPosition({1, 2, 3});
  parent.transform().SetLocalEulerAngles({0, 30, 0});
  for (ModeTransform mode :
       {ModeTransform::localposition, ModeTransform::localrotation, ModeTransform::position, ModeTransform::rotation}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // A fresh target for each mode, so nothing copied by the previous one remains. It has no
    // parent, so its own local and world values agree.
    GameObject& target = Object("Target", {-5, -5, -5});
    VornBackend::APTransform(mode, parent.transform(), target.transform());
    const engine::Transform& p = parent.transform();
    const engine::Transform& t = target.transform();
    switch (mode) {
      case ModeTransform::localposition:
        ExpectNear(t.localPosition(), p.localPosition());
        break;
      case ModeTransform::localrotation:
        EXPECT_LT(Quaternion::Angle(t.localRotation(), p.localRotation()), 0.01f);
        // Copying a rotation must leave the position alone.
        ExpectNear(t.position(), {-5, -5, -5});
        break;
      case ModeTransform::position:
        ExpectNear(t.position(), p.position());
        break;
      case ModeTransform::rotation:
        EXPECT_LT(Quaternion::Angle(t.rotation(), p.rotation()), 0.01f);
        break;
    }
  }
}

TEST_F(VornBackendSceneTest, AnimationLengthIsThatOfTheNamedPlayingClip) {
  auto controller = std::make_shared<engine::AnimatorController>();
  // The state and its clip have different names on purpose: the length is found by the clip's
  // name, and asking for the state's name gives 0.
  controller->AddLayer("Base").AddState("Walk", 1.25f).clipName = "walk_cycle";
  GameObject& npc = Object("Npc", {});
  auto& animator = npc.AddComponent<engine::Animator>(controller);
  EXPECT_FLOAT_EQ(VornBackend::GetAnimationLength(&animator, "walk_cycle"), 1.25f);
  EXPECT_EQ(VornBackend::GetAnimationLength(&animator, "Walk"), 0);
  EXPECT_EQ(VornBackend::GetAnimationLength(nullptr, "walk_cycle"), 0);
  // An animator without a controller has no clip playing and gives 0, as a null animator does.
  auto& empty = Object("Empty", {}).AddComponent<engine::Animator>();
  EXPECT_EQ(VornBackend::GetAnimationLength(&empty, "walk_cycle"), 0);
}

TEST_F(VornBackendSceneTest, LookUpsSeeTheActiveScene) {
  GameObject& a = Object("ButtonA", {});
  a.AddComponent<engine::ui::Button>();
  a.tag = "Shelf";
  GameObject& b = Object("ButtonB", {});
  b.AddComponent<engine::ui::Button>();
  b.tag = "Shelf";
  // A third button on an inactive object, which the look-ups below have to pass over.
  Object("Hidden", {}).AddComponent<engine::ui::Button>().gameObject().SetActive(false);
  Object("Speaker", {}).AddComponent<engine::AudioSource>();

  EXPECT_EQ(VornBackend::FindAllButtons(scene).size(), 2u);
  ASSERT_EQ(VornBackend::FindAllSources(scene).size(), 1u);
  EXPECT_EQ(VornBackend::FindAllSources(scene)[0]->gameObject().name, "Speaker");
  // Matches come in order of creation, and the single look-up returns the first of them.
  EXPECT_EQ(VornBackend::FindAllObjectWithTag(scene, "Shelf"), (std::vector<GameObject*>{&a, &b}));
  EXPECT_EQ(VornBackend::FindObjectWithTag(scene, "Shelf"), &a);
  EXPECT_EQ(VornBackend::FindObjectWithTag(scene, "Nothing"), nullptr);
  EXPECT_EQ(VornBackend::FindObjectWithName(scene, "ButtonB"), &b);
  EXPECT_EQ(VornBackend::FindObjectWithName(scene, "Hidden"), nullptr);
}

TEST_F(VornBackendSceneTest, ActionWindowFlipsTheObject) {
  GameObject& window = Object("Window", {});
  VornBackend::ActionWindow(window);
  EXPECT_FALSE(window.activeSelf());
  VornBackend::ActionWindow(window);
  EXPECT_TRUE(window.activeSelf());
}

TEST_F(VornBackendSceneTest, TargetDirectionIsTheWalkablePath) {
  GameObject& player = Object("Player", {-6, 0, -6});
  GameObject& target = Object("Target", {6, 0, 6});
  const std::vector<Vector3> corners = VornBackend::SetTargetDirection(target.transform(), player.transform());
  ASSERT_GE(corners.size(), 2u);
  // The path's ends may sit slightly off the requested points, hence the wider tolerance.
  ExpectNear(corners.front(), {-6, 0, -6}, 0.3f);
  ExpectNear(corners.back(), {6, 0, 6}, 0.3f);

  // Far outside the floor, which ends at 10, so no path exists and the list is empty.
  GameObject& offMap = Object("OffMap", {80, 0, 80});
  EXPECT_TRUE(VornBackend::SetTargetDirection(offMap.transform(), player.transform()).empty());
  const std::vector<Vector3> here = VornBackend::SetTargetDirection(player.transform(), player.transform());
  // A path to where one already stands may come back empty or with both ends, but a lone corner
  // would give a caller no segment to follow.
  EXPECT_NE(here.size(), 1u) << "one corner is no path";
}

TEST_F(VornBackendSceneTest, DestroyItemHidesTheObjectFromEveryLookUpAtOnce) {
  GameObject& box = Box("Box", {0, 3, 0});
  box.tag = "Goods";
  box.SetLayer(6);
  // Becomes false once the object is gone, so the end of its life can be tested without touching
  // the object itself.
  const engine::Ref<GameObject> ref(&box);
  VornBackend::DestroyItem(box);
  // The object lives on until the next frame, so its name, tag, layer and active state are cleared
  // at once to keep it out of look-ups made in the same frame.
  EXPECT_EQ(box.name, "");
  EXPECT_EQ(box.tag, "Untagged");
  EXPECT_EQ(box.layer(), 0);
  EXPECT_FALSE(box.activeSelf());
  EXPECT_TRUE(box.isDestroyed());
  EXPECT_EQ(scene.Find("Box"), nullptr);
  Steps(1);
  EXPECT_FALSE(ref);
}

TEST_F(VornBackendSceneTest, StartTimingRemovesTheTargetAndThenItsCounter) {
  GameObject& crate = Object("Crate", {});
  const engine::Ref<GameObject> target(&crate);
  ReferenceCourotine& timer = VornBackend::StartTiming(crate, 0.5f);
  // Taken while the counter still exists; the timer reference must not be used once the counter
  // has been removed.
  const engine::Ref<GameObject> counter(&timer.gameObject());
  EXPECT_EQ(counter->name, "VornkitCounter: 0.5");
  EXPECT_FLOAT_EQ(timer.TimeTake, 0.5f);
  EXPECT_TRUE(counter->activeSelf());

  // 10 frames of 0.02 s stay under the 0.5 s limit; the 40 after them pass it.
  Steps(10);  // 0.2 s
  EXPECT_TRUE(target);
  EXPECT_TRUE(counter);
  Steps(40);  // 1.0 s in all
  EXPECT_FALSE(target);
  EXPECT_FALSE(counter);
}

TEST_F(VornBackendSceneTest, StartTimingCounterGoesEvenWhenItsTargetWentFirst) {
  GameObject& crate = Object("Crate", {});
  const engine::Ref<GameObject> counter(&VornBackend::StartTiming(crate, 0.1f).gameObject());
  // The target goes before the 0.1 s are up. The timer has to cope with that and still remove its
  // own object, well within the 0.4 s run here.
  scene.Destroy(crate);
  Steps(20);
  EXPECT_FALSE(counter);
}

TEST_F(VornBackendSceneTest, SearchObjectsFixationLiftsEveryRugsObstacle) {
  GameObject& rug = Object("TSP_Rug_Red", {});
  rug.AddComponent<engine::NavMeshObstacle>();
  // The name only has to begin with TSP_Rug, and inactive objects count too, unlike in the
  // look-ups by name and tag. The shelf has the same text further along in its name and keeps its
  // obstacle.
  GameObject& stored = Object("TSP_Rug2", {});
  stored.AddComponent<engine::NavMeshObstacle>();
  stored.SetActive(false);
  GameObject& shelf = Object("Shelf_TSP_Rug", {});
  shelf.AddComponent<engine::NavMeshObstacle>();

  VornBackend::SearchObjectsFixation(scene);
  // The removal takes effect by the end of a frame, so one is run before checking.
  Steps(1);
  EXPECT_EQ(rug.GetComponent<engine::NavMeshObstacle>(), nullptr);
  EXPECT_EQ(stored.GetComponent<engine::NavMeshObstacle>(), nullptr);
  EXPECT_NE(shelf.GetComponent<engine::NavMeshObstacle>(), nullptr);
}

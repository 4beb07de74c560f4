/*
 * Drives a CharacterController through small scenes and checks where it ends up and what its
 * collision flags say. PlayerScene adds a floor, a wall and the player to PhysicsScene, and Walk
 * plays the game's part by calling Move between engine steps. Most tests first walk on the spot
 * for five frames so that the player settles on the ground, then push it and compare its position
 * with the geometry. The ledge test builds its own PlayerScene per case, because a ledge from one
 * case must not stand in the next.
 */
#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A floor, a wall across +X at x = 3, and the player standing at the origin.
struct PlayerScene : PhysicsScene {
  BoxCollider& floor = Floor();
  BoxCollider& wall = Box("Wall", {3.5f, 1.5f, 0}, {1, 3, 20});  // its face is at x = 3
  GameObject& player = Object("Player", {0, 1.2f, 0});
  // Must stay declared after player, because members are initialised in declaration order and this
  // one uses it.
  CharacterController& cc = player.AddComponent<CharacterController>();

  // The player's own walking step: a move, then a constant-speed fall when not grounded.
  void Walk(Vector3 perSecond, int frames) {
    // The engine steps first and the moves come last, so after Walk returns the position and flags
    // are those of the final Move.
    for (int i = 0; i < frames; ++i) {
      engine.Step(Time::kFixedDeltaTime);
      if (perSecond.sqrMagnitude() > 0) cc.Move(perSecond * Time::kFixedDeltaTime);
      // Grounding is asked after the horizontal move, so a player who has just left an edge starts
      // to fall in the same frame. With zero speed this is the only move made.
      if (!cc.isGrounded()) cc.Move(physics.gravity() * Time::kFixedDeltaTime);
    }
  }
  // Height of the player's lowest point. The 1.0 is half the controller's height, so this holds
  // only while the controller keeps that height and stays centred on its object.
  float Bottom() const { return player.transform().position().y - 1.0f; }
};

struct CharacterControllerTest : ::testing::Test, PlayerScene {};

TEST_F(CharacterControllerTest, FallsAtConstantSpeedAndReportsGrounded) {
  player.transform().SetPosition({0, 4, 0});
  cc.Move(physics.gravity() * 0.1f);
  EXPECT_FALSE(cc.isGrounded());
  // One Move covers exactly its displacement: 9.81 * 0.1 = 0.981 down, with no acceleration added.
  EXPECT_NEAR(player.transform().position().y, 4.0f - 0.981f, 1e-3f);
  // 30 frames at 9.81 * 0.02 = 0.196 could fall 5.9 units, well over the 2 that remain.
  Walk(Vector3::zero(), 30);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NE(cc.collisionFlags() & CharacterController::kBelow, 0);
  EXPECT_GE(Bottom(), -1e-3f);
  // The controller comes to rest up to one skin width above the floor, not exactly on it.
  EXPECT_LE(Bottom(), cc.skinWidth + 0.01f);
}

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
  Walk({0, 0, 0}, 5);
  ASSERT_TRUE(cc.isGrounded());
  Walk({5, 0, 0}, 60);  // would be 6 units
  const float stopX = player.transform().position().x;
  EXPECT_LE(stopX + cc.radius, 3.0f);
  // Together with the line above this brackets the stop: never into the wall, and no further from
  // it than the skin plus 0.02.
  EXPECT_GT(stopX + cc.radius, 3.0f - cc.skinWidth - 0.02f);
  EXPECT_NE(cc.collisionFlags() & CharacterController::kSides, 0);
  EXPECT_TRUE(cc.isGrounded());

  // Pushing diagonally into the wall keeps x and moves along z at the along-wall part of the speed.
  const float z0 = player.transform().position().z;
  Walk({4, 0, 4}, 25);
  EXPECT_NEAR(player.transform().position().x, stopX, cc.skinWidth + 0.01f);
  EXPECT_LE(player.transform().position().x + cc.radius, 3.0f);
  // 25 frames are half a second, so the z part of 4 gives 2 units. A controller that scaled the
  // whole move down at the wall would fall short.
  EXPECT_NEAR(player.transform().position().z - z0, 4.0f * 0.5f, 0.1f);
  EXPECT_NEAR(Bottom(), cc.skinWidth, 0.02f);
}

TEST_F(CharacterControllerTest, StepsOntoALowLedgeButNotAHighOne) {
  struct Case {
    float ledgeHeight;
    bool climbs;
  };
  // The limit on the height of a step lies somewhere between 0.29 and 0.35; the two cases around
  // it fail first if it shifts.
  const Case cases[] = {{0.2f, true}, {0.29f, true}, {0.35f, false}, {0.45f, false}, {0.8f, false}};
  for (const Case& c : cases) {
    PlayerScene t;
    // A ledge from x = 1.5 to the wall.
    t.Box("Ledge", {2.25f, c.ledgeHeight * 0.5f, 0}, {1.5f, c.ledgeHeight, 20});
    t.Walk(Vector3::zero(), 5);
    // Three units of walking would reach x = 3, so a climbing player ends well onto the ledge,
    // which starts at 1.5.
    t.Walk({3, 0, 0}, 50);
    const Vector3 p = t.player.transform().position();
    if (c.climbs) {
      EXPECT_GT(p.x, 1.6f) << c.ledgeHeight;
      EXPECT_NEAR(t.Bottom(), c.ledgeHeight + t.cc.skinWidth, 0.03f) << c.ledgeHeight;
    } else {
      EXPECT_LT(p.x, 1.1f) << c.ledgeHeight;  // held at the foot (the rounded bottom may reach over the lip)
      EXPECT_NEAR(t.Bottom(), t.cc.skinWidth, 0.03f) << c.ledgeHeight;
    }
    EXPECT_TRUE(t.cc.isGrounded()) << c.ledgeHeight;
  }
}

TEST_F(CharacterControllerTest, WalksOffALedgeAndFalls) {
  Box("Platform", {0, 0.5f, 0}, {2, 1, 2});
  // The bottom starts at 1.2, a little above the platform's top at 1.
  player.transform().SetPosition({0, 2.2f, 0});
  Walk(Vector3::zero(), 5);
  ASSERT_TRUE(cc.isGrounded());
  ASSERT_NEAR(Bottom(), 1.0f + cc.skinWidth, 0.03f);
  // 3.6 units of walking pass the platform's edge at x = 1 and end at the wall, leaving time to
  // fall to the floor.
  Walk({3, 0, 0}, 60);
  EXPECT_GT(player.transform().position().x, 2.0f);
  EXPECT_NEAR(Bottom(), cc.skinWidth, 0.03f);
  EXPECT_TRUE(cc.isGrounded());
}

TEST_F(CharacterControllerTest, RandomWalkingInAFurnishedRoomNeverPassesThroughAnything) {
  // A closed room (the fixture's wall is its east side) with counters, shelves and a low step.
  std::vector<BoxCollider*> solids{&wall};
  solids.push_back(&Box("West", {-6.5f, 1.5f, 0}, {1, 3, 20}));
  solids.push_back(&Box("North", {0, 1.5f, 6.5f}, {20, 3, 1}));
  solids.push_back(&Box("South", {0, 1.5f, -6.5f}, {20, 3, 1}));
  solids.push_back(&Box("Counter", {-2, 0.5f, 2}, {3, 1, 0.8f}));
  solids.push_back(&Box("Shelf", {1, 1, -3}, {0.6f, 2, 4}));
  // Built by hand because Box offers no rotation. A turned face tests sliding along a direction
  // that is not an axis.
  GameObject& turned = Object("TurnedShelf", {-3, 1, -3});
  turned.transform().SetEulerAngles({0, 30, 0});
  auto& turnedBox = turned.AddComponent<BoxCollider>();
  turnedBox.size = {0.6f, 2, 3};
  solids.push_back(&turnedBox);
  // Left out of solids. Its top at 0.2 is low enough to climb, so the player may walk over it.
  Box("Step", {1.5f, 0.1f, 3}, {2, 0.2f, 2});
  Walk(Vector3::zero(), 5);
  Random& random = engine.random();
  Vector3 heading{1, 0, 0};
  int blocked = 0;
  float travelled = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    const Vector3 before = player.transform().position();
    if (frame % 20 == 0) {
      const float a = random.Float(0.0f, 360.0f) * Mathf::Deg2Rad;
      heading = {std::cos(a), 0, std::sin(a)};
    }
    // 8 units per second is 0.16 a frame, and the heading holds for 20 frames, so the player keeps
    // pressing on what it meets.
    Walk(heading * 8.0f, 1);
    if (cc.collisionFlags() & CharacterController::kSides) ++blocked;
    travelled += Vector3::Distance(before, player.transform().position());
    ColliderShape body = cc.worldShape();
    body.radius -= 0.01f;  // touching is fine, entering is not
    for (BoxCollider* s : solids) ASSERT_FALSE(body.Overlaps(s->worldShape())) << s->gameObject().name << " " << frame;
    ASSERT_GT(Bottom(), -0.01f) << frame;
    // The step lifts the bottom to about 0.2, while standing on the counter would put it at 1, so
    // this catches climbing onto furniture.
    ASSERT_LT(Bottom(), 0.5f) << frame;
  }
  EXPECT_GT(blocked, 300);                    // it did run into things
  // 3000 frames of 0.16 make 480 units at full speed; at least 40 percent, 192, must really be
  // covered.
  EXPECT_GT(travelled, 3000 * 0.16f * 0.4f);  // and kept sliding instead of sticking
}

TEST_F(CharacterControllerTest, ADisabledControllerNeitherMovesNorBlocks) {
  Walk(Vector3::zero(), 5);
  RaycastHit hit;
  // The ray runs from x = -3 towards the wall and meets the player on the way. The controller
  // itself is reported as the collider.
  ASSERT_TRUE(physics.Raycast({-3, 1, 0}, {1, 0, 0}, 10, kAllLayers, hit));
  EXPECT_EQ(hit.collider, &cc);
  cc.enabled = false;
  const Vector3 before = player.transform().position();
  EXPECT_EQ(cc.Move({1, 0, 0}), CharacterController::kNone);
  EXPECT_TRUE(player.transform().position() == before);
  // The world takes notice of the changed enabled flag during a step, hence one step here and one
  // after switching it back on.
  Steps(1);
  EXPECT_FALSE(physics.IsInWorld(cc));
  ASSERT_TRUE(physics.Raycast({-3, 1, 0}, {1, 0, 0}, 10, kAllLayers, hit));
  EXPECT_EQ(hit.collider, &wall);
  cc.enabled = true;
  Steps(1);
  EXPECT_TRUE(physics.IsInWorld(cc));
}

TEST_F(CharacterControllerTest, ItsOwnCarriedCollidersDoNotBlockIt) {
  Walk(Vector3::zero(), 5);
  GameObject& carried = scene.Create("Carried", &player.transform());
  // The box spans 0.35 to 0.85 in front of the player's centre and moves with it, so a controller
  // that swept against it would be held back.
  carried.transform().SetLocalPosition({0.6f, 0, 0});
  carried.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  Steps(1);
  Walk({2, 0, 0}, 25);
  // 2 units per second for half a second; the carried box is still more than a unit short of the
  // wall.
  EXPECT_NEAR(player.transform().position().x, 1.0f, 0.05f);
}

TEST_F(CharacterControllerTest, AFallingBoxLandsOnThePlayer) {
  Walk(Vector3::zero(), 5);
  BoxCollider& crate = Box("Crate", {0, 4, 0}, {0.4f, 0.4f, 0.4f});
  crate.gameObject().AddComponent<Rigidbody>();
  Listener& ears = crate.gameObject().AddComponent<Listener>();
  // 1.2 seconds, while the fall of about 1.8 units to the player's head takes some 0.6.
  Steps(60);
  ASSERT_FALSE(ears.log.empty());
  // The first entry counts: a crate that passed through the player would log the floor first.
  EXPECT_EQ(ears.log.front(), "hit:Player");
}

}  // namespace
}  // namespace physics_test

#include <functional>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

struct RigidbodyTest : PhysicsFixture {
  BoxCollider& floor = Floor();
  // Hears the floor's side of each contact, which still works after the crate and its own
  // components are destroyed.
  Listener& floorEars = floor.gameObject().AddComponent<Listener>();

  Rigidbody& Crate(const std::string& name, Vector3 position) {
    BoxCollider& c = Box(name, position, {1, 1, 1});
    return c.gameObject().AddComponent<Rigidbody>();
  }
};

TEST_F(RigidbodyTest, AFallingBoxComesToRestOnTheFloor) {
  Rigidbody& rb = Crate("Crate", {0, 3, 0});
  Listener& ears = rb.gameObject().AddComponent<Listener>();
  Steps(10);
  EXPECT_LT(rb.transform().position().y, 3.0f);
  // After 0.2 seconds gravity gives about -1.96.
  EXPECT_LT(rb.velocity.y, -1.0f);  // the world writes the velocity back
  Steps(240);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(rb.velocity.magnitude(), 0.05f);
  EXPECT_TRUE(rb.IsSleeping());
  // One enter and no exit after nearly five seconds: the contact must not break and form again
  // while the box settles.
  EXPECT_EQ(ears.collisionEnters, 1);
  EXPECT_EQ(ears.collisionExits, 0);
  EXPECT_GT(ears.lastImpulse.y, 0.0f);  // the floor pushed it up
  EXPECT_EQ(floorEars.collisionEnters, 1);
  // Both sides get the impulse as it acts on themselves, so the two signs are opposite.
  EXPECT_LT(floorEars.lastImpulse.y, 0.0f);
  EXPECT_EQ(floorEars.log.front(), "hit:Crate");
}

// More touching pairs than the world's contact pools hold: the rest are
// allocated on their own and collide all the same.
TEST_F(RigidbodyTest, NineHundredCratesOnTheFloorAllRestOnIt) {
  std::vector<Rigidbody*> crates;
  for (int x = 0; x < 30; ++x)
    for (int z = 0; z < 30; ++z)
      crates.push_back(
          &Crate("Crate", {-19.5f + 1.3f * static_cast<float>(x), 0.6f, -19.5f + 1.3f * static_cast<float>(z)}));
  Steps(60);
  EXPECT_EQ(floorEars.collisionEnters, 900);
  for (const Rigidbody* rb : crates) ASSERT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, DestroyingABodyInContactSendsCollisionExit) {
  // The bottom is 0.1 above the floor, a fall of about 0.14 seconds, so 30 steps are ample for
  // contact.
  Rigidbody& rb = Crate("Crate", {0, 0.6f, 0});
  Steps(30);
  ASSERT_EQ(floorEars.collisionEnters, 1);
  scene.Destroy(rb.gameObject());
  Steps(2);
  EXPECT_EQ(floorEars.collisionExits, 1);
  // The report can still name the crate although its object was destroyed.
  EXPECT_EQ(floorEars.log.back(), "part:Crate");
}

// A frame that destroys many bodies, then one that destroys the rest: every
// pair of a destroyed collider ends once, and the world holds what is left.
TEST_F(RigidbodyTest, DestroyingSomeCratesThenTheRestLeavesTheWorldTrue) {
  std::vector<Rigidbody*> crates;
  std::vector<GameObject*> objects;  // the body of the first crate goes before its object
  for (int i = 0; i < 30; ++i) {
    Rigidbody& rb = Crate("Crate", {-15.0f + static_cast<float>(i), 0.5f, 0});
    GameObject& sensor = scene.Create("Sensor", &rb.transform());
    auto& ball = sensor.AddComponent<SphereCollider>();  // rides on the body without being part of it
    ball.isTrigger = true;
    ball.radius = 0.2f;
    crates.push_back(&rb);
    objects.push_back(&rb.gameObject());
  }
  Steps(5);
  ASSERT_EQ(physics.bodyCount(), 30u);
  ASSERT_EQ(physics.colliderCount(), 61u);
  scene.Destroy(*crates[0]);  // the body alone: its colliders stay, as still ones
  for (int i = 1; i < 15; ++i) scene.Destroy(crates[static_cast<std::size_t>(i)]->gameObject());
  Steps(30);
  EXPECT_EQ(floorEars.collisionExits, 15);
  EXPECT_EQ(physics.bodyCount(), 15u);
  EXPECT_EQ(physics.colliderCount(), 33u);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({-14, 5, 0}, Vector3::down(), 10, kAllLayers, hit, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, &floor);
  for (std::size_t i = 15; i < crates.size(); ++i) EXPECT_NEAR(crates[i]->transform().position().y, 0.5f, 0.02f);

  for (std::size_t i = 0; i < crates.size(); ++i)
    if (i == 0 || i >= 15) scene.Destroy(*objects[i]);
  Steps(5);
  EXPECT_EQ(floorEars.collisionExits, 30);
  EXPECT_EQ(floorEars.collisionEnters, 30);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(physics.colliderCount(), 1u);
}

TEST_F(RigidbodyTest, KinematicBodiesHoldTheirPlaceUntilToggledOff) {
  Rigidbody& rb = Crate("Crate", {0, 4, 0});
  rb.isKinematic = true;
  Steps(50);
  // A second of gravity would have dropped a free body to the floor.
  EXPECT_NEAR(rb.transform().position().y, 4.0f, 1e-5f);
  // A kinematic body goes where its transform goes.
  rb.transform().SetPosition({2, 3, 0});
  Steps(5);
  EXPECT_NEAR(rb.transform().position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(rb.transform().position().y, 3.0f, 1e-5f);

  rb.isKinematic = false;
  // Starts the fall from rest, whatever velocity the body has after being moved as a kinematic
  // one.
  rb.velocity = Vector3::zero();
  Steps(25);
  const float fallen = rb.transform().position().y;
  // Half a second of fall is about 1.2 units, so y should be near 1.8.
  EXPECT_LT(fallen, 2.5f);

  rb.isKinematic = true;
  Steps(25);
  // Switching back in mid-fall stops the body at once, with no leftover velocity carrying it on.
  EXPECT_NEAR(rb.transform().position().y, fallen, 1e-5f);

  rb.isKinematic = false;
  Steps(200);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb.transform().position().x, 2.0f, 0.05f);
}

TEST_F(RigidbodyTest, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
  Rigidbody& floating = Crate("Floating", {0, 5, 0});
  floating.useGravity = false;
  Rigidbody& falling = Crate("Falling", {5, 5, 0});
  // Set before the first step, so the whole fall happens under the new gravity. The crates are 5
  // apart and do not touch.
  physics.SetGravity({0, -20, 0});
  Steps(25);  // half a second
  EXPECT_NEAR(floating.transform().position().y, 5.0f, 1e-4f);
  // 0.5 * 20 * 0.5^2 = 2.5, give or take the step integration.
  EXPECT_NEAR(falling.transform().position().y, 2.5f, 0.25f);
}

TEST_F(RigidbodyTest, ForcesAndVelocitiesSetByTheGameAreApplied) {
  Rigidbody& pushed = Crate("Pushed", {0, 0.5f, 0});
  Rigidbody& thrown = Crate("Thrown", {0, 0.5f, 10});
  Steps(5);
  // With gravity off, y held and rotation frozen, the crates can only slide, so the x and z
  // velocities can be compared directly.
  pushed.useGravity = thrown.useGravity = false;
  pushed.constraints = Rigidbody::kFreezeRotation | Rigidbody::kFreezePositionY;
  thrown.constraints = pushed.constraints;
  pushed.AddForce({10, 0, 0}, ForceMode::Impulse);  // 10 N s on 1 kg
  // Setting the velocity replaces it, whereas the impulse above adds 10 / 1 = 10 units per second.
  thrown.velocity = {0, 0, 3};
  Steps(1);
  EXPECT_NEAR(pushed.velocity.x, 10.0f, 1.0f);  // friction takes a little
  EXPECT_NEAR(thrown.velocity.z, 3.0f, 0.4f);
  EXPECT_GT(thrown.transform().position().z, 10.0f);
}

// A crate asleep on the floor is passed over by the steps until the game
// touches it: each of these must reach the simulation.
TEST(RestingCrateCases, ASleepingCrateStillTakesWhatTheGameGivesIt) {
  struct Case {
    const char* what;
    std::function<void(Rigidbody&)> change;
    Vector3 near;  // where the crate is a quarter of a second later, give or take 0.1
  };
  const Case cases[] = {
      {"a velocity",
       [](Rigidbody& rb) {
         rb.velocity = {4, 0, 0};
       },
       {0.9f, 0.5f, 0}},
      {"an impulse",
       [](Rigidbody& rb) {
         rb.AddForce({0, 6, 0}, ForceMode::Impulse);
       },
       {0, 1.7f, 0}},
      {"a new place",
       [](Rigidbody& rb) {
         rb.transform().SetPosition({3, 0.5f, 0});
       },
       {3, 0.5f, 0}},
      {"no gravity and a nudge",
       [](Rigidbody& rb) {
         rb.useGravity = false;
         rb.velocity = {0, 1, 0};
       },
       {0, 0.75f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene t;
    t.Floor();
    Rigidbody& rb = t.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}).gameObject().AddComponent<Rigidbody>();
    t.Steps(150);
    ASSERT_TRUE(rb.IsSleeping());
    c.change(rb);
    t.Steps(12);
    EXPECT_LT((rb.transform().position() - c.near).magnitude(), 0.1f) << rb.transform().position().y;
  }
}

TEST_F(RigidbodyTest, ABoxStackedOnAMovedShelfFallsWhenTheShelfLeaves) {
  BoxCollider& shelf = Box("Shelf", {0, 1, 0}, {2, 0.2f, 2});
  // The shelf's top is at 1.1, so the crate rests at 1.6 and starts 0.05 above that.
  Rigidbody& rb = Crate("Crate", {0, 1.65f, 0});
  Steps(150);
  // A precondition of this test: only a sleeping body shows whether moving its support wakes it.
  ASSERT_TRUE(rb.IsSleeping());
  EXPECT_NEAR(rb.transform().position().y, 1.6f, 0.02f);
  shelf.transform().SetPosition({10, 1, 0});  // the sleeping box must notice
  Steps(100);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test

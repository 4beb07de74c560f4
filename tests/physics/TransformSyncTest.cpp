/*
 * These tests check that ray queries and the collider count follow what the game does to
 * transforms, colliders and hierarchies. CrateAndWall puts a crate in front of a wall, and a ray
 * from the origin along +Z names whichever it meets first, so a crate that has left the ray's path
 * shows up as "Back". Changes reach the queries through Steps, through SyncTransforms or, for
 * newly made objects, at the next query. The last test builds a scene of its own for each entry of
 * a table of changes.
 */
#include <functional>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A crate in front of a back wall; a ray down the +Z axis shows which one is where.
struct CrateAndWall : PhysicsScene {
  // The crate's near face lies at z = 5 - 0.5 = 4.5 and the wall's at 20 - 0.5 = 19.5, both within
  // the ray's reach of 50.
  BoxCollider& crate = Box("Crate", {0, 0, 5}, {1, 1, 1});
  BoxCollider& back = Box("Back", {0, 0, 20}, {4, 4, 1});
};

struct TransformSyncTest : ::testing::Test, CrateAndWall {
  // A miss gives an empty name, which matches neither "Crate" nor "Back", so a ray that finds
  // nothing fails the check too.
  std::string Hit() {
    RaycastHit hit;
    return physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, kAllLayers, hit) ? hit.gameObject()->name : "";
  }
};

TEST_F(TransformSyncTest, MovingTheTransformMovesTheCollider) {
  EXPECT_EQ(Hit(), "Crate");
  crate.transform().SetPosition({5, 0, 5});
  Steps(1);
  EXPECT_EQ(Hit(), "Back");
  crate.transform().SetPosition({0, 0, 8});
  // Stands in for a step: the move must show without simulating. The near face is then at 8 - 0.5
  // = 7.5.
  physics.SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(TransformSyncTest, DeactivatingDisablingAndDestroyingTakeItOut) {
  crate.gameObject().SetActive(false);
  Steps(1);
  EXPECT_EQ(Hit(), "Back");
  EXPECT_FALSE(physics.IsInWorld(crate));
  crate.gameObject().SetActive(true);
  Steps(1);
  EXPECT_EQ(Hit(), "Crate");

  crate.enabled = false;
  Steps(1);
  EXPECT_EQ(Hit(), "Back");
  crate.enabled = true;
  Steps(1);
  EXPECT_EQ(Hit(), "Crate");

  // Counted while the crate is back in the world, so the drop by one comes from the destruction
  // and not from an earlier disable.
  const std::size_t before = physics.colliderCount();
  scene.Destroy(crate.gameObject());
  Steps(1);
  EXPECT_EQ(Hit(), "Back");
  EXPECT_EQ(physics.colliderCount(), before - 1);
}

TEST_F(TransformSyncTest, ParentsCarryTheirChildrensColliders) {
  GameObject& cart = Object("Cart", {0, 0, 0});
  crate.transform().SetParent(&cart.transform());  // keeps its world place
  Steps(1);
  EXPECT_EQ(Hit(), "Crate");
  cart.transform().SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_EQ(Hit(), "Back");  // it went along
  cart.transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(Hit(), "Crate");
  cart.SetActive(false);  // an inactive parent hides the child's collider
  Steps(1);
  EXPECT_EQ(Hit(), "Back");
  cart.SetActive(true);
  Steps(1);
  EXPECT_EQ(Hit(), "Crate");
  crate.transform().SetParent(nullptr);
  cart.transform().SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_EQ(Hit(), "Crate");  // no longer follows
}

TEST_F(TransformSyncTest, ACopyGetsItsOwnCollider) {
  GameObject& blueprint = scene.CreateTemplate("Blueprint");
  blueprint.AddComponent<BoxCollider>().size = {1, 1, 1};
  EXPECT_EQ(physics.colliderCount(), 2u);  // templates never take part
  // No step runs before the ray. The copy's near face at 2.5 lies ahead of the crate's at 4.5.
  scene.Instantiate(blueprint, {0, 0, 3}, Quaternion::identity());
  EXPECT_EQ(Hit(), "Blueprint");
  EXPECT_EQ(physics.colliderCount(), 3u);
}

TEST_F(TransformSyncTest, ANewColliderIsQueryableWithTheSizeSetAfterAddingIt) {
  GameObject& o = Object("Late", {3, 0, 2});
  o.AddComponent<BoxCollider>().size = {8, 1, 1};  // reaches x = -1
  EXPECT_EQ(Hit(), "Late");
}

// A collider left alone for a while is passed over by the steps; whatever the
// game changes of it afterwards, without moving it, is seen all the same.
TEST(TransformSyncCases, AColliderLeftAloneStillSeesEveryChangeMadeToIt) {
  struct Case {
    const char* what;
    std::function<void(CrateAndWall&)> change;
    float distance;  // along the ray to the crate's near face, or 0 for the back wall
  };
  const Case cases[] = {
      {"resized",
       [](CrateAndWall& t) {
         t.crate.size = {1, 1, 3};
       },
       3.5f},
      {"re-centred",
       [](CrateAndWall& t) {
         t.crate.center = {0, 0, -1};
       },
       3.5f},
      {"scaled through its parent",
       [](CrateAndWall& t) {
         // The holder sits exactly where the crate is, so scaling it stretches the crate in place:
         // half of 3 is 1.5, and 5 - 1.5 = 3.5. A holder at the origin would push the crate away
         // instead.
         GameObject& holder = t.Object("Holder", {0, 0, 5});
         t.crate.transform().SetParent(&holder.transform());
         t.Steps(3);
         holder.transform().SetLocalScale({1, 1, 3});
       },
       3.5f},
      {"moved through its parent twice, read between",
       [](CrateAndWall& t) {
         GameObject& holder = t.Object("Holder", {0, 0, 0});
         t.crate.transform().SetParent(&holder.transform());
         t.Steps(3);
         // Reading the position between the moves must not hide the second one. Stopping at the
         // first would leave the near face at 5.5 instead of 6.5.
         holder.transform().SetPosition({0, 0, 1});
         (void)holder.transform().position();
         holder.transform().SetPosition({0, 0, 2});
       },
       6.5f},
      {"made a trigger", [](CrateAndWall& t) { t.crate.isTrigger = true; }, 0},
      {"given a falling body", [](CrateAndWall& t) { t.crate.gameObject().AddComponent<Rigidbody>(); }, 0},
      {"put under a falling body",
       [](CrateAndWall& t) {
         GameObject& sack = t.Object("Sack", {0, 0, 5});
         sack.AddComponent<Rigidbody>().useGravity = false;
         t.Steps(3);
         sack.GetComponent<Rigidbody>()->useGravity = true;
         t.crate.transform().SetParent(&sack.transform());
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrateAndWall t;
    // Lets the ray pass through the crate once it is a trigger and reach the wall.
    t.physics.SetQueriesHitTriggers(false);
    t.Steps(5);
    c.change(t);
    // A falling crate needs time to drop more than its half height of 0.5 below the ray; the other
    // changes must show after a single step.
    t.Steps(c.distance == 0 ? 60 : 1);
    RaycastHit hit;
    ASSERT_TRUE(t.physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject()->name, c.distance == 0 ? "Back" : "Crate");
    if (c.distance != 0) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace physics_test

/*
 * Checks that the physics world follows changes made to game objects: moved transforms, switched
 * or destroyed colliders, parents, copies and new components. The fixture lines up a crate and a
 * back wall on the +Z axis, and Hit names the first one a ray meets. A test makes a change, brings
 * the world up to date by a step or SyncTransforms where it needs to, and asks again. When the
 * crate is out of the way, the ray goes on to the wall.
 */
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A crate in front of a back wall; a ray down the +Z axis shows which one is where.
struct TransformSyncTest : PhysicsFixture {
  BoxCollider& crate = Box("Crate", {0, 0, 5}, {1, 1, 1});
  BoxCollider& back = Box("Back", {0, 0, 20}, {4, 4, 1});

  // The length of 50 reaches well past the wall's face at 19.5, so only a change to the colliders
  // decides the answer.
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
  // Brings the new position into the world without simulating a step.
  physics.SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, kAllLayers, hit));
  // The crate's centre is at 8, its face at 7.5. The distance shows that the collider is at the
  // new place and not just back at the old one.
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(TransformSyncTest, DeactivatingDisablingAndDestroyingTakeItOut) {
  // Three ways out are tried in turn: the whole object inactive, only the collider disabled, and
  // the object destroyed. The first two must also work in reverse.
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

  // Counted while the crate is back in the world, so the destruction accounts for the difference
  // of one.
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
  // Only the parent is moved. The crate ends up at x = 10, off the ray, through its inherited
  // transform.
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
  // Detached while the cart is back at the origin, so the crate keeps its place on the ray.
  crate.transform().SetParent(nullptr);
  cart.transform().SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_EQ(Hit(), "Crate");  // no longer follows
}

TEST_F(TransformSyncTest, ACopyGetsItsOwnCollider) {
  GameObject& blueprint = scene.CreateTemplate("Blueprint");
  blueprint.AddComponent<BoxCollider>().size = {1, 1, 1};
  // The two are the crate and the back wall from the fixture.
  EXPECT_EQ(physics.colliderCount(), 2u);  // templates never take part
  scene.Instantiate(blueprint, {0, 0, 3}, Quaternion::identity());
  // The copy's face is at 2.5, in front of the crate's at 4.5. It is found without a step in
  // between.
  EXPECT_EQ(Hit(), "Blueprint");
  EXPECT_EQ(physics.colliderCount(), 3u);
}

TEST_F(TransformSyncTest, ANewColliderIsQueryableWithTheSizeSetAfterAddingIt) {
  GameObject& o = Object("Late", {3, 0, 2});
  // The size is set after AddComponent has returned. With a size of 1 the box would span x from
  // 2.5 to 3.5 and the ray at x = 0 would miss it.
  o.AddComponent<BoxCollider>().size = {8, 1, 1};  // reaches x = -1
  EXPECT_EQ(Hit(), "Late");
}

}  // namespace
}  // namespace physics_test

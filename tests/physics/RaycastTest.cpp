/*
 * Fires rays at colliders placed along an axis and checks which one is hit, at what distance and
 * with what normal. The tests cover layer masks, misses, the different shapes, a start inside a
 * collider, the trigger settings and the list of all hits. Boxes are given by their centre, so an
 * expected distance is the centre's distance minus half the size. Where the state of a collider
 * changes between rays, SyncTransforms runs before the next one.
 */
#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

struct RaycastTest : PhysicsFixture {};

TEST_F(RaycastTest, MaskedLayerIsSkippedAndTheNextColliderIsHitAtItsFace) {
  Box("Near", {0, 0, 5}, {1, 1, 1}, 6);
  BoxCollider& far = Box("Far", {0, 0, 10}, {2, 2, 2}, 0);
  RaycastHit hit;
  // The mask has the bit of layer 6 cleared, so Near is passed over although it stands in front.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, ~(1 << 6), hit));
  EXPECT_EQ(hit.collider, &far);
  // Far is 2 units deep, so its front face is at 10 - 1 = 9; the hit is on the surface, not at the
  // centre.
  EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_TRUE(hit.normal == Vector3(0, 0, -1));

  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject()->name, "Near");
  // With all layers selected Near is hit at 5 - 0.5 = 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(RaycastTest, MissLeavesAnEmptyRecord) {
  Box("Wall", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  // Filled with other values first, so the checks below show that a miss clears the record instead
  // of leaving it untouched.
  hit.point = {1, 2, 3};
  // The wall's face is at 4.5, just 0.1 beyond the ray's end.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 4.4f, kAllLayers, hit));  // too short
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_TRUE(hit.point == Vector3::zero());
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}, 100, kAllLayers, hit));  // wrong way
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, 0, hit));            // nothing selected
}

TEST_F(RaycastTest, EveryShapeIsHitWhereItsSurfaceIs) {
  struct Case {
    const char* name;
    float expectedDistance;
    float expectedNormalX;
  };
  // Each solid is centred 10 units down the ray; the ray runs along +X at y = 0.
  GameObject& sphere = Object("Sphere", {10, 0, 0});
  // The sphere's surface on the ray is at 10 - 2 = 8.
  sphere.AddComponent<SphereCollider>().radius = 2;
  GameObject& capsule = Object("Capsule", {10, 0, 0});
  auto& cap = capsule.AddComponent<CapsuleCollider>();
  cap.radius = 0.5f;
  // The height includes the round ends, so half of it, 2, is the distance from the centre to the
  // tip.
  cap.height = 4;
  cap.direction = 0;  // lying along the ray: its cap is 2 units before the centre
  GameObject& turned = Object("Turned", {10, 0, 0});
  turned.transform().SetEulerAngles({0, 30, 0});
  turned.AddComponent<BoxCollider>().size = {2, 2, 2};
  GameObject& scaled = Object("Scaled", {10, 0, 0});
  scaled.transform().SetLocalScale({3, 1, 1});
  // A box of default size 1, stretched to 3 along the ray: the face is at 10 - 1.5 = 8.5.
  scaled.AddComponent<BoxCollider>();
  const float cos30 = std::cos(30.0f * Mathf::Deg2Rad);
  const Case cases[] = {{"Sphere", 8.0f, -1.0f},
                        {"Capsule", 8.0f, -1.0f},
                        {"Turned", 10.0f - 1.0f / cos30, -cos30},
                        {"Scaled", 8.5f, -1.0f}};
  GameObject* all[] = {&sphere, &capsule, &turned, &scaled};
  for (const Case& c : cases) {
    // The four solids share one place, so only the one under test may be active; otherwise the
    // nearest surface would win each time.
    for (GameObject* o : all) o->SetActive(o->name == c.name);
    physics.SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, hit)) << c.name;
    EXPECT_EQ(hit.gameObject()->name, c.name);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f) << c.name;
    EXPECT_NEAR(hit.normal.x, c.expectedNormalX, 1e-3f) << c.name;
    // The normal must stay at unit length, also for the object with uneven scale.
    EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-4f) << c.name;
  }
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesThroughIt) {
  GameObject& body = Object("Body", {0, 0, 0});
  body.AddComponent<CapsuleCollider>();
  Box("Shelf", {0, 0, 3}, {1, 1, 1});
  RaycastHit hit;
  // The start is within the capsule around the origin, and y = 0.25 is still within the shelf's
  // height of -0.5 to 0.5.
  ASSERT_TRUE(physics.Raycast({0, 0.25f, 0}, {0, 0, 1}, 10, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject()->name, "Shelf");
}

// A trigger setting passed with the call wins over the world's setting, and the world's setting
// decides when none is passed. The four rays go through both ways.
TEST_F(RaycastTest, TriggersAreHitByDefaultAndTheWorldSettingTurnsThatOff) {
  Box("Zone", {0, 0, 3}, {1, 1, 1}, 0, true);
  Box("Wall", {0, 0, 6}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(physics.queriesHitTriggers());
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject()->name, "Zone");
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, hit, QueryTriggers::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "Wall");

  physics.SetQueriesHitTriggers(false);
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, hit));
  EXPECT_EQ(hit.gameObject()->name, "Wall");
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, hit, QueryTriggers::Collide));
  EXPECT_EQ(hit.gameObject()->name, "Zone");
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderNearestFirst) {
  // Created out of order, so that creation order cannot pass for sorting by distance.
  Box("C", {0, 0, 9}, {1, 1, 1});
  Box("A", {0, 0, 3}, {1, 1, 1});
  Box("B", {0, 0, 6}, {1, 1, 1}, 3);
  // The direction has length 2, which must not spoil the result: a direction need not be
  // normalised by the caller.
  const auto hits = physics.RaycastAll({0, 0, 0}, {0, 0, 2}, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject()->name, "A");
  EXPECT_EQ(hits[1].gameObject()->name, "B");
  EXPECT_EQ(hits[2].gameObject()->name, "C");
  // Without layer 3 only A and C remain.
  EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 20, ~(1 << 3)).size(), 2u);
}

}  // namespace
}  // namespace physics_test

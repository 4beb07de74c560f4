/*
 * Checks the overlap queries, collider bounds and closest points against shapes whose distances
 * are worked out by hand. The fixture's constructor places five named colliders around a box of
 * half size 1, some just touching it and some just missing it. The query tests turn the returned
 * colliders into sorted names, so they compare which colliders were found and not their order.
 */
#include <algorithm>
#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Sorting makes the result independent of the order in which the world returns colliders, so
// expected lists must be written alphabetically.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (Collider* c : cs) out.push_back(c->gameObject().name);
  std::sort(out.begin(), out.end());
  return out;
}

// Five colliders around a query box of half size 1 at the origin.
struct OverlapTest : PhysicsFixture {
  OverlapTest() {
    // 1.5 - 0.5 = 1, exactly the query's face: contact without depth counts as an overlap.
    Box("Touching", {1.5f, 0, 0}, {1, 1, 1});  // face on the query's face
    Box("Apart", {0, 0, 1.52f}, {1, 1, 1});    // 0.02 away
    // The lowest point is 1.3 - 0.4 = 0.9, so it dips 0.1 into the query box.
    Object("Ball", {0, 1.3f, 0}).AddComponent<SphereCollider>().radius = 0.4f;
    auto& pole = Object("Pole", {-1.2f, 0, 0}).AddComponent<CapsuleCollider>();
    // The round side reaches x = -1.2 + 0.3 = -0.9, again 0.1 inside.
    pole.radius = 0.3f;
    // Its bounds reach into the query box; the turned solid does not.
    GameObject& corner = Object("Corner", {1.6f, 1.6f, 0});
    // Turned by 45 degrees, the half diagonal of 0.707 points along x and y, so the bounds begin
    // at 1.6 - 0.707 = 0.893. The query's corner at (1, 1) is 0.85 from the centre, but the
    // solid's face is only 0.5 away.
    corner.transform().SetEulerAngles({0, 0, 45});
    corner.AddComponent<BoxCollider>().size = {1, 1, 1};
  }
};

TEST_F(OverlapTest, FindsExactlyTheCollidersTouchingTheBox) {
  const auto found = physics.OverlapBox(Vector3::zero(), {1, 1, 1});
  EXPECT_EQ(Names(found), (std::vector<std::string>{"Ball", "Pole", "Touching"}));
  Collider* corner = scene.Find("Corner")->GetComponent<Collider>();
  // Proves that Corner is a real test of the exact shape: a query that stopped at bounds would
  // have returned it. Bounds takes the full size, OverlapBox the half size.
  EXPECT_TRUE(corner->bounds().Intersects(Bounds(Vector3::zero(), {2, 2, 2})));
}

TEST_F(OverlapTest, LayerMaskAndTriggerSettingFilter) {
  scene.Find("Ball")->SetLayer(11);
  scene.Find("Pole")->GetComponent<Collider>()->isTrigger = true;
  physics.SyncTransforms();
  // The mask leaves out layer 11 and with it Ball. Pole is a trigger now and is still found,
  // because no trigger setting is passed.
  EXPECT_EQ(Names(physics.OverlapBox(Vector3::zero(), {1, 1, 1}, ~(1 << 11))),
            (std::vector<std::string>{"Pole", "Touching"}));
  EXPECT_EQ(Names(physics.OverlapBox(Vector3::zero(), {1, 1, 1}, kAllLayers, QueryTriggers::Ignore)),
            (std::vector<std::string>{"Ball", "Touching"}));
  EXPECT_EQ(Names(physics.OverlapBox(Vector3::zero(), {1, 1, 1}, 1 << 11)), (std::vector<std::string>{"Ball"}));
}

TEST_F(OverlapTest, OverlapSphereUsesTheRoundShape) {
  // A sphere of radius 1 misses what sits at the corner of the box of half size 1.
  Box("Nook", {1.2f, 1.2f, 1.2f}, {0.4f, 0.4f, 0.4f});
  EXPECT_EQ(Names(physics.OverlapBox(Vector3::zero(), {1, 1, 1})),
            (std::vector<std::string>{"Ball", "Nook", "Pole", "Touching"}));
  EXPECT_EQ(Names(physics.OverlapSphere(Vector3::zero(), 1.0f)),
            (std::vector<std::string>{"Ball", "Pole", "Touching"}));
}

TEST_F(OverlapTest, BoundsFollowRotationAndScale) {
  GameObject& o = Object("Shelf", {2, 0, 0});
  o.transform().SetEulerAngles({0, 45, 0});
  o.transform().SetLocalScale({2, 1, 1});
  auto& box = o.AddComponent<BoxCollider>();
  box.center = {0, 0.5f, 0};
  const Bounds b = box.bounds();
  // About 1.06. At 45 degrees the sine and cosine are equal, so x and z get the same extent.
  const float e = std::sqrt(2.0f) * 0.5f * 1.5f;  // (2 * 0.5 + 1 * 0.5) / sqrt(2)
  EXPECT_NEAR(b.center.x, 2.0f, 1e-5f);
  // The centre offset of 0.5 is along the turning axis, so the rotation leaves it alone.
  EXPECT_NEAR(b.center.y, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.x, e, 1e-4f);
  EXPECT_NEAR(b.extents.z, e, 1e-4f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);

  auto& cap = Object("Tall", {0, 0, 0}).AddComponent<CapsuleCollider>();
  cap.height = 3;
  cap.radius = 0.25f;
  // The height includes both round ends, so half of 3 is the whole extent, with no radius added.
  EXPECT_NEAR(cap.bounds().extents.y, 1.5f, 1e-5f);
  EXPECT_NEAR(cap.bounds().extents.x, 0.25f, 1e-5f);
}

TEST_F(OverlapTest, ClosestPointLiesOnTheSurfaceOrIsThePointItself) {
  Collider* touching = scene.Find("Touching")->GetComponent<Collider>();
  // The box spans x from 1 to 2; only x is clamped, since 0.2 already lies within its height.
  EXPECT_TRUE(PhysicsWorld::ClosestPoint(*touching, {5, 0.2f, 0}) == Vector3(2, 0.2f, 0));
  EXPECT_TRUE(PhysicsWorld::ClosestPoint(*touching, {1.5f, 0, 0}) == Vector3(1.5f, 0, 0));
  Collider* ball = scene.Find("Ball")->GetComponent<Collider>();
  const Vector3 p = ball->ClosestPoint({0, 5, 0});
  // Straight above the ball, the nearest point is its top: 1.3 + 0.4.
  EXPECT_NEAR(p.y, 1.7f, 1e-5f);
}

}  // namespace
}  // namespace physics_test

/*
 * Checks where customers can walk and how their movement reaches the animator. The path tests
 * query the navigation mesh directly between known places, so no customer has to walk there. The
 * animation tests call RunAnimation or StartAnimation and read the parameters back at once, before
 * another frame can overwrite them. The last test builds its own controller, which gives it an
 * integer and a bool parameter to write to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/scenes/StoreBuilder.h"
#include "tests/customers/CustomerFixture.h"

namespace customers_test {
namespace {

struct WalkingTest : CustomersTest {
  bool Complete(Vector3 from, Vector3 to) {
    engine::NavMeshPath path;
    // Both checks are needed: a path can be returned whose status is not PathComplete, and such a
    // path does not count as reaching the place.
    return run->nav->CalculatePath(from, to, path) && path.status == engine::NavMeshPathStatus::PathComplete;
  }
};

// Customers enter and leave on the street, in through the entrance, around
// the counter and whatever stands on the floor.
TEST_F(WalkingTest, EveryPlaceACustomerGoesIsReachableFromEverySpawnPoint) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  run->Seconds(1);  // the unit's hole is cut
  const game::StoreRefs& store = refs().store;
  struct Place {
    std::string name;
    Vector3 at;
  };
  std::vector<Place> places = {{"PayingZone", PayingZone().position()},
                               {"ServePoint", store.servingPoint->position()},
                               {"Basket Pick", store.basketPick->transform().position()},
                               {"unit", unit.PointTarget->position()}};
  for (const engine::Transform* w : store.waypoints) places.push_back({w->gameObject().name, w->position()});
  for (const engine::Transform* s : store.spawnPoints) places.push_back({s->gameObject().name, s->position()});
  // The spawn points are among the places too, so this also covers the walk from one to another
  // along the street. Both directions are tried, for coming and for leaving.
  for (const engine::Transform* spawn : store.spawnPoints)
    for (const Place& p : places) {
      SCOPED_TRACE(spawn->gameObject().name + " to " + p.name);
      EXPECT_TRUE(Complete(spawn->position(), p.at));
      EXPECT_TRUE(Complete(p.at, spawn->position()));
    }
}

TEST_F(WalkingTest, NoPathCrossesTheCounterOrTheFrontWall) {
  const Vector3 zone = PayingZone().position();
  const Vector3 cashier = refs().store.standingPoint->position();
  engine::NavMeshPath path;
  // Behind the counter, the cashier's side, is reached only around it.
  ASSERT_TRUE(run->nav->CalculatePath(zone, cashier, path));
  // A path straight through the counter would be as long as the direct distance, so the extra half
  // unit proves a detour.
  EXPECT_GT(path.length(), Vector3::Distance(zone, cashier) + 0.5f);
  // From the street the only way in is the entrance, x in [-1, 1].
  ASSERT_TRUE(run->nav->CalculatePath({-6, 0, -2}, {-6, 0, 3}, path));
  bool throughEntrance = false;
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    const Vector3 a = path.corners[i - 1], b = path.corners[i];
    // The front wall lies along z = 0, so a segment whose ends differ in sign passes through it.
    // This also keeps the division below from dividing by zero.
    if ((a.z < 0) != (b.z < 0)) {
      // Interpolates x at z = 0. From (-2, -2) to (1, 1) in x and z, this gives -2 + 3 * 2 / 3 =
      // 0, the middle of the entrance.
      const float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
      throughEntrance = x > -1 && x < 1;
      EXPECT_TRUE(throughEntrance) << x;
    }
  }
  // Needed as well as the check in the loop, which would pass unnoticed if no segment crossed the
  // wall line.
  EXPECT_TRUE(throughEntrance);
}

TEST_F(WalkingTest, ACustomersWalkAndStandAreTheAnimatorsSpeed) {
  NPC& customer = First();
  run->Seconds(2);
  EXPECT_TRUE(customer.Agent->enabled);
  EXPECT_NEAR(customer.Anim->GetFloat("Speed"), customer.Agent->velocity().magnitude(), 0.3f);
  EXPECT_GT(customer.Anim->GetFloat("Speed"), 0.5f);
  customer.RunAnimation(AnimationModeStart::Idle);
  // No frame has run since the call, so RunAnimation itself sets the parameter to 0, even though
  // the customer was walking.
  EXPECT_FLOAT_EQ(customer.Anim->GetFloat("Speed"), 0);
  customer.RunAnimation(AnimationModeStart::GiveCard);
  EXPECT_FLOAT_EQ(customer.Anim->GetFloat("Speed"), 0);
}

TEST_F(WalkingTest, StartAnimationSetsParametersOnlyOnALiveAnimator) {
  NPC& customer = First();
  engine::Animator& anim = *customer.Anim;
  using Vornkit::Enum::AnimationMode;
  VornBackend::StartAnimation(anim, "Speed", 0.75f, AnimationMode::setfloat);
  EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 0.75f);
  // In this mode the name is that of a state to enter and the number becomes the animator's
  // playback speed, where setfloat writes the number into a parameter.
  VornBackend::StartAnimation(anim, "HoldCard", 2, AnimationMode::normal);
  EXPECT_EQ(anim.GetCurrentStateName(0), "HoldCard");
  EXPECT_FLOAT_EQ(anim.speed, 2);
  anim.SetEnabled(false);
  VornBackend::StartAnimation(anim, "Speed", 0.25f, AnimationMode::setfloat);
  // The 0.25 was not written: a disabled animator keeps the earlier 0.75, and the call leaves a
  // log line naming the object.
  EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 0.75f);
  bool logged = false;
  for (const engine::LogLine& l : engine().log().lines())
    logged = logged || l.text == "Animator Is Disabled For: " + customer.gameObject().name;
  EXPECT_TRUE(logged);
}

TEST_F(WalkingTest, StartAnimationSetsAnIntegerTruncatedAndABoolExactlyAtOne) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("Count", engine::AnimatorParameterType::Int);
  controller->AddParameter("Flag", engine::AnimatorParameterType::Bool);
  auto& anim = scene().Create("Figure").AddComponent<engine::Animator>(controller);
  using Vornkit::Enum::AnimationMode;
  struct Case {
    float value;
    int count;
    bool flag;
  };
  // The integer is cut towards zero, so 2.9 gives 2 and -1.7 gives -1, where rounding down would
  // give -2. The bool is not a test for non-zero: 2.9 gives false.
  const Case cases[] = {{1, 1, true}, {0.5f, 0, false}, {2.9f, 2, false}, {-1.7f, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    VornBackend::StartAnimation(anim, "Count", c.value, AnimationMode::setint);
    VornBackend::StartAnimation(anim, "Flag", c.value, AnimationMode::setbool);
    EXPECT_EQ(anim.GetInteger("Count"), c.count);
    EXPECT_EQ(anim.GetBool("Flag"), c.flag);
  }
}

}  // namespace
}  // namespace customers_test

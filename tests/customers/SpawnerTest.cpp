/*
 * Checks how the customer spawner paces, caps and equips its customers by running the game frame
 * by frame and reading the spawner's public fields. TimeBtw counts down to the next arrival,
 * RandomTotalBuyers is the target that rises when it runs out, TotalItems is the number present
 * and LimitCharacter the cap on it. The tests follow these through a first arrival, a full store,
 * a departure and a growing cap, then look at what each new customer was given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/customers/CustomerFixture.h"

namespace customers_test {
namespace {

using SpawnerTest = CustomersTest;
constexpr float kFrame = scenes_test::GameRun::kFrame;

// A draw is a whole number of seconds from 7 to 16, so the floor comparison tells an untouched
// countdown from a running one: 9 passes, 9 less one frame does not.
bool IsFreshCountdown(float t) { return t >= 7 && t <= 16 && t == std::floor(t); }

TEST_F(SpawnerTest, TheFirstCustomerComesAtOnceAndTheNextWhenTheDrawnCountdownHasRunOut) {
  VornNPC& s = spawner();
  ASSERT_EQ(s.TotalItems, 1);
  ASSERT_EQ(Customers().size(), 1u);
  EXPECT_EQ(s.RandomTotalBuyers, 1);
  const float left = s.TimeBtw;
  // The countdown may already have run for a few frames, so a draw of 7 can read slightly below 7
  // here.
  EXPECT_GT(left, 7 - 4 * kFrame);
  EXPECT_LE(left, 16);

  float waited = 0;
  // The longest draw is 16 seconds, so 20 ends the loop even if nobody comes.
  while (s.TotalItems == 1 && waited < 20) {
    run->Step();
    waited += kFrame;
  }
  EXPECT_EQ(s.TotalItems, 2);
  EXPECT_EQ(Customers().size(), 2u);
  EXPECT_EQ(s.RandomTotalBuyers, 2);
  // Game time: the countdown, the frame in which the target rose, the frame that created.
  EXPECT_NEAR(waited, left + kFrame, 2 * kFrame);
  EXPECT_TRUE(IsFreshCountdown(s.TimeBtw)) << s.TimeBtw;
}

TEST_F(SpawnerTest, AtTheCapNoCustomerIsCreatedAndTheCountdownStands) {
  VornNPC& s = spawner();
  s.LimitCharacter = 1;
  const float left = s.TimeBtw;
  // Longer than any draw, so a countdown that still ran at the cap would have run out by now.
  run->Seconds(20);
  EXPECT_EQ(s.TotalItems, 1);
  EXPECT_EQ(Customers().size(), 1u);
  EXPECT_FLOAT_EQ(s.TimeBtw, left);
  EXPECT_EQ(s.RandomTotalBuyers, 1);
}

TEST_F(SpawnerTest, ACustomerWhoLeavesIsReplacedAtOnceWithANewCountdown) {
  VornNPC& s = spawner();
  const engine::Ref<NPC> leaving = &First();
  run->Seconds(1);
  // Sent off while already standing at its exit, the customer is removed without the walk.
  leaving->ItsTooLong = true;
  leaving->transform().SetPosition(leaving->EndPosition->position());
  run->Step(2);
  EXPECT_FALSE(leaving);
  EXPECT_EQ(s.TotalItems, 1);
  ASSERT_EQ(Customers().size(), 1u);
  // The replacement fills the place left under the old target; the target itself does not rise.
  EXPECT_EQ(s.RandomTotalBuyers, 1);
  EXPECT_GT(s.TimeBtw, 7 - 2 * kFrame);
  EXPECT_LE(s.TimeBtw, 16);
}

TEST_F(SpawnerTest, TheCapGrowsWithEveryFinishedCustomerUpToACeilingThatGrowsWithTheOpenRooms) {
  struct Case {
    bool roomOne, roomTwo;
    int ceiling;
  };
  constexpr int kShop = VornNPC::kCrowdOfTheShop, kRoom = VornNPC::kCrowdPerRoom;
  const Case cases[] = {{false, false, kShop}, {true, false, kShop + kRoom}, {true, true, kShop + 2 * kRoom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ceiling);
    Fresh([&c](scenes_test::RecordingPreferences& p) {
      if (c.roomOne) p.SetString(VornRef::ExpandBoxOne, "done");
      if (c.roomTwo) p.SetString(VornRef::ExpandBoxTwo, "done");
    });
    VornNPC& s = spawner();
    // Every customer finishes once it has started, and leaves, having found nothing.
    std::set<std::uint64_t> finished;  // by instance: a removed customer's memory may serve the next
    int most = 0;
    RunUntil(
        [&] {
          // The set lets each customer be started on its way out only once, and only after it has
          // its Agent.
          for (NPC* n : Customers())
            if (n->Agent && finished.insert(n->instanceId()).second) n->StartCoroutine(n->GoToPose());
          most = std::max(most, s.TotalItems);
          return static_cast<int>(finished.size()) >= c.ceiling + 10;
        },
        900);
    // The run may also stop at its 900 second limit, so the count is checked again; ten finishers
    // beyond the ceiling give the cap the chance to overshoot.
    EXPECT_GE(static_cast<int>(finished.size()), c.ceiling + 10);
    EXPECT_EQ(s.LimitCharacter, c.ceiling);
    EXPECT_EQ(most, c.ceiling);
    // The target keeps its rhythm: one more for every finished customer.
    EXPECT_GE(s.RandomTotalBuyers, static_cast<int>(finished.size()));
  }
}

TEST_F(SpawnerTest, EveryCustomerEntersAtADrawnSpawnPointAndLeavesByTheLastOtherOne) {
  VornNPC& s = spawner();
  engine::Transform& west = *s.PointSpawn[0];
  engine::Transform& east = *s.PointSpawn[1];
  engine::Transform& third = scene().Create("SpawnPointThird").transform();
  third.SetPosition({-28, 0, -3.2f});
  s.PointSpawn.emplace_back(&third);
  struct Case {
    engine::Transform* in;
    engine::Transform* out;
  };
  // The exit is the last point in the list that is not the entrance: third for west and east, but
  // east for third itself.
  const Case cases[] = {{&west, &third}, {&east, &third}, {&third, &east}};
  std::vector<NPC*> crowd = Crowd(7);
  crowd.erase(crowd.begin());  // the first came before the third point
  std::size_t seen = 0;
  for (const Case& c : cases)
    for (const NPC* customer : crowd)
      if (customer->StartPosition.get() == c.in) {
        ++seen;
        EXPECT_EQ(customer->EndPosition.get(), c.out) << c.in->gameObject().name;
        EXPECT_LT(Flat(customer->transform().position(), c.in->position()), 3.0f);
      }
  // Equal only if every customer started at one of the three points; otherwise the loop would have
  // skipped it unchecked.
  EXPECT_EQ(seen, crowd.size());
  for (const NPC* customer : crowd) {
    EXPECT_TRUE(std::find(s.TargetWayPoint.begin(), s.TargetWayPoint.end(), customer->Target) !=
                s.TargetWayPoint.end());
    EXPECT_EQ(customer->LookAtWindow, s.LookAtIdle);
    EXPECT_EQ(customer->PayingZone, s.PayingZone);
    EXPECT_EQ(customer->ManagerNPC.get(), &s);
  }
}

TEST_F(SpawnerTest, ACustomerStartsWithItsDrawsAndItsProps) {
  for (const NPC* customer : Crowd(6)) {
    ASSERT_NE(customer->Agent, nullptr);
    EXPECT_GE(customer->Agent->speed, 1.0f);
    EXPECT_LE(customer->Agent->speed, 2.5f);
    EXPECT_GE(customer->TimeFixed, 1.0f);
    EXPECT_LE(customer->TimeFixed, 5.0f);
    // With a TimeFixed of 3, a cash customer's limit is 5.1 and any other's is 8.
    const float waiting = customer->Mode == ModePayement::Cash ? 0.1f : customer->TimeFixed;
    EXPECT_NEAR(customer->IsWaitingTooLong, 5 + waiting, 0.001f);
    ASSERT_TRUE(customer->ShoppingBasket && customer->Paperbag && customer->Bankcard && customer->CashHandy);
    EXPECT_EQ(customer->ShoppingBasket->gameObject().name, "Shopping Basket");
    EXPECT_EQ(customer->Paperbag->gameObject().name, "Paper bag");
    EXPECT_NE(customer->Bankcard->gameObject().GetComponent<CardID>(), nullptr);
    EXPECT_NE(customer->CashHandy->gameObject().GetComponent<CardID>(), nullptr);
    EXPECT_NE(customer->Cold, nullptr);
    EXPECT_NE(customer->Anim, nullptr);
  }
}

}  // namespace
}  // namespace customers_test

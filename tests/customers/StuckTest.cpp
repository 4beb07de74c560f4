#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/customers/CustomerFixture.h"

namespace customers_test {
namespace {

// A point on the floor of the first expansion room, which stays walled off:
// on the mesh, but out of reach.
constexpr Vector3 kWalledOff{14, 0, 9};

struct StuckTest : CustomersTest {
  engine::Transform& WalledOffPoint() {
    engine::Transform& t = scene().Create("WalledOff").transform();
    t.SetPosition(kWalledOff);
    return t;
  }
};

// Without headway for a long time a customer is removed, lowering the count
// exactly once, and gives back what it held: it used to stay for ever.
TEST_F(StuckTest, ACustomerThatCannotReachItsQueueSpotIsRemovedAndLeavesTheQueue) {
  OpenStore();
  const engine::Ref<NPC> customer = Crowd(1).front();
  customer->transform().SetPosition({6, 0, 9});
  customer->PayingZone = &WalledOffPoint();
  GiveGood(*customer, 1);
  customer->StartCoroutine(customer->GoToPose());
  run->Step(2);
  ASSERT_EQ(counter().TotalClients, 1);
  const auto* line = customer->PayingZone->gameObject().GetComponent<CashPositionIndex>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->ListNPC.size(), 1u);
  const int count = spawner().TotalItems;

  run->Seconds(NPC::kStuckSeconds - 10);
  ASSERT_TRUE(customer);
  ASSERT_TRUE(RunUntil([&] { return !customer; }, 30));
  EXPECT_EQ(spawner().TotalItems, count - 1);
  EXPECT_EQ(counter().TotalClients, 0);
  EXPECT_TRUE(counter().Clients.empty());
  EXPECT_TRUE(line->ListNPC.empty());
  run->Seconds(1);
  EXPECT_EQ(spawner().TotalItems, count - 1);
}

TEST_F(StuckTest, ACustomerThatCannotReachItsUnitIsRemovedAndFreesTheUnit) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  Stock(unit, 6, 0);
  unit.PointTarget->SetPosition(kWalledOff);
  OpenStore();
  FreezeSpawner();
  const engine::Ref<NPC> customer = &First();
  ASSERT_TRUE(RunUntil([&] { return customer->SelectedShelf.get() == &unit; }, 90));
  EXPECT_TRUE(unit.IsOnUse);
  ASSERT_TRUE(RunUntil([&] { return !customer; }, NPC::kStuckSeconds + 30));
  EXPECT_FALSE(unit.IsOnUse);
  EXPECT_EQ(spawner().TotalItems, 0);
  EXPECT_EQ(Held(unit), 6);
}

// The goods sell out elsewhere while a customer walks to its unit: turned
// away, it still stands there (the empty-store rule sets no way out). The
// visit's bound ends it.
TEST_F(StuckTest, AVisitThatNeverReachesACheckoutEndsAfterTenMinutes) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  Stock(unit, 1, 0);
  OpenStore();
  FreezeSpawner();
  const engine::Ref<NPC> customer = &First();
  ASSERT_TRUE(RunUntil([&] { return customer->SelectedShelf.get() == &unit; }, 90));
  unit.Shelfs[0]->SlotsMenu[0]->GetChild(0)->SetParent(nullptr);
  unit.Shelfs[0]->UpdateShelfData();
  ASSERT_TRUE(RunUntilPopup("回头看商店空了！", 5));
  EXPECT_TRUE(customer->IsGoAway);
  run->Seconds(NPC::kLongestVisitSeconds / 2);
  ASSERT_TRUE(customer);
  EXPECT_LT(Flat(customer->transform().position(), unit.PointTarget->position()), 0.5f);
  ASSERT_TRUE(RunUntil([&] { return !customer; }, NPC::kLongestVisitSeconds / 2 + 5));
  EXPECT_EQ(spawner().TotalItems, 0);
  EXPECT_FALSE(unit.IsOnUse);
}

}  // namespace
}  // namespace customers_test

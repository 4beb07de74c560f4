#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/customers/CustomerFixture.h"

namespace customers_test {
namespace {

struct PickingTest : CustomersTest {
  // One customer in an open store with a unit of count goods (free of charge:
  // a price of 0 never fails the check); the unit's name is left as given.
  NPC& ShopAt(VornShelf& unit, int count) {
    Stock(unit, count, 0);
    OpenStore();
    FreezeSpawner();
    return First();
  }
};

TEST_F(PickingTest, ACustomerPicksFromAUnitOfOneTwoOrTwentyGoodsAndQueuesAtTheCounter) {
  struct Case {
    int goods;
    std::size_t fewest, most;
  };
  const Case cases[] = {{1, 1, 1}, {2, 1, 1}, {20, 1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goods);
    Fresh();
    VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
    NPC& customer = ShopAt(unit, c.goods);
    const int limit = spawner().LimitCharacter, target = spawner().RandomTotalBuyers;
    ASSERT_TRUE(RunUntil([&] { return customer.IsHoldWaiting; }, 120));
    EXPECT_TRUE(unit.IsOnUse);
    ASSERT_TRUE(RunUntil([&] { return customer.LastStep; }, 60));
    const std::size_t picked = customer.Items.size();
    EXPECT_GE(picked, c.fewest);
    EXPECT_LE(picked, c.most);
    const int left = c.goods - static_cast<int>(picked);
    EXPECT_EQ(Held(unit), left);
    EXPECT_EQ(unit.TotalItems, left);
    EXPECT_EQ(hub().TotalItems, left);
    EXPECT_FALSE(unit.IsOnUse);
    EXPECT_EQ(spawner().LimitCharacter, limit + 1);
    EXPECT_EQ(spawner().RandomTotalBuyers, target + 1);
    // Every good lies in the basket, the first in its last slot.
    ASSERT_TRUE(customer.ShoppingBasket->gameObject().activeSelf());
    for (const engine::Ref<ItemInfo>& item : customer.Items) {
      ASSERT_TRUE(item);
      EXPECT_EQ(item->transform().parent()->parent(), customer.ShoppingBasket.get());
      for (const auto* solid : item->gameObject().GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(solid->enabled);
    }
    EXPECT_EQ(customer.Items.front()->transform().parent()->gameObject().name, "BasketSlot5");
    // It joins the counter's queue and stops at its head, facing the counter.
    EXPECT_EQ(counter().TotalClients, 1);
    ASSERT_EQ(counter().Clients.size(), 1u);
    EXPECT_EQ(counter().Clients[0].get(), &customer.transform());
    ASSERT_TRUE(RunUntil([&] { return customer.IsArrivedCashier; }, 60));
    EXPECT_LT(Flat(customer.transform().position(), PayingZone().position()), 0.1f);
    EXPECT_GT(Vector3::Dot(customer.transform().forward(), PayingZone().forward()), 0.99f);
    EXPECT_FALSE(customer.Agent->enabled);
    const auto* line = PayingZone().gameObject().GetComponent<CashPositionIndex>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ListNPC, std::vector<engine::GameObject*>{&customer.gameObject()});
  }
}

TEST_F(PickingTest, TheKindOfUnitAndTheSlotsHeightChooseThePick) {
  struct Case {
    const char* icon;
    const char* rename;  // nullptr keeps the catalogue's name
    std::vector<std::string> allowed;
  };
  const Case cases[] = {
      {"freezer", nullptr, {"LowPick"}},
      {"freezer", "FREEZER_Big", {"LowPick"}},
      {"tall_shelf", nullptr, {"HighPick", "MiddlePick", "LowPick"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    Fresh();
    VornShelf& unit = PlaceShelf(c.icon, kUnitSpot);
    if (c.rename) unit.gameObject().name = c.rename;
    NPC& customer = ShopAt(unit, 8);
    ASSERT_TRUE(RunUntil([&] { return customer.IsHoldWaiting; }, 120));
    std::vector<std::string> played;
    ASSERT_TRUE(RunUntil(
        [&] {
          const std::string state = customer.Anim->GetCurrentStateName(0);
          if (state.find("Pick") != std::string::npos && (played.empty() || played.back() != state))
            played.push_back(state);
          return customer.LastStep;
        },
        60));
    ASSERT_FALSE(played.empty());
    for (const std::string& state : played)
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), state), c.allowed.end()) << state;
  }
}

// A unit of no known kind gives nothing: the customer leaves without queuing,
// where it used to hold the counter for the rest of the scene.
TEST_F(PickingTest, ACustomerWhoPickedNothingLeavesWithoutQueuing) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  unit.gameObject().name = "display";
  const engine::Ref<NPC> customer = &ShopAt(unit, 6);
  ASSERT_TRUE(RunUntil([&] { return customer->LastStep; }, 150));
  EXPECT_TRUE(customer->Items.empty());
  EXPECT_EQ(Held(unit), 6);
  EXPECT_TRUE(customer->ItsTooLong);
  EXPECT_EQ(counter().TotalClients, 0);
  EXPECT_TRUE(counter().Clients.empty());
  EXPECT_EQ(PayingZone().gameObject().GetComponent<CashPositionIndex>(), nullptr);
  const int count = spawner().TotalItems;
  EXPECT_TRUE(RunUntil([&] { return !customer; }, 60));
  EXPECT_EQ(spawner().TotalItems, count - 1);
}

// Goods taken off the reserved unit while the customer draws: it stops
// drawing and goes on with what it has, where it used to draw for ever.
TEST_F(PickingTest, WhenTheGoodsLeaveTheUnitDuringPickingTheCustomerStopsDrawing) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  const engine::Ref<NPC> customer = &ShopAt(unit, 20);
  ASSERT_TRUE(RunUntil([&] { return customer->IsHoldWaiting; }, 120));
  // The goods have been counted; now they go.
  for (const engine::Ref<TriggerShelf>& row : unit.Shelfs) {
    for (const engine::Ref<engine::Transform>& slot : row->SlotsMenu)
      while (slot->childCount() > 0) {
        engine::GameObject& item = slot->GetChild(0)->gameObject();
        item.transform().SetParent(nullptr);
        scene().Destroy(item);
      }
    row->UpdateShelfData();
  }
  EXPECT_EQ(unit.TotalItems, 0);
  ASSERT_TRUE(RunUntil([&] { return customer->LastStep; }, 10));
  EXPECT_TRUE(customer->Items.empty());
  EXPECT_EQ(counter().TotalClients, 0);
  EXPECT_TRUE(RunUntil([&] { return !customer; }, 60));
}

}  // namespace
}  // namespace customers_test

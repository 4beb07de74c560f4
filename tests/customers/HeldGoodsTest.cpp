#include <gtest/gtest.h>

#include <memory>

#include "game/stock/GoodsInBaskets.h"
#include "tests/customers/CustomerFixture.h"

namespace customers_test {
namespace {

// A customer picks from a unit of four goods and the game ends before the
// sale is over: the next start finds them back in their slots. Once the sale
// is over (the counter done with the customer), they stay sold.
TEST_F(CustomersTest, GoodsCarriedWhenTheGameEndsAreBackOnTheShelfAtTheNextStart) {
  for (const bool saleOver : {false, true}) {
    SCOPED_TRACE(saleOver ? "sale over" : "game ended during the sale");
    Fresh();
    VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
    Stock(unit, 4, 0);
    OpenStore();
    FreezeSpawner();
    NPC& customer = First();
    ASSERT_TRUE(RunUntil([&] { return customer.LastStep; }, 120));
    const int picked = static_cast<int>(customer.Items.size());
    ASSERT_GE(picked, 1);
    ASSERT_EQ(Held(unit), 4 - picked);
    if (saleOver) {
      ASSERT_TRUE(RunUntil([&] { return customer.IsArrivedCashier; }, 60));
      counter().FinishClient(customer);
    }
    run->Step();
    // A new game on the same save.
    run.reset();
    run = std::make_unique<scenes_test::GameRun>(prefs);
    run->LoadGame();
    run->Seconds(1);  // the unit writes its record and loads its rows
    const std::vector<VornShelf*> units = scene().FindObjectsOfType<VornShelf>();
    ASSERT_EQ(units.size(), 1u);
    const int want = saleOver ? 4 - picked : 4;
    EXPECT_EQ(Held(*units[0]), want);
    EXPECT_EQ(units[0]->TotalItems, want);
    EXPECT_EQ(prefs->GetString(GoodsInBaskets::kKey), "");
  }
}

}  // namespace
}  // namespace customers_test

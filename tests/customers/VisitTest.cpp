#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "tests/customers/CustomerFixture.h"

namespace customers_test {
namespace {

using VisitTest = CustomersTest;

TEST_F(VisitTest, ACustomerIsTurnedAwayWhenTheStoreIsClosedEmptyOrEveryUnitIsTaken) {
  struct Case {
    const char* what;
    bool open;
    int goods;
    bool taken;
    const char* said;
    CustomerLoss lost;
  };
  const Case cases[] = {
      {"closed", false, 6, false, "晚些时候商店关门了！", CustomerLoss::Closed},
      {"empty", true, 0, false, "回头看商店空了！", CustomerLoss::Empty},
      {"taken", true, 6, true, "稍后存储完整的组合", CustomerLoss::Full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
    if (c.goods > 0) Stock(unit, c.goods, 1);
    unit.IsOnUse = c.taken;
    OpenStore(c.open);
    FreezeSpawner();
    const engine::Ref<NPC> customer = &First();
    std::vector<std::string> said;
    ASSERT_TRUE(RunUntilPopup(c.said, 90, &said));
    EXPECT_EQ(said, std::vector<std::string>{c.said});
    EXPECT_TRUE(customer->IsGoAway);
    EXPECT_TRUE(customer->Arrived);
    EXPECT_FALSE(customer->SelectedShelf);
    EXPECT_EQ(unit.IsOnUse, c.taken);
    EXPECT_EQ(Held(unit), c.goods);
    EXPECT_EQ(Day().Lost(c.lost), 1);
    // It walks out and is removed, lowering the count once and lost once.
    EXPECT_TRUE(RunUntil([&] { return !customer; }, 60));
    EXPECT_EQ(spawner().TotalItems, 0);
    run->Step(2);
    EXPECT_EQ(spawner().TotalItems, 0);
    EXPECT_EQ(Day().LostTotal(), 1);
    EXPECT_EQ(Day().served, 0);
  }
}

TEST_F(VisitTest, APriceFarAboveTheMarketIsRefusedAtADrawnCheckAndTheUnitIsFreedAtOnce) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  Stock(unit, 20, 3 * Good(0).PriceItem, "milk");
  OpenStore();
  // Customers one after another until one draws the check.
  spawner().LimitCharacter = 1;
  ASSERT_TRUE(RunUntilPopup("MILK 价格对我来说太高了！你不可能在这里做", 600));
  FreezeSpawner();
  engine::Ref<NPC> refusing;
  for (NPC* c : Customers())
    if (c->ItsTooLong && !c->CheckpriceOnce && !c->IsHoldWaiting) refusing = c;
  ASSERT_TRUE(refusing);
  EXPECT_EQ(refusing->SelectedShelf.get(), &unit);
  EXPECT_GE(Day().Lost(CustomerLoss::Price), 1);
  // Free at once: taken again only by another customer.
  bool takenByOther = false;
  for (NPC* c : Customers()) takenByOther = takenByOther || (c != refusing.get() && c->SelectedShelf.get() == &unit);
  EXPECT_TRUE(!unit.IsOnUse || takenByOther);
  EXPECT_TRUE(RunUntil([&] { return !refusing; }, 60));
}

TEST_F(VisitTest, ACustomerPaysUpToTheMarketPriceAndADrawnShareMoreAndRefusesAbove) {
  // The share of draws in 0..1 that refuse a price of factor times the market.
  const auto refused = [](float factor) {
    constexpr int kDraws = 1000;
    int n = 0;
    for (int i = 0; i <= kDraws; ++i) n += NPC::RefusesPrice(factor * 2.5f, 2.5f, static_cast<float>(i) / kDraws);
    return static_cast<float>(n) / (kDraws + 1);
  };
  EXPECT_EQ(refused(0.6f), 0.0f);
  EXPECT_EQ(refused(1.0f), 0.0f);
  EXPECT_NEAR(refused(1.2f), 0.2f, 0.002f);
  EXPECT_NEAR(refused(1.5f), 0.5f, 0.002f);
  EXPECT_NEAR(refused(1.7f), 0.7f, 0.002f);
  EXPECT_EQ(refused(2.1f), 1.0f);
  // The shelf price, not the market price, is what is too high: a dear good
  // at its market price is bought.
  EXPECT_FALSE(NPC::RefusesPrice(90, 90, 0));
  EXPECT_TRUE(NPC::RefusesPrice(3.1f, 1.5f, 1));
}

TEST_F(VisitTest, AtTheMarketPriceEveryCustomerPassesThePriceCheck) {
  for (const Vector3 spot : {kUnitSpot, kUnitSpot + Vector3{4, 0, 0}})
    Stock(PlaceShelf("shelf_unit", spot), 24, Good(0).PriceItem);
  OpenStore();
  spawner().LimitCharacter = 1;
  // Each customer's check: passed (CheckpriceOnce) or refused (sent off
  // before it, the unit it had reserved still named).
  std::set<const NPC*> passed, refused;
  RunUntil(
      [&] {
        for (NPC* c : Customers()) {
          if (c->CheckpriceOnce) passed.insert(c);
          if (c->ItsTooLong && !c->CheckpriceOnce && c->SelectedShelf) refused.insert(c);
        }
        return passed.size() >= 6;
      },
      600);
  EXPECT_GE(passed.size(), 6u);
  EXPECT_TRUE(refused.empty()) << refused.size() << " refused";
}

TEST_F(VisitTest, AStockedStoreSellsClearlyMoreAtTheMarketPriceThanAtSevenTenthsOver) {
  // Goods taken from two full units in five minutes of customers.
  const auto taken = [this](float factor) {
    Fresh();
    std::vector<VornShelf*> units;
    for (const Vector3 spot : {kUnitSpot, kUnitSpot + Vector3{4, 0, 0}}) {
      units.push_back(&PlaceShelf("shelf_unit", spot));
      Stock(*units.back(), 24, factor * Good(0).PriceItem);
    }
    OpenStore();
    // Nobody serves them: room for twenty, so that a queue does not fill the store.
    spawner().LimitCharacter = 20;
    run->Seconds(300);
    return 48 - Held(*units[0]) - Held(*units[1]);
  };
  const int atMarket = taken(1.0f), dear = taken(1.7f);
  EXPECT_GT(atMarket, 2 * dear) << atMarket << " at the market price, " << dear << " at 1.7 times it";
  EXPECT_GT(atMarket, 10);
}

TEST_F(VisitTest, ACardCustomerWaitsAtItsWaypointFacingTheWindowThenGoesIn) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  Stock(unit, 6, 0);
  OpenStore();
  FreezeSpawner();
  NPC& customer = First();
  ASSERT_TRUE(RunUntil([&] { return customer.Arrived; }, 60));
  run->Step(2);
  EXPECT_FALSE(customer.Agent->enabled);
  EXPECT_FLOAT_EQ(customer.Anim->GetFloat("Speed"), 0);
  Vector3 look = customer.LookAtWindow->position() - customer.transform().position();
  // The height difference is dropped because the facing is compared on the floor plane. A dot
  // product above 0.99 allows about 8 degrees.
  look.y = 0;
  EXPECT_GT(Vector3::Dot(customer.transform().forward(), look.normalized()), 0.99f);
  // It stands TimeFixed squared seconds (a tenth of TimeFixed paying cash).
  const float wait =
      customer.Mode == ModePayement::Cash ? 0.1f * customer.TimeFixed : customer.TimeFixed * customer.TimeFixed;
  run->Seconds(wait + 0.5f);
  EXPECT_LE(customer.WaitingTime, 0);
  EXPECT_TRUE(customer.Agent->enabled);
  EXPECT_EQ(customer.SelectedShelf.get(), &unit);
  EXPECT_TRUE(unit.IsOnUse);
}

TEST_F(VisitTest, OnItsWayInACustomerTakesABasketAndTheDoorChimes) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  Stock(unit, 6, 0);
  OpenStore();
  FreezeSpawner();
  NPC& customer = First();
  auto* chime = scene().Find("SoundEnterdNPC")->GetComponent<engine::AudioSource>();
  ASSERT_NE(chime, nullptr);
  EXPECT_FALSE(customer.ShoppingBasket->gameObject().activeSelf());
  bool chimed = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Sampled on each check, because the chime may have ended by the time the basket appears.
        // The extra frame after the loop covers a chime that starts together with it.
        chimed = chimed || chime->isPlaying();
        return customer.ShoppingBasket->gameObject().activeSelf();
      },
      120));
  run->Step();
  EXPECT_TRUE(chimed || chime->isPlaying());
  EXPECT_GT(customer.transform().position().z, 0.5f);  // inside the entrance
}

}  // namespace
}  // namespace customers_test

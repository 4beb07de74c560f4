#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "game/business/DaySummary.h"
#include "game/business/Restocker.h"
#include "game/business/Staff.h"
#include "tests/customers/CustomerFixture.h"

namespace customers_test {
namespace {

// A hired restocker in the played store, no customers about.
struct RestockerTest : CustomersTest {
  void SetUp() override {
    Fresh([](scenes_test::RecordingPreferences& p) { p.SetFloat(VornRef::StoreLevel, Staff::kLevel); });
    FreezeSpawner();
    for (NPC* c : Customers()) scene().Destroy(c->gameObject());
    run->Step();
  }
  Staff& staff() { return *scene().FindObjectOfType<Staff>(); }
  // A delivered box of count goods of the nth catalogue good, settled.
  VornBox& Deliver(int nth, int count) {
    const std::vector<VornBox*> before = Boxes();
    Order({Good(nth).LineOf(count)});
    run->Seconds(3);
    for (VornBox* b : Boxes())
      if (std::find(before.begin(), before.end(), b) == before.end()) return *b;
    ADD_FAILURE() << "no box delivered";
    return *Boxes().front();
  }
  static int Goods(const VornBox& box) {
    int n = 0;
    for (const engine::Transform* s : box.Slots) n += s && s->childCount() > 0;
    return n;
  }
  int RecordedCount(const VornBox& box) {
    for (const std::string& line : LinesNamed("Interactive Box"))
      if (WorldRecord::Split(line)->instance() == box.IDInstance) return WorldRecord::Split(line)->count();
    return -1;
  }
};

TEST_F(RestockerTest, AHiredRestockerFillsTheRowOfItsGoodFromTheBoxAndLeavesOtherGoodsAlone) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  Stock(unit, 1, 1.5f);  // one good of the first kind, priced, on the first row
  TriggerShelf& row = *unit.Shelfs[0];
  const int slots = static_cast<int>(row.SlotsMenu.size());
  ASSERT_GE(slots, 3);
  VornBox& mine = Deliver(0, 3);
  VornBox& other = Deliver(1, 4);
  const engine::Vector3 otherAt = other.transform().position();
  staff().Hire();
  ASSERT_NE(staff().Worker(), nullptr);

  const engine::Ref<VornBox> box = &mine;
  ASSERT_TRUE(RunUntil([&] { return row.TotalItems == 4; }, 120)) << row.TotalItems;
  // The row, its records and the box's record agree on every good moved.
  EXPECT_EQ(Held(unit), 4);
  EXPECT_EQ(row.TypeShelf, Good(0).NameItem);
  EXPECT_EQ(row.Price(), "1.5");
  if (box) {
    EXPECT_EQ(RecordedCount(*box), 0);
  }
  // The empty box goes to the dumpster, its record with it.
  ASSERT_TRUE(RunUntil([&] { return !box; }, 120));
  EXPECT_EQ(LinesNamed("Interactive Box").size(), 1u);
  // The other good has no row: its box stays where it was, full.
  EXPECT_EQ(Goods(other), 4);
  EXPECT_LT(engine::Vector3::Distance(other.transform().position(), otherAt), 0.05f);
  EXPECT_FALSE(other.BoxInUse);
}

// The notices of a fill are the player's: the restocker's work shows the
// goods' flight only, and the box still goes to the dumpster.
TEST_F(RestockerTest, ItsFillsRaiseNoneOfThePlayersNotices) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  Stock(unit, 1, 1.5f);
  TriggerShelf& row = *unit.Shelfs[0];
  const engine::Ref<VornBox> box = &Deliver(0, 3);
  run->Seconds(3);  // the delivery's own notices are gone
  staff().Hire();
  std::vector<std::string> said;
  EXPECT_FALSE(RunUntilPopup("放置的项目已完成", 90, &said));
  EXPECT_EQ(row.TotalItems, 4);
  EXPECT_FALSE(box);
  EXPECT_TRUE(said.empty()) << said.front();
}

// The player is no agent of the mesh: a player standing in its way is walked
// around, never through, and the box is still taken.
TEST_F(RestockerTest, APlayerInItsWayIsWalkedAroundNotThrough) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  Stock(unit, 1, 1.5f);
  VornBox& box = Deliver(0, 3);
  staff().Hire();
  const engine::Transform& worker = staff().Worker()->transform();
  engine::Transform& player = run->refs.player->transform();
  const float body = run->refs.player->GetComponent<engine::CharacterController>()->radius;
  // Once it walks, the player steps into its way, two metres ahead.
  ASSERT_TRUE(
      RunUntil([&] { return staff().Worker()->Agent && staff().Worker()->Agent->velocity().magnitude() > 0.5f; }, 30));
  const engine::Vector3 ahead = staff().Worker()->Agent->velocity().normalized();
  ASSERT_GT(Flat(worker.position(), box.transform().position()), 3.0f);
  player.SetPosition(worker.position() + ahead * 2.0f + engine::Vector3{0, 1, 0});
  run->Step();
  float nearest = 1e9f;
  ASSERT_TRUE(RunUntil(
      [&] {
        nearest = std::min(nearest, Flat(worker.position(), player.position()));
        return box.BoxInUse;
      },
      60));
  EXPECT_GT(nearest, body + staff().Worker()->Agent->radius - 0.05f) << nearest;
}

TEST_F(RestockerTest, AnUnpricedRowIsLeftToThePlayer) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  Stock(unit, 1, 1.5f);
  TriggerShelf& row = *unit.Shelfs[0];
  row.SetPrices("");
  VornBox& box = Deliver(0, 3);
  const engine::Vector3 at = box.transform().position();
  staff().Hire();
  run->Seconds(20);
  EXPECT_EQ(row.TotalItems, 1);
  EXPECT_EQ(Goods(box), 3);
  EXPECT_LT(engine::Vector3::Distance(box.transform().position(), at), 0.05f);
}

// A restart while the restocker carries a box: the box is back on the floor
// where it was taken, with the goods it still held, and the restocker is
// back at work; no good is lost or doubled.
TEST_F(RestockerTest, ARestartWhileItCarriesABoxLosesNoGood) {
  VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
  Stock(unit, 1, 1.5f);
  VornBox& box = Deliver(0, 3);
  const engine::Vector3 at = box.transform().position();
  staff().Hire();
  ASSERT_TRUE(RunUntil([&] { return box.BoxInUse; }, 60));
  run->Seconds(1);
  ASSERT_TRUE(box.BoxInUse);
  ASSERT_EQ(Goods(box), 3);
  Restart();
  FreezeSpawner();
  run->Step();
  std::vector<VornBox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Goods(*boxes[0]), 3);
  EXPECT_LT(Flat(boxes[0]->transform().position(), at), 0.3f);
  ASSERT_NE(staff().Worker(), nullptr);
  std::vector<VornShelf*> units = scene().FindObjectsOfType<VornShelf>();
  ASSERT_EQ(units.size(), 1u);
  const engine::Ref<VornBox> again = boxes[0];
  ASSERT_TRUE(RunUntil([&] { return Held(*units[0]) == 4; }, 120));
  EXPECT_TRUE(RunUntil([&] { return !again; }, 120));
}

TEST_F(RestockerTest, TheWageIsPaidOnceADayAndNotBeyondTheCash) {
  for (const float cash : {700.0f, 30.0f}) {
    SCOPED_TRACE(cash);
    Fresh([cash](scenes_test::RecordingPreferences& p) {
      p.SetFloat(VornRef::StoreLevel, Staff::kLevel);
      p.SetFloat(VornRef::CashValue, cash);
      p.SetString(Staff::kHiredKey, "yes");
      p.SetString("DayLedger", "day=1 clock=718.00");
    });
    FreezeSpawner();
    ASSERT_NE(staff().Worker(), nullptr);
    run->Seconds(3);
    DaySummary& summary = *run->refs.hud.Business.Summary;
    ASSERT_TRUE(summary.gameObject().activeInHierarchy());
    const float paid = cash >= Staff::kWage ? Staff::kWage : 0;
    EXPECT_FLOAT_EQ(prefs->GetFloat(VornRef::CashValue), cash - paid);
    EXPECT_DOUBLE_EQ(Day().wages, paid);
    EXPECT_EQ(summary.Values[7]->text, DaySummary::Money(paid));
    ASSERT_TRUE(summary.Continue->Press());
    run->Seconds(5);
    EXPECT_FLOAT_EQ(prefs->GetFloat(VornRef::CashValue), cash - paid);
    EXPECT_DOUBLE_EQ(Day().wages, 0);
  }
}

}  // namespace
}  // namespace customers_test

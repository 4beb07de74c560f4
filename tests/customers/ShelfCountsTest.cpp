#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/stock/ShelfRecord.h"
#include "tests/customers/CustomerFixture.h"

namespace customers_test {
namespace {

struct ShelfCountsTest : CustomersTest {
  static int HeldIn(const TriggerShelf& row) {
    int n = 0;
    for (const engine::Ref<engine::Transform>& slot : row.SlotsMenu) n += TriggerShelf::Holds(*slot);
    return n;
  }
  // The saved state of a slot: true for "active".
  bool SavedActive(const VornShelf& unit, const engine::Transform& slot) const {
    const auto record = ShelfRecord::Parse(prefs->GetString(ShelfRecord::Key(
        TriggerShelf::IDInformation(unit.RecordText()), slot.gameObject().name, unit.gameObject().name)));
    return record && record->active;
  }
};

// A row saved (by a fill or a price change) in the moment a customer has a
// good in hand and has not yet let the row know: the save counts the good
// gone already, and the customer's take must not count it gone a second time.
// A good put into the emptied slot in that moment stays counted and saved.
TEST_F(ShelfCountsTest, ARowSavedWhileACustomerHoldsAGoodCountsWhatItHolds) {
  for (const bool refill : {false, true}) {
    SCOPED_TRACE(refill ? "the emptied slot is filled again" : "the row is saved");
    Fresh();
    VornShelf& unit = PlaceShelf("shelf_unit", kUnitSpot);
    Stock(unit, 20, 0);
    std::set<engine::Transform*> stocked;
    for (const engine::Ref<TriggerShelf>& row : unit.Shelfs)
      for (const engine::Ref<engine::Transform>& slot : row->SlotsMenu)
        if (TriggerShelf::Holds(*slot)) stocked.insert(slot.get());
    OpenStore();
    FreezeSpawner();
    NPC& customer = First();
    TriggerShelf* picked = nullptr;
    engine::Transform* emptied = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
          for (const engine::Ref<TriggerShelf>& row : unit.Shelfs)
            for (const engine::Ref<engine::Transform>& slot : row->SlotsMenu)
              if (stocked.count(slot.get()) && !TriggerShelf::Holds(*slot) && HeldIn(*row) < row->TotalItems) {
                picked = row.get();
                emptied = slot.get();
              }
          return picked != nullptr;
        },
        180));
    if (refill) {
      engine::GameObject& good = scene().Instantiate(*Good().OBJ, emptied);
      good.AddComponent<ItemInfo>().ItemName = Good().NameItem;
    }
    picked->UpdateShelfData();
    ASSERT_TRUE(RunUntil([&] { return customer.LastStep; }, 60));
    for (const engine::Ref<TriggerShelf>& row : unit.Shelfs) {
      SCOPED_TRACE(row->gameObject().name);
      EXPECT_EQ(row->TotalItems, HeldIn(*row));
      for (const engine::Ref<engine::Transform>& slot : row->SlotsMenu)
        EXPECT_EQ(SavedActive(unit, *slot), TriggerShelf::Holds(*slot)) << slot->gameObject().name;
    }
    EXPECT_EQ(TriggerShelf::Holds(*emptied), refill);
    EXPECT_EQ(unit.TotalItems, Held(unit));
    EXPECT_EQ(hub().TotalItems, Held(unit));
  }
}

}  // namespace
}  // namespace customers_test

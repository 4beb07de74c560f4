#include <gtest/gtest.h>

#include <string>

#include "game/stock/ShelfRecord.h"

namespace {

TEST(ShelfRecordTest, TheUnitPrefixIsTheRecordKeyWithItsInstance) {
  struct Case {
    const char* record;
    const char* prefix;
  };
  // Fields four and five are read as integers and written out again, so 01 and +2 become 1 and 2;
  // x is no number and gives "null".
  const Case cases[] = {
      // Position and rotation are not part of it: a moved unit keeps its shelves.
      {"shelf_unit/货架/shelf_unit/1/0/(1.00, 0.00, 2.00)/(0.00, 90.00, 0.00)", "shelf_unit/货架/shelf_unit/1/0"},
      {"shelf_unit/货架/shelf_unit/1/0/(1.00, 0.00, 2.00)/(0.00, 90.00, 0.00)/#7", "shelf_unit/货架/shelf_unit/1/0/#7"},
      // The numbers as numbers; an eighth field that is no instance id is ignored.
      {"fridge/冷藏柜/fridge/01/+2/(0.00, 0.00, 0.00)/(0.00, 0.00, 0.00)/extra", "fridge/冷藏柜/fridge/1/2"},
      {"a/b/c/1/3", "a/b/c/1/3"},
      {"a/b/c/1", "null"},
      {"", "null"},
      {"a/b/c/x/3/(0, 0, 0)/(0, 0, 0)", "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShelfRecord::UnitPrefix(c.record), c.prefix) << c.record;
}

TEST(ShelfRecordTest, ValuesRoundTripAndShortOnesAreNotRecords) {
  const ShelfRecord full{"Slot3", "dairy_milk", "纯牛奶", true, "3.4"};
  EXPECT_EQ(full.Compose(), "Slot3/dairy_milk/纯牛奶/active/3.4");
  const auto back = ShelfRecord::Parse(full.Compose());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->slot, "Slot3");
  EXPECT_EQ(back->item, "纯牛奶");
  EXPECT_TRUE(back->active);
  EXPECT_EQ(back->price, "3.4");
  const auto emptied = ShelfRecord::Parse("Slot1//null/null/");
  ASSERT_TRUE(emptied);
  EXPECT_FALSE(emptied->active);
  EXPECT_EQ(emptied->price, "");
  EXPECT_FALSE(ShelfRecord::Parse("Slot1/milk/milk/active"));
  EXPECT_FALSE(ShelfRecord::Parse(""));
  // A damaged save's huge value is not split into millions of fields.
  EXPECT_FALSE(ShelfRecord::Parse("Slot1/milk/milk/active/1" + std::string(ShelfRecord::kLongest, '/')));
  EXPECT_TRUE(ShelfRecord::Parse("Slot1/milk/milk/active/" + std::string(ShelfRecord::kLongest - 23, '1')));
  EXPECT_EQ(ShelfRecord::Key("p/x/y/1/0", "Slot2", "shelf_unit"), "p/x/y/1/0Slot2shelf_unit");
}

}  // namespace

/*
 * Table tests for two pure rules, stepping an order quantity and locking an item by store level.
 */
#include <gtest/gtest.h>

#include "game/stock/OrderRules.h"

namespace {

// The step comes before the clamp: 50 down is 49, then 12; -3 up is -2, then 0.
TEST(OrderRulesTest, AQuantityStepsByOneWithinZeroAndTwelve) {
  struct Case {
    int quantity;
    bool up;
    int want;
  } cases[] = {
      {0, true, 1},  {1, true, 2},  {11, true, 12}, {12, true, 12},  {12, false, 11},
      {1, false, 0}, {0, false, 0}, {50, true, 12}, {50, false, 12}, {-3, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OrderRules::NextQuantity(c.quantity, c.up), c.want) << c.quantity << (c.up ? " +" : " -");
}

// Equality unlocks: 1 + 1 is not below 2.
TEST(OrderRulesTest, AnItemIsLockedWhileTheLevelPlusOneIsBelowItsLevel) {
  struct Case {
    float storeLevel;
    int itemLevel;
    bool locked;
  } cases[] = {{0, 1, false}, {0, 2, true}, {1, 2, false}, {1, 3, true}, {2, 3, false}, {2, 4, true}, {4, 5, false}};
  for (const Case& c : cases)
    EXPECT_EQ(OrderRules::IsLocked(c.storeLevel, c.itemLevel), c.locked) << c.storeLevel << " " << c.itemLevel;
}

}  // namespace

#pragma once

#include <string>

// The ordering computer's limits and texts. The limits are what the drop
// points and the box slots of a delivery are made for: five lines of at most
// twelve units each.
class OrderRules {
 public:
  OrderRules() = delete;

  static constexpr int kMaxBasketLines = 5;
  static constexpr int kMaxQuantity = 12;

  // The quantity after one "+" (up) or "-" press: one step within 0..12. A
  // quantity already outside that range comes back into it.
  static int NextQuantity(int quantity, bool up);
  // An item is locked while the store level plus one is below the item's level.
  static bool IsLocked(float storeLevel, int itemLevel) { return storeLevel + 1 < static_cast<float>(itemLevel); }
};

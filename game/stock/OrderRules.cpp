/*
 * Steps an order quantity by one and keeps it within 0..12.
 */
#include "game/stock/OrderRules.h"

#include <algorithm>

int OrderRules::NextQuantity(int quantity, bool up) {
  const int step = up ? (quantity < kMaxQuantity ? 1 : 0) : (quantity > 0 ? -1 : 0);
  return std::clamp(quantity + step, 0, kMaxQuantity);
}

#include "game/stock/OrderRules.h"

#include <algorithm>
#include <charconv>

int OrderRules::NextQuantity(int quantity, bool up) {
  const int step = up ? (quantity < kMaxQuantity ? 1 : 0) : (quantity > 0 ? -1 : 0);
  return std::clamp(quantity + step, 0, kMaxQuantity);
}

std::string OrderRules::General(float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  return std::string(buf, r.ptr);
}

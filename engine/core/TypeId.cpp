/*
 * Counts up from 1 atomically, so concurrent first uses get distinct ids.
 */
#include "engine/core/TypeId.h"

#include <atomic>

namespace engine::detail {

TypeId NextTypeId() {
  static std::atomic<TypeId> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail

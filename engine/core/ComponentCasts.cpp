/*
 * Works out a cast the table does not hold yet and stores the byte offset, or kNotA, for later
 * lookups.
 */
#include "engine/core/ComponentCasts.h"

namespace engine {

std::int32_t ComponentCasts::Learn(TypeId asked, Component& c, Prober probe) {
  void* part = probe(c);
  const std::int32_t offset =
      part ? static_cast<std::int32_t>(static_cast<char*>(part) - reinterpret_cast<char*>(&c)) : kNotA;
  const TypeId own = c.typeId();
  if (own == 0) return offset;  // a component made outside AddComponent: ask every time
  if (asked >= rows_.size()) rows_.resize(asked + 1);
  std::vector<std::int32_t>& row = rows_[asked];
  // Gaps are filled with kUnknown, since 0 is a valid offset.
  if (own >= row.size()) row.resize(own + 1, kUnknown);
  row[own] = offset;
  return offset;
}

}  // namespace engine

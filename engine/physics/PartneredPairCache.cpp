/*
 * Mirrors Bullet's pair table in a set of partners per proxy, with each pair filed under both
 * ends. Pairs must come and go through these overrides, or the two records drift apart.
 */
#include "engine/physics/PartneredPairCache.h"

#include <vector>

namespace engine {

btBroadphasePair* PartneredPairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  // Null means the pair filter refused it, so nothing is recorded.
  if (pair && getNumOverlappingPairs() > before) {  // a new pair, not one found again
    partners_[a].insert(b);
    partners_[b].insert(a);
  }
  return pair;
}

void* PartneredPairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  const auto forget = [&](const btBroadphaseProxy* self, btBroadphaseProxy* other) {
    auto it = partners_.find(self);
    if (it == partners_.end()) return;
    it->second.erase(other);
    // Drop an emptied set, so that proxies without pairs leave no key behind.
    if (it->second.empty()) partners_.erase(it);
  };
  forget(a, b);
  forget(b, a);
  return btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
}

void PartneredPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  // Cleaning frees a pair's algorithm but keeps the pair, so the set can be walked directly.
  for (btBroadphaseProxy* other : it->second)
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

void PartneredPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  // Each removal edits the sets; go through a copy.
  const std::vector<btBroadphaseProxy*> others(it->second.begin(), it->second.end());
  // The last removal erases the proxy's own entry, so the iterator must not be used after this.
  for (btBroadphaseProxy* other : others) removeOverlappingPair(proxy, other, dispatcher);
}

}  // namespace engine

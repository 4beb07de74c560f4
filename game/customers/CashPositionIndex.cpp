/*
 * Keeps one waiting line free of destroyed customers and works out where each place in it lies.
 */
#include "game/customers/CashPositionIndex.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void CashPositionIndex::LateUpdate() {
  // Erasing keeps the order, so those behind move up by one index.
  std::erase_if(ListNPC, [](const engine::GameObject* o) { return !o || o->isDestroyed(); });
}

engine::Vector3 CashPositionIndex::Spot(int index) const {
  const engine::Transform& spot = transform();
  return spot.position() - spot.forward() * (kSpacing * static_cast<float>(index));
}

void CashPositionIndex::Fields(engine::FieldVisitor& f) { f.Field("ListNPC", ListNPC); }

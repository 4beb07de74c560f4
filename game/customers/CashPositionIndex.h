#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

// The queue at one checkout's waiting spot: the customers in the order they
// joined. The customer at index i stands 0.5 x i behind the spot, against
// its facing; a destroyed customer leaves the line at the next late update.
class CashPositionIndex : public engine::Behaviour {
 public:
  static constexpr float kSpacing = 0.5f;

  std::vector<engine::GameObject*> ListNPC;

  void LateUpdate() override;
  // Where the customer at index stands.
  engine::Vector3 Spot(int index) const;

  void Fields(engine::FieldVisitor& f) override;
};

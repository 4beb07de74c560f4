#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

struct ManagerSpawning;

// Turns basket lines into goods in the store: boxes at the drop points and
// placeable objects in the back room. The hub finds it by type when an order
// is announced; the stock implements it.
class IDelivery : public engine::Behaviour {
 public:
  // Every line in order, line k at drop point k; the lines are only read.
  virtual void Deliver(const std::vector<ManagerSpawning>& Items) = 0;
};

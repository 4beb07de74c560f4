#pragma once

#include "engine/core/Behaviour.h"

// A delivery box. Only the count exists so far; the delivery-box work
// completes it (goods, slots, carrying, its world record).
class VornBox : public engine::Behaviour {
 public:
  int CountItems = 0;

  void Fields(engine::FieldVisitor& f) override { f.Field("CountItems", CountItems); }
};

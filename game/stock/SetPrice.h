#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class TriggerShelf;

// On a price tag: the shelf row whose price it shows. Looking at it offers
// the change-price button for that row.
class SetPrice : public engine::Behaviour {
 public:
  engine::Ref<TriggerShelf> Shelf;

  void Fields(engine::FieldVisitor& f) override;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

// The store's colour as the hub restores it at start; the colour editor
// implements it.
class IStoreColor : public engine::Behaviour {
 public:
  // Paints every store-colour renderer in colour (alpha forced to 1).
  virtual void ApplyColor(const engine::Color& colour) = 0;
};

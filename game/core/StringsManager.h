#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// The remembered eraser choice ("true" or "false"), restored when the player
// leaves the checkout.
class StringsManager : public engine::Behaviour {
 public:
  std::string ModeActiveErased = "false";

  void Fields(engine::FieldVisitor& f) override { f.Field("ModeActiveErased", ModeActiveErased); }
};

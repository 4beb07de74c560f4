#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/HudButtons.h"

// Holds the twenty on-screen action buttons of the HUD (scene-set).
class VornLinker : public engine::Behaviour, public HudButtons {
 public:
  void Fields(engine::FieldVisitor& f) override { ButtonFields(f); }
};

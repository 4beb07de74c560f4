#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {

// Clips this object's children to its rectangle, for drawing and for hits
// (a scroll list's viewport).
class RectMask2D : public Behaviour {
 public:
  void Fields(FieldVisitor&) override {}
};

}  // namespace engine::ui

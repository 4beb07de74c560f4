#pragma once

#include "engine/math/Vector2.h"

// One remembered 2D screen position. Nothing in the game reads or writes it;
// it is a value its owner keeps, not a global.
struct PositionMouse {
  engine::Vector2 Position;
};

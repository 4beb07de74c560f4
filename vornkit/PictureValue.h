#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
struct Sprite;
}

namespace Vornkit::Helper {

// A scene marker that pairs a picture with an amount (a coin pile, a cash
// stack); the kinds below only tell them apart by type.
class PictureValue : public engine::Behaviour {
 public:
  const engine::Sprite* ObjectSP = nullptr;
  std::int32_t Value = 0;

  void Fields(engine::FieldVisitor& f) override { f.Field("Value", Value); }
};

}  // namespace Vornkit::Helper

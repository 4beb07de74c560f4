#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "vornkit/VornEnums.h"

namespace Vornkit::Helper {

// A scene marker for a reward: how much of what.
class DataItem : public engine::Behaviour {
 public:
  std::int32_t CoundValue = 0;
  Enum::RewardType Mode = Enum::RewardType::coins;

  void Fields(engine::FieldVisitor& f) override {
    f.Field("CoundValue", CoundValue);
    f.Field("Mode", Mode);
  }
};

}  // namespace Vornkit::Helper

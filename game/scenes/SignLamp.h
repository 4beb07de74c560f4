#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BooleanManager;
namespace game {
class WorldText;
}

// Lights the sign door's plate green while the store is open and red while it
// is closed, and writes 营业中 or 已打烊 on its faces, following the shared
// flag; on the sign door.
class SignLamp : public engine::Behaviour {
 public:
  static constexpr const char* kOpenWords = "营业中";
  static constexpr const char* kClosedWords = "已打烊";

  engine::Ref<BooleanManager> BOOL;  // found at start when not set

  void Start() override;
  void LateUpdate() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  std::vector<engine::Ref<game::WorldText>> faces_;  // the plate's words
};

#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace game {

// The HUD's line under the fixed buttons: what unlocks next (goods,
// furniture, an expansion room) and at which store level. It follows the
// level as it rises.
class NextUnlockText : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> Label;

  void Update() override;
  // The line at a store level, for example "商店级别19解锁：橙汁".
  static std::string For(float storeLevel);

  void Fields(engine::FieldVisitor& f) override;

 private:
  float shownLevel_ = -1;
};

}  // namespace game

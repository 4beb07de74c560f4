#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BooleanManager;

namespace engine::ui {
class Text;
}

namespace game {

// Says in words whether the store is open, following the shared flag: the
// state reads without telling green from red.
class StoreStateLabel : public engine::Behaviour {
 public:
  static constexpr const char* kOpen = "营业中";
  static constexpr const char* kClosed = "已打烊";
  static const char* TextFor(bool closed) { return closed ? kClosed : kOpen; }

  engine::Ref<engine::ui::Text> Label;

  void LateUpdate() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Ref<BooleanManager> flags_;
  int shown_ = -1;  // the state shown: 1 closed, 0 open, -1 none yet
};

}  // namespace game

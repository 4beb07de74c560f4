#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

// Keeps the column of notifications (this object, a child of the canvas) at
// the top of the screen, away from the crosshair and from what the player
// reads or presses there: beside the top bar where it leaves room (a wide
// window), below it otherwise (a tall one), below Banner and right of
// Receipt while those show. The column is at most kWidth wide and holds
// kHeight of toasts, its children, which it stretches to its width.
class ToastLane : public engine::Behaviour {
 public:
  static constexpr float kWidth = 700;
  static constexpr float kHeight = 216;  // three toasts and their gaps
  static constexpr float kMinWidth = 560;
  static constexpr float kMargin = 16;

  // What sits along the top edge: the store's info and state on the left,
  // the top buttons on the right (a block is left or right by its centre).
  std::vector<engine::Ref<engine::Transform>> TopBlocks;
  engine::Ref<engine::Transform> Banner;   // the placement hint, top centre
  engine::Ref<engine::Transform> Receipt;  // the checkout's receipt, left

  void LateUpdate() override;
  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/stock/ComputerController.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// One category button of the ordering computer, with the category's items in display order.
class ComputerButtons : public engine::Behaviour {
 public:
  engine::Ref<ComputerController> ControllerCOMP;
  engine::GameObject* ScroolView = nullptr;  // the category's scrolling list
  engine::Ref<engine::Transform> ContentContainer;
  std::vector<ShopItem> Items;

  void Fields(engine::FieldVisitor& f) override;
};

#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "game/stock/ComputerController.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// One category button of the ordering computer, with the category's items in
// display order. Its click builds and shows the category's list.
class ComputerButtons : public engine::Behaviour {
 public:
  engine::Ref<ComputerController> ControllerCOMP;
  engine::GameObject* ScroolView = nullptr;         // the category's scrolling list
  engine::Ref<engine::Transform> ContentContainer;  // its first child is the entry template
  std::vector<ShopItem> Items;

  // Shows this category: SpawnList with its list, content, entry template and items.
  void TakeController();
  // Binds the button's click to TakeController, replacing the binding made
  // by an earlier call.
  void Bind();

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::ui::ListenerId binding_ = 0;
};

#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/VornMods.h"
#include "game/stock/ComputerController.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class InputField;
}  // namespace ui
}  // namespace engine

// One entry of a category's list on the computer: a copy of the category's
// entry template showing one item, with the quantity being prepared. Its
// children are found by name: the texts "ItemName", "ItemDescription" and
// "Price", the image "ItemImage", and "Adding" holding the buttons "-" and
// "+", the basket button as its child 2 and the quantity field; below the
// entry, the "LevelLock" overlay.
class ShopEntry : public engine::Behaviour {
 public:
  engine::Ref<ComputerController> Controller;
  ShopItem Item;
  ManagerSpawning Spawning;  // the quantity prepared by "-" and "+"
  engine::Ref<engine::ui::Button> Minus;
  engine::Ref<engine::ui::Button> Plus;
  engine::Ref<engine::ui::Button> Basket;
  engine::Ref<engine::ui::InputField> Quantity;

  // Shows the item, finds the controls and binds them; an item ordered one
  // unit per click keeps only the basket button.
  void Setup(ComputerController& controller, const ShopItem& item);
  // Covers the entry with its "LevelLock" overlay ("级别" and the item's level)
  // and hides the controls; the entry's own image becomes lockedBackground.
  // An entry without the overlay stays as it is.
  void Lock(const engine::Sprite& lockedBackground);

  // "+" and "-": one step of the quantity within 0..12.
  void TakeControllerPlus();
  void TakeControllerMinse();
  // The basket button's first binding: one unit of the item.
  void TakeBasket();
  // Its binding once a quantity is prepared: a copy of the prepared line.
  void TakeBasketPrepared();

  // The first object named name below root (root included), depth first.
  static engine::GameObject* Part(engine::GameObject& root, std::string_view name);

  void Fields(engine::FieldVisitor& f) override;

 private:
  // A code-added click handler that runs while this entry exists.
  void Bind(engine::ui::Button* button, void (ShopEntry::*handler)());
  void Step(bool up);
};

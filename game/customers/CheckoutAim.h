#pragma once

#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

class CashRegister;
class ItemInfo;
class PlayerAim;
class VornLinker;

// What the player's aim does at the checkout, while a customer's goods lie on
// the counter: a good offers scanning; once the customer holds out a card or
// cash, that offers taking the payment (which opens the terminal). Nothing
// else is offered there.
class CheckoutAim {
 public:
  static void Step(PlayerAim& aim, VornLinker& buttons, engine::GameObject& hit, CashRegister* counter,
                   const std::function<void()>& takePayment);
  // The scan button: the good goes over the scanner.
  static void ScanItem(PlayerAim& aim, CashRegister* counter, ItemInfo& info);
};

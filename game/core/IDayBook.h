#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class ItemInfo;

// Why a customer left without buying.
enum class CustomerLoss { Closed, Empty, Full, Price, Waited };
// What the store's cash was spent on.
enum class Outlay { Goods, Furniture, Expansion };
// Where a sale was paid: at the player's counter or at an employee's checkout.
enum class Till { Counter, Employee };

// The day's account book as the places where money and customers come and go
// see it: they count each event the moment it happens. The business library
// implements it; the hub holds it (VornController::DayBook), and a scene
// without one counts nothing.
class IDayBook : public engine::Behaviour {
 public:
  // A customer served and paid: the amount taken and the goods sold.
  virtual void CountSale(Till till, float amount, const std::vector<engine::Ref<ItemInfo>>& goods) = 0;
  virtual void CountOutlay(Outlay kind, float amount) = 0;
  virtual void CountLoss(CustomerLoss reason) = 0;
};

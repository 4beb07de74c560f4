#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/IDayBook.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace engine

class BooleanManager;
class CashPositionIndex;
class CashRegister;
class ItemInfo;
class SideCashier;
class TriggerShelf;
class VornController;
class VornNPC;
class VornShelf;

// How a customer pays; both are paid the same way at the terminal.
enum class ModePayement : int { MasterCard = 0, Cash = 1 };
// What RunAnimation shows; only Walk and Idle change anything.
enum class AnimationModeStart : int { Walk = 0, Idle = 1, GiveCash = 2, GiveCard = 3 };

// One customer's visit, added by the spawner (VornNPC) to every customer it
// creates: walk to a waypoint and wait, reserve a shelf unit, check a price,
// pick goods, queue at a checkout, be served, walk out with a paper bag. It
// can be turned away on the way (closed, empty, every unit taken, a price
// too high, out of patience). A customer that reaches its exit removes
// itself and lowers the spawner's count, exactly once. So does a customer
// that has made no headway towards where it walks for kStuckSeconds, or
// whose visit has not reached a checkout after kLongestVisitSeconds: it
// frees its shelf unit and leaves its checkout and queue first.
class NPC : public engine::Behaviour {
 public:
  static constexpr float kStuckSeconds = 60;
  static constexpr float kHeadway = 0.5f;  // the distance that counts as getting somewhere
  static constexpr float kLongestVisitSeconds = 600;

  // The price check at a slot: a customer will pay up to the good's market
  // price times (1 + draw), draw uniform in 0..1, and refuses a shelf price
  // above that. At the market price nobody refuses; at 1.5 times it half of
  // the checks refuse, at 1.7 times 70 %.
  static bool RefusesPrice(float shelfPrice, float marketPrice, float draw) {
    return shelfPrice > marketPrice * (1 + draw);
  }

  engine::Ref<engine::NavMeshAgent> Agent;
  engine::Ref<engine::CapsuleCollider> Cold;
  engine::Ref<engine::Animator> Anim;
  engine::Ref<VornNPC> ManagerNPC;
  engine::Ref<VornShelf> SelectedShelf;
  engine::Ref<BooleanManager> BOOL;
  engine::Ref<VornController> Controller;
  engine::Ref<::CashRegister> CashRegister;
  engine::Ref<engine::Transform> Target;
  engine::Ref<engine::Transform> StartPosition;
  engine::Ref<engine::Transform> EndPosition;
  engine::Ref<engine::Transform> LookAtWindow;
  engine::Ref<engine::Transform> PayingZone;
  engine::Ref<engine::Transform> ShoppingBasket;
  engine::Ref<engine::Transform> Paperbag;
  engine::Ref<engine::Transform> Bankcard;
  engine::Ref<engine::Transform> CashHandy;
  bool IsInsideStore = false;  // not read by the game
  bool IsGoAway = false;
  bool Arrived = false;
  bool IsItemTaked = false;  // not read by the game
  bool IsHoldWaiting = false;
  bool LastStep = false;
  bool FixedEmpty = false;
  bool IsArrivedCashier = false;
  bool FinishShopping = false;
  bool ItsTooLong = false;
  bool CheckpriceOnce = false;
  bool ShouldGo = false;
  float TimeFixed = 0;
  float WaitingTime = 0;
  float IsWaitingTooLong = 5;
  float PriceTotal = 0;
  ModePayement Mode = ModePayement::MasterCard;
  std::vector<engine::Ref<ItemInfo>> Items;  // the picked goods, in picking order
  std::vector<std::string> HeldGoods;        // their slots' records kept until the sale ends (GoodsInBaskets)
  // The sale of the carried goods is over (paid, or the customer gone).
  void ReleaseHeldGoods();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void RunAnimation(AnimationModeStart mode);
  // The picking routine at the reserved unit.
  engine::Coroutine LoadingAction();
  // The walk to a checkout's queue.
  engine::Coroutine GoToPose();
  engine::Coroutine ControllerShopSystem();

  void Fields(engine::FieldVisitor& f) override;

 private:
  void MoveTarget();
  // Rules of the visit step; Wait and StoreClosed return true when they
  // ended the step, PriceTooHigh when the price was refused.
  bool Wait();
  bool StoreClosed();
  void ChooseShelf();
  void AtShelf();
  bool PriceTooHigh();
  float MarketPrice(const ItemInfo& good, const TriggerShelf& row) const;
  void EmptyStoreRule();
  void WalkAwayAndRemoveWithin(float distance);

  void LeaveWithBag();
  void LeaveUnhappy();
  void ShowBag();
  void WalkOut();
  void WalkTo(engine::Vector3 point);
  void Head(engine::Vector3 point);
  void ReleaseShelf();
  void Notify(const std::string& text);
  // Counts this customer in the day's book as lost for reason, once.
  void Lost(CustomerLoss reason);
  void Remove();
  void LeaveCheckout();
  void WatchHeadway();
  float DistanceTo(engine::Vector3 point) const;
  float Draw(float min, float max);
  int Draw(int min, int max);

  // Picking, one good at a time (LoadingAction).
  engine::Coroutine PickGood(std::vector<engine::Ref<TriggerShelf>> rows, int index, int needed);
  std::string PickState(const engine::Transform& slot) const;
  void HoldItem(engine::Transform& item);
  // Joins a checkout; its waiting spot.
  engine::Ref<engine::Transform> JoinCheckout();

  bool removed_ = false;
  bool lost_ = false;
  bool reserved_ = false;  // this customer set IsOnUse of SelectedShelf
  bool pickingOver_ = false;
  float visitSeconds_ = 0;
  bool hasGoal_ = false;
  engine::Vector3 goal_;
  float bestDistance_ = 0;
  float sinceHeadway_ = 0;
  engine::Ref<SideCashier> joinedSide_;
  bool joinedCounter_ = false;
  engine::Ref<CashPositionIndex> queue_;
};

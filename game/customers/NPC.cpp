#include "game/customers/NPC.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/core/BooleanManager.h"
#include "game/core/VornController.h"
#include "game/customers/CashRegister.h"
#include "game/customers/VornNPC.h"
#include "game/stock/VornShelf.h"

// The visit itself is being written; until then a customer stands still.

void NPC::Start() {}
void NPC::FixedUpdate() {}
void NPC::OnTriggerEnter(engine::Collider& /*other*/) {}
void NPC::RunAnimation(AnimationModeStart /*Mode*/) {}
engine::Coroutine NPC::LoadingAction() { co_return; }
engine::Coroutine NPC::GoToPose() { co_return; }
engine::Coroutine NPC::ControllerShopSystem() { co_return; }

void NPC::Fields(engine::FieldVisitor& f) {
  f.Field("Agent", Agent);
  f.Field("Cold", Cold);
  f.Field("Anim", Anim);
  f.Field("ManagerNPC", ManagerNPC);
  f.Field("SelectedShelf", SelectedShelf);
  f.Field("BOOL", BOOL);
  f.Field("Controller", Controller);
  f.Field("CashRegister", CashRegister);
  f.Field("Target", Target);
  f.Field("StartPosition", StartPosition);
  f.Field("EndPosition", EndPosition);
  f.Field("LookAtWindow", LookAtWindow);
  f.Field("PayingZone", PayingZone);
  f.Field("ShoppingBasket", ShoppingBasket);
  f.Field("Paperbag", Paperbag);
  f.Field("Bankcard", Bankcard);
  f.Field("CashHandy", CashHandy);
  f.Field("IsInsideStore", IsInsideStore);
  f.Field("IsGoAway", IsGoAway);
  f.Field("Arrived", Arrived);
  f.Field("IsItemTaked", IsItemTaked);
  f.Field("IsHoldWaiting", IsHoldWaiting);
  f.Field("LastStep", LastStep);
  f.Field("FixedEmpty", FixedEmpty);
  f.Field("IsArrivedCashier", IsArrivedCashier);
  f.Field("FinishShopping", FinishShopping);
  f.Field("ItsTooLong", ItsTooLong);
  f.Field("CheckpriceOnce", CheckpriceOnce);
  f.Field("ShouldGo", ShouldGo);
  f.Field("TimeFixed", TimeFixed);
  f.Field("WaitingTime", WaitingTime);
  f.Field("IsWaitingTooLong", IsWaitingTooLong);
  f.Field("PriceTotal", PriceTotal);
  f.Field("Items", Items);
}
